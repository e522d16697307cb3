// Made-once content kept between runs: pictures and sounds that the program draws and synthesises
// itself are the same for every run of one build, so a window run makes them once and reads them
// back afterwards. Each entry is one file, named by the entry and the build it belongs to, and holds
// its full key and a checksum: a file of another build, a changed key, a cut or damaged file all read
// as missing, and the caller makes the content again and writes it anew (atomically, by a rename).
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {

class AssetCache {
public:
    // Set by the app for window runs; null (no cache: everything is made in memory) in tests and
    // headless runs.
    static inline AssetCache* Instance = nullptr;

    // `build` names the program build the content belongs to (see ProgramBuild).
    AssetCache(std::filesystem::path folder, std::string build);

    // $BRACKENLY_CACHE_DIR, else $XDG_CACHE_HOME/brackenly, else $HOME/.cache/brackenly; empty when
    // none of them is set or BRACKENLY_CACHE_DIR is "off".
    static std::filesystem::path DefaultFolder();
    // The running program's GNU build id in hex (it changes with every change of the code), else the
    // executable's size and modification time; with the version text in front.
    static std::string ProgramBuild(std::string_view version);

    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;
    ~AssetCache();

    // The bytes stored under `name` for `key`, or nothing when absent, of another build or key, or
    // damaged.
    std::optional<std::vector<uint8_t>> Read(std::string_view name, std::string_view key) const;
    // Writes them (a temporary file renamed over the old one); false, and the cache left as it was, on
    // any failure. Files of the same name left by other builds and unused for two days are removed.
    bool Write(std::string_view name, std::string_view key, std::span<const uint8_t> bytes) const;

    // Removes the files of an entry that the program no longer makes, of every build (an older
    // build's content, kept under a name a newer one stopped writing, would otherwise stay forever).
    void Forget(std::string_view name) const;

    // Starts reading every entry of this build, each on a thread, so that the Reads that follow (a
    // window's start reads its pictures and sounds while the window opens) find them in memory. An
    // entry read ahead is handed to the first Read of its name, checked as a read from the disk is;
    // DropReadAhead frees those that nobody asked for.
    void ReadAhead();
    void DropReadAhead();

    const std::filesystem::path& folder() const { return folder_; }

private:
    // A stored file of this build, checked: its key and payload, or nothing.
    struct Entry {
        std::string key;
        std::vector<uint8_t> payload;
    };
    std::filesystem::path PathOf(std::string_view name) const;
    std::optional<Entry> Load(const std::filesystem::path& file) const;
    // The entry read ahead for `name`, if any, taken out of the list.
    std::optional<std::future<std::optional<Entry>>> TakeReadAhead(std::string_view name) const;

    std::filesystem::path folder_;
    std::string build_;
    std::string buildTag_; // a short, file-name-safe digest of build_
    mutable std::mutex aheadMutex_;
    mutable std::map<std::string, std::future<std::optional<Entry>>, std::less<>> ahead_;
};

// Little-endian packing of cache payloads.
class ByteWriter {
public:
    void U32(uint32_t v);
    void U64(uint64_t v);
    void F32(float v) {
        uint32_t bits; // std::bit_cast is missing from the browser build's standard library
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Text(std::string_view s);
    void Bytes(const void* data, size_t size);
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Reads what ByteWriter wrote; once a read runs past the end, ok() is false and every later read
// gives zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint32_t U32();
    uint64_t U64();
    float F32() {
        const uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text();
    // Copies `size` bytes out; false (and nothing copied) past the end.
    bool Bytes(void* out, size_t size);
    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    const uint8_t* Take(size_t size);
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

} // namespace orrivex::engine
