/*
 * Keeps named blocks of bytes in a folder, one file per name and program build. A file holds a
 * magic number, the build, a key, the payload's size and checksum, then the payload; Load turns
 * down a file whose parts do not fit, and Read also one with a different key. Write goes through a
 * temporary file, so readers see the old entry or the new one. ReadAhead starts loads in the
 * background and leaves their futures in ahead_, guarded by aheadMutex_, where Read, Write and
 * Forget take them out. An empty folder turns all of this off.
 */
#include "engine/AssetCache.h"

#ifndef __EMSCRIPTEN__
#include <link.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <system_error>

namespace orrivex::engine {

namespace {

constexpr char Magic[8] = {'B', 'R', 'K', 'C', 'A', 'C', 'H', '1'};

// A 64-bit checksum eight bytes at a time (a damaged file, not an attacker, is what it guards against).
uint64_t Checksum(const uint8_t* data, size_t size) {
    // The size is part of the seed, so runs of zeros of different lengths start from different
    // values.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied because the data need not be aligned for a 64-bit read.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // The bytes left over after the whole words: of 20 bytes, two words are taken above and four
    // single bytes here.
    for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

std::string Hex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

#ifndef __EMSCRIPTEN__
// Callback for dl_iterate_phdr that looks for the GNU build id in the program's note segments. Any
// nonzero return ends the walk, so libraries are not looked at; without an id, the string stays
// empty and ProgramBuild falls back on the file's size and time.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    auto& out = *static_cast<std::string*>(data);
    // The first object listed is the program itself.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
        const uint8_t* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const uint8_t* name = p + sizeof note;
            // Name and description are each padded to a multiple of four: a length of 5 takes (5 +
            // 3) & ~3 = 8 bytes.
            const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
            // A note that claims to reach past its segment ends the search there, before its name
            // or description is read.
            if (desc + note.n_descsz > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                out = Hex(desc, note.n_descsz);
                return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;
}
#endif

} // namespace

AssetCache::AssetCache(std::filesystem::path folder, std::string build)
    : folder_(std::move(folder)), build_(std::move(build)) {
    // The build's text may be long or unfit for a file name, so its digest stands in for it:
    // always 16 hex digits, a length that Write and Forget count on.
    const uint64_t digest = Checksum(reinterpret_cast<const uint8_t*>(build_.data()), build_.size());
    uint8_t bytes[8];
    std::memcpy(bytes, &digest, 8);
    buildTag_ = Hex(bytes, 8);
}

std::filesystem::path AssetCache::DefaultFolder() {
#ifdef __EMSCRIPTEN__
    // The page's files live in the browser's storage, which is no place for a cache of its pictures.
    return {};
#endif
    // "off" disables the cache, while an empty value counts as unset and falls through to the next
    // choice.
    if (const char* own = std::getenv("BRACKENLY_CACHE_DIR")) {
        if (std::string_view(own) == "off") return {};
        if (*own) return own;
    }
    // Relative values are passed over, as the cache would otherwise move with the working
    // directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "brackenly";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "brackenly";
    return {};
}

std::string AssetCache::ProgramBuild(std::string_view version) {
    std::string id;
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(&FindBuildId, &id);
#endif
    if (id.empty()) {
        // The size and the modification time to the nanosecond tell a rebuilt program from the
        // last one. If this fails too, only the version and "+" remain.
        struct stat st {};
        if (::stat("/proc/self/exe", &st) == 0)
            id = "exe-" + std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec);
    }
    return std::string(version) + "+" + id;
}

std::filesystem::path AssetCache::PathOf(std::string_view name) const {
    return folder_ / (std::string(name) + "-" + buildTag_ + ".bin");
}

// Loads in the background use this object, so they must end before its members go.
AssetCache::~AssetCache() { DropReadAhead(); }

std::optional<AssetCache::Entry> AssetCache::Load(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // The smallest possible file: 8 bytes of magic, two 4-byte lengths, and two 8-byte numbers for
    // size and checksum, 32 in all.
    if (size < std::streamoff(sizeof Magic + 24)) return std::nullopt;
    in.seekg(0);
    // The header's fixed part and the build's name, then the key and the sizes, then the payload
    // straight into its own buffer.
    auto take = [&in](std::vector<uint8_t>& into, size_t bytes) {
        into.resize(bytes);
        return bool(in.read(reinterpret_cast<char*>(into.data()), std::streamsize(bytes)));
    };
    std::vector<uint8_t> part;
    if (!take(part, sizeof Magic + 4) || std::memcmp(part.data(), Magic, sizeof Magic) != 0) return std::nullopt;
    const uint32_t buildSize = ByteReader(std::span<const uint8_t>(part).subspan(sizeof Magic)).U32();
    // The length is compared before it is used, so a damaged one never sizes the buffer. The 4
    // extra bytes are the key's length, read next.
    if (buildSize != build_.size() || !take(part, buildSize + size_t(4)) ||
        std::memcmp(part.data(), build_.data(), buildSize) != 0)
        return std::nullopt;
    const uint32_t keySize = ByteReader(std::span<const uint8_t>(part).subspan(buildSize)).U32();
    // Summed in the wide offset type, so a huge key length cannot wrap round and pass the test
    // below.
    const std::streamoff headerSize = std::streamoff(sizeof Magic) + 4 + buildSize + 4 + keySize + 16;
    if (headerSize > size || !take(part, keySize + size_t(16))) return std::nullopt;
    Entry entry;
    entry.key.assign(reinterpret_cast<const char*>(part.data()), keySize);
    ByteReader sizes(std::span<const uint8_t>(part).subspan(keySize));
    const uint64_t payloadSize = sizes.U64();
    const uint64_t checksum = sizes.U64();
    // The payload must fill the rest of the file exactly. With a build of 10 characters and a key
    // of 20, the header takes 8 + 4 + 10 + 4 + 20 + 16 = 62 bytes, so a file of 1062 must declare
    // 1000. A cut-off file fails here, before any memory is set aside for it.
    if (payloadSize != uint64_t(size - headerSize) || !take(entry.payload, size_t(payloadSize))) return std::nullopt;
    if (Checksum(entry.payload.data(), entry.payload.size()) != checksum) return std::nullopt;
    return entry;
}

// Moves the future out under the lock, so one caller gets it and the next finds nothing and goes
// to the disk. Waiting on it is left to the caller, after the lock is released.
std::optional<std::future<std::optional<AssetCache::Entry>>> AssetCache::TakeReadAhead(std::string_view name) const {
    std::lock_guard lock(aheadMutex_);
    auto it = ahead_.find(name);
    if (it == ahead_.end()) return std::nullopt;
    auto ahead = std::move(it->second);
    ahead_.erase(it);
    return ahead;
}

std::optional<std::vector<uint8_t>> AssetCache::Read(std::string_view name, std::string_view key) const {
    if (folder_.empty()) return std::nullopt;
    auto ahead = TakeReadAhead(name);
    std::optional<Entry> entry = ahead ? ahead->get() : Load(PathOf(name));
    // The key is tested here and not in Load, because a read-ahead does not know which key will be
    // asked for.
    if (!entry || entry->key != key) return std::nullopt;
    return std::move(entry->payload);
}

void AssetCache::ReadAhead() {
    if (folder_.empty()) return;
    const std::string suffix = "-" + buildTag_ + ".bin";
    std::error_code ec;
    std::lock_guard lock(aheadMutex_);
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Takes this build's finished files only; a temporary file ends in ".tmp" and a process
        // number, so it does not match.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        // Checked first because std::async would start the load even if emplace then refused it,
        // and dropping the unused future would wait for it.
        if (ahead_.count(name)) continue;
        ahead_.emplace(name, std::async(std::launch::async, [this, path = it->path()] { return Load(path); }));
    }
}

