/*
 * Built on POSIX calls, with every durable change ending in SyncFolder, because a new or renamed
 * entry lasts through a power cut only once its folder is synced too. WriteAtomic creates folders
 * through CreateFolders, fills a temporary file, swaps in the backup and then the file itself; the
 * order matters, since each step relies on the one before having finished. Failures come back as
 * return values or error codes. Two process-wide hooks, set through the last two functions, can
 * refuse a write or watch the folder syncs.
 */
#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orrivex::engine {
namespace fs = std::filesystem;
namespace {

// Held inside a function so that it exists from first use; an empty function means no hook is set.
std::function<bool(const fs::path&)>& Fault() {
    static std::function<bool(const fs::path&)> fault;
    return fault;
}

std::function<void(const fs::path&)>& SyncObserver() {
    static std::function<void(const fs::path&)> observer;
    return observer;
}

// Call this straight after the failing call, since any later system call may overwrite errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A write may take only part of the bytes: if 4 of 10 are accepted, the next pass offers the
// remaining 6 from offset 4. An interrupted call is retried; empty input succeeds without writing.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (SyncObserver()) SyncObserver()(target);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, so that two owners can't close the same descriptor.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> FileSystem::ReadText(const fs::path& path, std::string* error, std::size_t maxBytes) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting for one;
    // the type check below then refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return fail(std::strerror(errno));
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const auto tooLarge = [&] { return fail("larger than the " + std::to_string(maxBytes) + " bytes allowed"); };
    if (uint64_t(info.st_size) > maxBytes) return tooLarge();

    // One buffer of the file's size (plus a byte to notice a file that grows while it is read).
    const std::size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    // For a 100-byte file the buffer is 101: the first read can take all 100, and the next finds
    // the end with no resize.
    std::string text(std::min<std::size_t>(std::size_t(info.st_size) + 1, limit), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            // A full buffer at the limit already holds one byte more than the cap, so reading on
            // can't change the verdict.
            if (text.size() >= limit) break;
            text.resize(std::min<std::size_t>(text.size() * 2 + 4096, limit));
        }
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("read error: ") + std::strerror(errno));
        }
        if (n == 0) break;
        done += std::size_t(n);
    }
    if (done > maxBytes) return tooLarge();
    text.resize(done);
    return text;
}

fs::path FileSystem::BackupPath(const fs::path& path) { return fs::path(path.string() + ".bak"); }

std::optional<FileStamp> FileSystem::Stamp(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = uint64_t(info.st_dev);
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = int64_t(info.st_size);
    // Seconds and nanoseconds become one count: 5 s and 20 ns give 5,000,000,020.
    stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + int64_t(info.st_mtim.tv_nsec);
    return stamp;
}

WriteResult FileSystem::WriteAtomic(const fs::path& path, std::string_view bytes, bool keepBackup) {
    WriteResult result;
    const fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) CreateFolders(folder, ec);

    if (Fault() && Fault()(path)) {
        result.error = "write: No space left on device";
        return result;
    }

    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = Errno("open");
        return result;
    }
    bool ok = WriteAll(fd, bytes);
    // The message is taken before close and unlink, which could change errno.
    if (!ok) result.error = Errno("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        result.error = Errno("fsync");
    }
    // The descriptor is closed either way, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        result.error = Errno("close");
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return result;
    }

    // Reached only once the new bytes are synced, so a failed write leaves the previous backup
    // alone.
    if (keepBackup && fs::exists(path, ec)) {
        // A hard link keeps the main file in place the whole time; the backup is swapped in atomically.
        fs::path bakTmp = BackupPath(path);
        bakTmp += ".tmp";
        ::unlink(bakTmp.c_str());
        if (::link(path.c_str(), bakTmp.c_str()) != 0) {
            fs::copy_file(path, bakTmp, fs::copy_options::overwrite_existing, ec);
        }
        if (fs::exists(bakTmp, ec)) ::rename(bakTmp.c_str(), BackupPath(path).c_str());
    }

    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        result.error = Errno("rename");
        ::unlink(tmp.c_str());
        return result;
    }
    SyncFolder(folder);
    result.ok = true;
    return result;
}

std::optional<fs::path> FileSystem::MoveAside(const fs::path& path) {
    std::error_code ec;
    for (int i = 1; i < 1000; ++i) {
        fs::path target = path.string() + ".broken-" + std::to_string(i);
        // Looks at the link itself, so a dangling link also counts as taken; rename would
        // otherwise replace it. With 1 and 2 in use, the file becomes ".broken-3".
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(path, target, ec);
        if (ec) return std::nullopt;
        SyncFolder(path.parent_path());
        return target;
    }
    return std::nullopt;
}

void FileSystem::CreateFolders(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    // The missing folders, innermost first.
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so the climb has to stop here.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // False without an error means the folder already exists, perhaps made by another process
        // since the check, so the loop goes on.
        if (!fs::create_directory(*it, ec) && ec) return;
        SyncFolder(it->parent_path());
    }
    // Catches a path that exists but is a plain file, for which the loop above had nothing to
    // create.
    if (!fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
}

void FileSystem::SetWriteFault(std::function<bool(const fs::path&)> fault) { Fault() = std::move(fault); }

void FileSystem::SetFolderSyncObserver(std::function<void(const fs::path&)> observer) {
    SyncObserver() = std::move(observer);
}

} // namespace orrivex::engine
