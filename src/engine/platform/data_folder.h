// The plain files of the player's data folder.
#pragma once

#include <functional>
#include <set>

#include "engine/core/platform.h"
#include "engine/platform/disk.h"

namespace Engine {

/// A name that is not bare, and so could lead out of the folder, is an error. An operation that keeps failing
/// on a file is logged once, until it works again.
class DataFolder final : public DataFiles {
public:
    DataFolder(Disk& disk, std::string folder) : disk_(disk), folder_(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view name) const override;
    std::size_t Size(std::string_view name) const override;
    /// Leaves the old contents or the new, never a part.
    bool Write(std::string_view name, std::string_view bytes) override;
    bool Append(std::string_view name, std::string_view bytes) override;
    bool Rename(std::string_view from, std::string_view to) override;

private:
    std::string PathOf(std::string_view name) const;
    bool Attempt(std::string_view verb, std::string_view name, const std::function<void()>& operation) const;

    Disk& disk_;
    std::string folder_;
    /// The verbs and names that failed last time.
    mutable std::set<std::string, std::less<>> failing_;
};

}  // namespace Engine