void AssetCache::DropReadAhead() {
    std::map<std::string, std::future<std::optional<Entry>>, std::less<>> dropped;
    {
        std::lock_guard lock(aheadMutex_);
        // Swapped out under the lock but destroyed after it, so other threads are not held up
        // while the reads finish.
        dropped.swap(ahead_);
    }
    // Their futures wait for the reads still under way as they go.
}

bool AssetCache::Write(std::string_view name, std::string_view key, std::span<const uint8_t> bytes) const {
    if (folder_.empty()) return false;
    // What was read ahead for this name is out of date once it is written.
    if (auto ahead = TakeReadAhead(name)) ahead->wait();
    std::error_code ec;
    // A failure here is not tested, as opening the temporary file then fails as well.
    std::filesystem::create_directories(folder_, ec);
    ByteWriter header;
    header.Bytes(Magic, sizeof Magic);
    header.Text(build_);
    header.Text(key);
    header.U64(bytes.size());
    header.U64(Checksum(bytes.data(), bytes.size()));
    const std::filesystem::path target = PathOf(name);
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the old entry in one step. The process number keeps two running programs from writing to the
    // same file.
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(header.bytes().data()), std::streamsize(header.bytes().size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closed before the test, because a full disk may show only when the last buffered bytes
        // are flushed.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Other builds' copies of this entry, once nobody has written them for two days.
    const std::string prefix = std::string(name) + "-";
    const auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The length tells names apart: for "map", the file of "map-2" also begins with "map-" but
        // is two characters too long. The 16 and 4 are the build tag and ".bin".
        if (it->path() == target || file.rfind(prefix, 0) != 0 || file.size() != prefix.size() + 16 + 4) continue;
        // Kept apart from ec, which would end the loop. On failure the time comes back as the
        // earliest possible, which looks stale, hence the second test below.
        std::error_code timeError;
        if (it->last_write_time(timeError) < stale && !timeError) std::filesystem::remove(it->path(), timeError);
    }
    return true;
}

