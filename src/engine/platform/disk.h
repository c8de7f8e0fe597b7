// The few file operations that saving is made of, behind an interface so that a test can fail each in turn.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// Every operation but `Exists`, `EntryAt` and `Size` throws std::system_error, naming the path, when it
/// fails.
class Disk {
public:
    enum class Entry { Missing, File, Other };

    virtual ~Disk() = default;

    virtual bool Exists(const std::string& path) = 0;
    /// What stands at `path`, itself: a link, a folder or a pipe is `Other`.
    virtual Entry EntryAt(const std::string& path) = 0;
    /// 0 for a missing file.
    virtual std::size_t Size(const std::string& path) = 0;
    /// Only a plain file: anything else fails at once, where a pipe would wait for a writer.
    virtual std::string Read(const std::string& path) = 0;
    /// Creates the file and its folder, or replaces it. Returns once the bytes have reached the device.
    virtual void Write(const std::string& path, std::string_view bytes) = 0;
    /// Creates the file and its folder if need be. Does not wait for the device.
    virtual void Append(const std::string& path, std::string_view bytes) = 0;
    /// Replaces `to` in one step. Returns once the new name has reached the device.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
};

Disk& SystemDisk();

/// For runs that keep nothing.
class MemoryDisk : public Disk {
public:
    std::map<std::string, std::string> files;

    bool Exists(const std::string& path) override { return files.contains(path); }
    Entry EntryAt(const std::string& path) override { return Exists(path) ? Entry::File : Entry::Missing; }
    std::size_t Size(const std::string& path) override { return Exists(path) ? files[path].size() : 0; }
    std::string Read(const std::string& path) override;
    void Write(const std::string& path, std::string_view bytes) override { files[path] = bytes; }
    void Append(const std::string& path, std::string_view bytes) override { files[path] += bytes; }
    void Rename(const std::string& from, const std::string& to) override;
};

/// $XDG_DATA_HOME/<name>, or ~/.local/share/<name>. Throws if the environment names neither.
std::string UserDataFolder(std::string_view name);

}  // namespace Engine
