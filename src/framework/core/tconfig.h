// A configuration table: rows in file order, with an index by id.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace Kestrune {

struct IConfig {
    int id = 0;
};

template <std::derived_from<IConfig> T>
class TConfig {
public:
    /// Rows stay where they are for the whole run, so pointers to them may be kept.
    std::vector<T> configDataAdapter;

    /// Takes the rows and indexes them. Throws if an id repeats.
    void InitMap(std::vector<T> map) {
        configDataAdapter = std::move(map);
        positionOfId_.clear();
        for (int position = 0; const T& row : configDataAdapter) {
            if (!positionOfId_.emplace(row.id, position++).second)
                throw Engine::Error("id {} repeats", row.id);
        }
    }

    /// Null for an unknown id, which with `showTip` is logged.
    T* GetById(int id, bool showTip = true) {
        if (const auto found = positionOfId_.find(id); found != positionOfId_.end()) {
            return &GetByIndex(found->second);
        }
        if (showTip) Engine::Log::Error("{0} 不存在当前 id:{1}", Engine::ClassName(typeid(T)), id);
        return nullptr;
    }

    /// By a key given to `MapByString`.
    T* GetById(std::string_view id) {
        const auto found = positionOfKey_.find(id);
        return found == positionOfKey_.end() ? nullptr : &GetByIndex(found->second);
    }

    T& GetByIndex(int index) { return configDataAdapter.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(configDataAdapter.size()); }

    /// The first position given for a key stays.
    void MapByString(std::string key, int index) { positionOfKey_.emplace(std::move(key), index); }

private:
    std::unordered_map<int, int> positionOfId_;
    std::map<std::string, int, std::less<>> positionOfKey_;
};

}  // namespace Kestrune