// Removes the entry for all builds, not just this one.
void AssetCache::Forget(std::string_view name) const {
    if (folder_.empty()) return;
    if (auto ahead = TakeReadAhead(name)) ahead->wait();
    const std::string prefix = std::string(name) + "-";
    std::error_code ec;
    std::vector<std::filesystem::path> gone;
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // "<name>-<16 hex digits>.bin": another name that merely begins the same is left alone.
        if (file.rfind(prefix, 0) == 0 && file.size() == prefix.size() + 16 + 4 &&
            file.compare(file.size() - 4, 4, ".bin") == 0 &&
            file.find_first_not_of("0123456789abcdef", prefix.size()) == file.size() - 4)
            gone.push_back(it->path());
    }
    // Deleted after the walk, since removing files during it leaves open what the iterator sees
    // next.
    for (const auto& path : gone) std::filesystem::remove(path, ec);
}

// Lowest byte first whatever the machine: 0x01020304 is written as 04 03 02 01. ByteReader puts it
// together the same way.
void ByteWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
}
void ByteWriter::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
}
// A 32-bit length and then the characters, with no terminator.
void ByteWriter::Text(std::string_view s) {
    U32(uint32_t(s.size()));
    Bytes(s.data(), s.size());
}
void ByteWriter::Bytes(const void* data, size_t size) {
    // Grown and copied rather than inserted: GCC 12 at -O3 takes the insert into an empty buffer for
    // a write past its end (-Wstringop-overflow).
    if (size == 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
}

const uint8_t* ByteReader::Take(size_t size) {
    // Compared with what is left, as at_ + size could overflow. After one failure ok_ stays false
    // and all later reads fail too, so a caller may read several values and check once.
    if (!ok_ || size > bytes_.size() - at_) {
        ok_ = false;
        return nullptr;
    }
    const uint8_t* p = bytes_.data() + at_;
    at_ += size;
    return p;
}
uint32_t ByteReader::U32() {
    const uint8_t* p = Take(4);
    if (!p) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}
uint64_t ByteReader::U64() {
    const uint8_t* p = Take(8);
    if (!p) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}
std::string ByteReader::Text() {
    const uint32_t size = U32();
    // If the length could not be read, size is 0 and this Take fails as well, giving an empty
    // string.
    const uint8_t* p = Take(size);
    return p ? std::string(reinterpret_cast<const char*>(p), size) : std::string();
}
bool ByteReader::Bytes(void* out, size_t size) {
    const uint8_t* p = Take(size);
    // On failure, out is left untouched.
    if (!p) return false;
    std::memcpy(out, p, size);
    return true;
}

} // namespace orrivex::engine
