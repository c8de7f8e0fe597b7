// The preferences, kept as one JSON file with the last good copy beside it.
//
// Invariant: wherever a write is cut short, by an error or by a kill, the next start reads the state before
// it or the state after it. The new state is written and synced under a temporary name; the current file
// becomes the copy; the new one takes its name. A damaged file is set aside and never becomes the copy.
#pragma once

#include <map>
#include <variant>

#include "engine/core/platform.h"
#include "engine/platform/disk.h"

namespace Engine {

class PreferenceStore final : public Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    PreferenceStore(Disk& disk, const std::string& folder);

    /// Forgets what was not written, and reads the files as a new start would.
    void Reload();

    bool Has(std::string_view key) const override { return values_.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    /// A failure is logged once, and the write is tried again at every later call.
    void Flush() override;

private:
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    /// False if the file is missing or damaged.
    bool ReadFrom(const std::string& path);
    void SetAside(const std::string& path);
    void Write();

    Disk& disk_;
    std::string path_;
    std::string copyPath_;
    Values values_;
    bool isChanged_ = false;
    bool isFileGood_ = false;
    bool isFailing_ = false;
};

}  // namespace Engine
