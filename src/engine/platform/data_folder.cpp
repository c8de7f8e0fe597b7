#include "engine/platform/data_folder.h"

#include "engine/core/log.h"

namespace Engine {

// A folder that cannot be written fails on every event of the analytics file; one line a file and a verb says
// it. That the file can still be measured does not mend adding to it.
bool DataFolder::Attempt(std::string_view verb, std::string_view name,
                         const std::function<void()>& operation) const {
    const std::string failure = fmt::format("{} {}", verb, name);
    try {
        operation();
        failing_.erase(failure);
        return true;
    } catch (const std::runtime_error& error) {
        if (failing_.insert(failure).second) Log::Error("Cannot {} a data file: {}", verb, error.what());
        return false;
    }
}

std::string DataFolder::PathOf(std::string_view name) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        throw Error("'{}' is not a bare file name", name);
    }
    return fmt::format("{}/{}", folder_, name);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
    std::optional<std::string> bytes;
    Attempt("read", name, [&] {
        if (disk_.Exists(PathOf(name))) bytes = disk_.Read(PathOf(name));
    });
    return bytes;
}

std::size_t DataFolder::Size(std::string_view name) const {
    std::size_t size = 0;
    Attempt("measure", name, [&] { size = disk_.Size(PathOf(name)); });
    return size;
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) {
    return Attempt("write", name, [&] {
        const std::string path = PathOf(name);
        disk_.Write(path + ".tmp", bytes);
        disk_.Rename(path + ".tmp", path);
    });
}

bool DataFolder::Append(std::string_view name, std::string_view bytes) {
    return Attempt("add to", name, [&] { disk_.Append(PathOf(name), bytes); });
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    return Attempt("rename", from, [&] { disk_.Rename(PathOf(from), PathOf(to)); });
}

}  // namespace Engine
