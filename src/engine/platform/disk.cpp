/*
 * Implements the disk interface twice: over POSIX calls, and over a map in memory. `PosixDisk`
 * does its reading and writing through `OpenFile`, which owns one descriptor for the length of a
 * call and turns failures into exceptions that carry the path. `Write` and `Rename` sync before
 * they return, whereas `Append` does not.
 */
#include "engine/platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowErrno(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

fs::path FolderOf(const std::string& path) {
    // Made absolute first, because a bare name such as "save.dat" has no parent path of its own.
    return fs::absolute(path).parent_path();
}

void MakeFolderOf(const std::string& path) {
    std::error_code error;
    fs::create_directories(FolderOf(path), error);
    if (error) throw std::system_error(error, FolderOf(path));
}

class OpenFile {
public:
    // `path_` is declared before `descriptor_`, so it is already filled when `open` uses it. If
    // this throws, the destructor does not run, so no negative descriptor is closed.
    OpenFile(std::string path, int flags)
        : path_(std::move(path)), descriptor_(open(path_.c_str(), flags | O_CLOEXEC, 0666)) {
        if (descriptor_ < 0) ThrowErrno(path_);
    }
    ~OpenFile() { close(descriptor_); }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    /// In as few reads as the file's size allows, read up front; a file that grows meanwhile is read to its
    /// new end.
    std::string ReadAll() {
        struct stat status {};
        // One byte more than the size leaves room for the read that finds the end. A file of 100
        // bytes gets 101: the first read returns 100, the next returns 0, and nothing has to grow.
        std::string bytes(fstat(descriptor_, &status) == 0 && status.st_size > 0
                              ? static_cast<std::size_t>(status.st_size) + 1
                              : std::size_t{16384},
                          '\0');
        std::size_t length = 0;
        while (const size_t count =
                   Retry([&] { return read(descriptor_, bytes.data() + length, bytes.size() - length); })) {
            length += count;
            // A read into no space would return 0 and pass for the end of the file, so the buffer
            // must never stay full.
            if (length == bytes.size()) bytes.resize(bytes.size() * 2);
        }
        bytes.resize(length);
        return bytes;
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // A single write may take only part of the bytes, so the loop goes on with whatever is
            // left.
            bytes.remove_prefix(Retry([&] { return write(descriptor_, bytes.data(), bytes.size()); }));
        }
    }

    /// A pipe opened without blocking would read as empty, and a folder fails only at the first read.
    void RequirePlainFile() {
        struct stat status {};
        if (fstat(descriptor_, &status) != 0) ThrowErrno(path_);
        if (!S_ISREG(status.st_mode)) {
            throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                    path_ + " is not a plain file");
        }
    }

    void Sync() {
        // Some file systems cannot sync a folder, and say so with EINVAL.
        if (fsync(descriptor_) != 0 && errno != EINVAL) ThrowErrno(path_);
    }

private:
    // Repeats a call that a signal interrupted before it did anything. Any other failure throws,
    // so callers only see counts.
    size_t Retry(auto call) {
        for (;;) {
            if (const ssize_t result = call(); result >= 0) return static_cast<size_t>(result);
            if (errno != EINTR) ThrowErrno(path_);
        }
    }

    std::string path_;
    int descriptor_;
};

class PosixDisk final : public Disk {
public:
    bool Exists(const std::string& path) override { return access(path.c_str(), F_OK) == 0; }

    Entry EntryAt(const std::string& path) override {
        struct stat status {};
        // Unlike `stat`, this does not follow a link. Every failure counts as missing, not just an
        // absent file.
        if (lstat(path.c_str(), &status) != 0) return Entry::Missing;
        return S_ISREG(status.st_mode) ? Entry::File : Entry::Other;
    }

    std::size_t Size(const std::string& path) override {
        std::error_code error;
        const std::size_t size = fs::file_size(path, error);
        return error ? 0 : size;
    }

    std::string Read(const std::string& path) override {
        // Without O_NONBLOCK, opening a pipe would wait here for a writer, before the check below
        // could refuse it.
        OpenFile file(path, O_RDONLY | O_NONBLOCK);
        file.RequirePlainFile();
        return file.ReadAll();
    }

    void Write(const std::string& path, std::string_view bytes) override {
        MakeFolderOf(path);
        OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
        file.WriteAll(bytes);
        file.Sync();
    }

    void Append(const std::string& path, std::string_view bytes) override {
        MakeFolderOf(path);
        OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
    }

    void Rename(const std::string& from, const std::string& to) override {
        // Either name may be at fault.
        if (std::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(from + " to " + to);
        // The new name is stored in the folder, so it is the folder that has to be synced.
        OpenFile(FolderOf(to), O_RDONLY | O_DIRECTORY).Sync();
    }
};

}  // namespace

Disk& SystemDisk() {
    static PosixDisk disk;
    return disk;
}

std::string MemoryDisk::Read(const std::string& path) {
    // Checked first because `files[path]` would quietly add an empty file.
    if (!Exists(path)) throw std::system_error(ENOENT, std::generic_category(), path);
    return files[path];
}

void MemoryDisk::Rename(const std::string& from, const std::string& to) {
    // Read before anything is erased: a missing source throws with the map unchanged, and renaming
    // a file to itself keeps its bytes.
    std::string bytes = MemoryDisk::Read(from);
    files.erase(from);
    files[to] = std::move(bytes);
}

std::string UserDataFolder(std::string_view name) {
    // The XDG rules say to ignore a relative path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / name;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / name;
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set, so there is nowhere to save");
}

}  // namespace Engine
