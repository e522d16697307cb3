#include "engine/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orrivex::engine {
namespace fs = std::filesystem;
namespace {

std::function<bool(const fs::path&)>& Fault() {
    static std::function<bool(const fs::path&)> fault;
    return fault;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> FileSystem::ReadText(const fs::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return ss.str();
}

fs::path FileSystem::BackupPath(const fs::path& path) { return fs::path(path.string() + ".bak"); }

WriteResult FileSystem::WriteAtomic(const fs::path& path, std::string_view bytes, bool keepBackup) {
    WriteResult result;
    const fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);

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
    if (!ok) result.error = Errno("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        result.error = Errno("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        result.error = Errno("close");
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return result;
    }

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
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

void FileSystem::SetWriteFault(std::function<bool(const fs::path&)> fault) { Fault() = std::move(fault); }

} // namespace orrivex::engine
