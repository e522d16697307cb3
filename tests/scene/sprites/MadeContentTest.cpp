// The pictures and sounds the game makes for itself, against a reference of what they were when they
// were last changed on purpose, and the two shortcuts that must not change them: the asset cache of
// window runs and the sizes-only making of runs without a window.
//
// After changing a picture or a sound on purpose, renew the reference and commit it with the change:
//     BRACKENLY_RENEW_MADE_CONTENT=1 build/dev/tests/scene/tests_scene --gtest_filter='MadeContent*'
#include "engine/AssetCache.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/sounds/SoundBank.h"
#include "scene/sprites/InterfaceSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::scene::test {
using namespace engine;

namespace {

// Anchored at the source directory, not the working directory, so a renewal rewrites the file that
// is committed.
const std::filesystem::path ReferenceFile =
    std::filesystem::path(BRACKENLY_SOURCE_DIR) / "tests" / "scene" / "sprites" / "made-content.txt";

// FNV-1a, 64 bits: xor the byte in, then multiply. Passing an earlier result as h continues that
// hash, so several blocks hash as if they were joined; an empty block returns h unchanged.
uint64_t Fnv(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. Leading zeros are kept, so 255 becomes 00000000000000ff
    // and every hash has the same width.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

// One line per picture (its region of the packed texture, its size and borders), per atlas texture and
// per sound, keyed by a name that says what it is.
std::map<std::string, std::string> Describe(const TextureRegistry& textures, const scene::InterfaceSprites& sprites,
                                            const scene::sounds::GameSounds& sounds) {
    std::map<std::string, std::string> out;
    for (const ui::SpriteAtlas* atlas : {sprites.ui.get(), sprites.screen.get()}) {
        const Image* texture = textures.Get(atlas->textureId());
        // An atlas without its texture adds no lines, and the reference test then reports its
        // entries as no longer made.
        if (!texture) continue;
        out["texture " + atlas->name()] = std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                                          " " + Hex(Fnv(texture->pixels().data(), texture->pixels().size()));
        for (const auto& [name, sprite] : atlas->All()) {
            // The hash starts with the borders and goes on through the pixels, so a changed border
            // shows even when the picture looks the same. The position in the atlas is left out: a
            // picture that was only packed elsewhere keeps its line, while the texture's line
            // changes.
            uint64_t h = Fnv(&sprite->border, sizeof sprite->border);
            const ui::Rect& r = sprite->pixelRect;
            // Row by row, since the rows of a picture do not lie next to each other in the
            // texture. In a texture 1024 wide, a picture at x = 10 has its part of row 2 at byte
            // (2 * 1024 + 10) * 4 = 8232.
            for (int y = int(r.y); y < int(r.y + r.height); ++y)
                h = Fnv(texture->pixels().data() + (size_t(y) * size_t(texture->width()) + size_t(r.x)) * 4,
                        size_t(r.width) * 4, h);
            out["picture " + atlas->name() + "/" + name] =
                std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + " " + Hex(h);
        }
    }
    // Hashes the raw bytes of the floats, so even a rounding difference in one sample counts as a
    // change. Clips need distinct names, as a second one would overwrite the first one's line.
    auto sound = [&](const AudioClip& clip) {
        out["sound " + clip.name()] = std::to_string(clip.sampleCount()) + "@" + std::to_string(clip.frequency()) +
                                      " " + Hex(Fnv(clip.samples().data(), clip.sampleCount() * sizeof(float)));
    };
    sound(*sounds.tune);
    for (const auto& [type, clip] : sounds.table) sound(*clip);
    return out;
}

std::map<std::string, std::string> ReadReference() {
    std::map<std::string, std::string> out;
    // A file that cannot be opened gives no lines and so an empty map, which the caller must check
    // for.
    std::ifstream in(ReferenceFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // "<kind> <name> <size> <hash>": the key is the first two words.
        const size_t second = line.find(' ', line.find(' ') + 1);
        // "picture UiAtlas/Gold0 64x64 <hash>" is cut at its second space into the key "picture
        // UiAtlas/Gold0" and the value "64x64 <hash>". Names must therefore hold no spaces, or the
        // key read here differs from the one made. A line with fewer than two spaces is dropped.
        if (second != std::string::npos) out[line.substr(0, second)] = line.substr(second + 1);
    }
    return out;
}

// Makes a cache in a temporary folder of its own the program-wide AssetCache for as long as the
// object lives. The folder's name joins the test seed and the object's address, to keep concurrent
// objects apart.
class ScopedCache {
public:
    ScopedCache()
        : folder_(std::filesystem::temp_directory_path() /
                  ("brackenly-cache-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   std::to_string(reinterpret_cast<uintptr_t>(this)))),
          cache_(folder_, AssetCache::ProgramBuild("test")) {
        std::filesystem::create_directories(folder_);
        AssetCache::Instance = &cache_;
    }
    ~ScopedCache() {
        // Unset before the members are destroyed, so that Instance never points at a dead cache.
        AssetCache::Instance = nullptr;
        // Takes the error instead of throwing: a folder that cannot be deleted must not end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    // Declared before cache_, which is constructed from it.
    std::filesystem::path folder_;
    AssetCache cache_;
};

} // namespace

TEST(MadeContent, PicturesAndSoundsAreTheOnesOfTheReference) {
    TextureRegistry textures;
    const scene::InterfaceSprites sprites = scene::BuildInterfaceAtlases(textures);
    const auto made = Describe(textures, sprites, scene::sounds::BuildGameSounds());
    // Comes before the renewal, so that a build which made next to nothing cannot overwrite the
    // reference with a nearly empty one.
    ASSERT_GT(made.size(), 200u);

    // Only a value that starts with 1 renews; an empty one or 0 runs the comparison.
    if (const char* renew = std::getenv("BRACKENLY_RENEW_MADE_CONTENT"); renew && *renew == '1') {
        std::ofstream out(ReferenceFile, std::ios::trunc);
        out << "# What the game's own pictures and sounds are made of: size and FNV-1a hash of each.\n"
               "# Renewed by tests/scene/sprites/MadeContentTest.cpp (see there) after an intended change.\n";
        // The map is sorted by key, so a renewal moves no lines about and its diff shows just what
        // changed.
        for (const auto& [key, value] : made) out << key << " " << value << "\n";
        ASSERT_TRUE(out.good()) << ReferenceFile;
        // Reported as skipped, not passed, because nothing was compared in this run.
        GTEST_SKIP() << "reference renewed: " << ReferenceFile;
    }
    const auto reference = ReadReference();
    ASSERT_FALSE(reference.empty()) << "no reference at " << ReferenceFile;
    int differences = 0;
    for (const auto& [key, value] : made) {
        auto it = reference.find(key);
        if (it == reference.end()) {
            ADD_FAILURE() << key << " is new (" << value << ")";
        } else if (it->second != value) {
            ADD_FAILURE() << key << " changed: " << value << ", the reference has " << it->second;
        } else {
            // Equal entries skip the counter below, which stops the loop at the twentieth new or
            // changed one to keep the output readable.
            continue;
        }
        if (++differences >= 20) break;
    }
    // The other direction: the loop above walks what was made and cannot notice an entry that has
    // vanished.
    for (const auto& [key, value] : reference)
        if (!made.count(key)) ADD_FAILURE() << key << " is no longer made";
    if (HasFailure())
        std::cerr << "If the change is intended, renew the reference: BRACKENLY_RENEW_MADE_CONTENT=1 "
                     "tests_scene --gtest_filter='MadeContent*'\n";
}

TEST(MadeContent, TheCacheGivesBackWhatWasMadeAndSurvivesDamage) {
    TextureRegistry drawnTextures;
    const scene::InterfaceSprites drawnSprites = scene::BuildInterfaceAtlases(drawnTextures);
    const auto drawn = Describe(drawnTextures, drawnSprites, scene::sounds::BuildGameSounds());

    // Set up only after the content to compare with was made, so that content owes nothing to this
    // cache.
    ScopedCache cache;
    // The first run fills the cache, the second reads it; then the files are spoilt in turn and the run
    // after makes the content anew and rewrites it: each file cut short, one byte changed, emptied,
    // replaced by another build's entry of the same name, and the two atlases' entries exchanged (each
    // whole and checked, but of the other atlas).
    enum class Damage { None, Cut, Flip, Empty, Foreign, Swapped };
    // Writes into a subfolder, which the listings below pass over because they take regular files
    // only. It goes away together with the cache's folder.
    const AssetCache otherBuild(cache.folder() / "other", AssetCache::ProgramBuild("other"));
    // The first entry whose file name starts with the prefix, or an empty path if there is none.
    // The prefix is needed because the rest of the name carries a build tag.
    auto named = [&](std::string_view prefix) {
        for (const auto& entry : std::filesystem::directory_iterator(cache.folder()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
        return std::filesystem::path();
    };
    // Each damage is done to the files the round before left behind, so every round must leave
    // intact ones. The first None meets an empty folder and the second a filled one; the last runs
    // on what was rewritten after the exchange.
    for (Damage damage : {Damage::None, Damage::None, Damage::Cut, Damage::Flip, Damage::Empty, Damage::Foreign,
                          Damage::Swapped, Damage::None}) {
        if (damage == Damage::Swapped) {
            const auto ui = named("interface-atlas-ui-"), screen = named("interface-atlas-screen-");
            ASSERT_FALSE(ui.empty() || screen.empty());
            // Through a third name, since renaming one file straight onto the other would destroy
            // it.
            std::filesystem::rename(ui, cache.folder() / "swap");
            std::filesystem::rename(screen, ui);
            std::filesystem::rename(cache.folder() / "swap", screen);
        }
        // The paths are collected first because Foreign moves files into this folder, and a
        // directory that changes while it is being listed may or may not show the new entries.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(cache.folder()))
            if (entry.is_regular_file()) files.push_back(entry.path());
        for (const auto& path : files) {
            const auto size = std::filesystem::file_size(path);
            if (damage == Damage::Cut) std::filesystem::resize_file(path, size / 2);
            if (damage == Damage::Empty) std::filesystem::resize_file(path, 0);
            // Changes one bit of the seventh byte from the end: in a file of 100 bytes, the one at
            // offset 93. The length stays the same, so only a check of the content can notice it.
            if (damage == Damage::Flip) {
                std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
                f.seekg(std::streamoff(size - 7));
                char c = 0;
                f.get(c);
                // Reading moved the position on by one, and a file stream needs a seek between
                // reading and writing anyway.
                f.seekp(std::streamoff(size - 7));
                f.put(char(c ^ 0x20));
            }
            if (damage == Damage::Foreign) {
                // "<entry>-<build tag>.bin": the same entry as another build wrote it, in its place.
                const std::string file = path.filename().string();
                // Only the length of the literal matters: a hyphen, 16 characters of tag and
                // ".bin" make 21, so "interface-atlas-ui-0123456789abcdef.bin" gives
                // "interface-atlas-ui".
                const std::string name = file.substr(0, file.size() - std::string("-0123456789abcdef.bin").size());
                ASSERT_TRUE(otherBuild.Write(name, "k", std::vector<uint8_t>(64, 7)));
                std::filesystem::path foreign;
                for (const auto& other : std::filesystem::directory_iterator(cache.folder() / "other"))
                    if (other.path().filename().string().rfind(name + "-", 0) == 0) foreign = other.path();
                // Takes the place of the real entry under its exact name, so the file name no
                // longer tells that another build wrote it.
                std::filesystem::rename(foreign, path);
            }
        }
        // A new registry each round, so that no texture of an earlier round can stand in for one
        // that was not made.
        TextureRegistry textures;
        const scene::InterfaceSprites sprites = scene::BuildInterfaceAtlases(textures);
        EXPECT_EQ(Describe(textures, sprites, scene::sounds::BuildGameSounds()), drawn)
            << "after damage " << int(damage);
        // Adds one for each regular file. A count above 3 would mean that spoilt entries pile up
        // beside the new ones instead of being replaced.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache.folder())) kept += entry.is_regular_file();
        EXPECT_EQ(kept, 3) << "one file for each of the two atlases and one for the sounds";
    }
}

TEST(MadeContent, SizesOnlyGivesTheSameSpritesAndSoundLengths) {
    TextureRegistry drawnTextures, sizedTextures;
    const scene::InterfaceSprites drawn = scene::BuildInterfaceAtlases(drawnTextures);
    const scene::InterfaceSprites sized = scene::BuildInterfaceAtlases(sizedTextures, {}, false);
    for (auto [a, b] : {std::pair{drawn.ui.get(), sized.ui.get()}, std::pair{drawn.screen.get(), sized.screen.get()}}) {
        // Equal counts, together with finding each name of a in b, prove that both atlases hold
        // the same names.
        ASSERT_EQ(a->Count(), b->Count()) << a->name();
        for (const auto& [name, sprite] : a->All()) {
            const ui::SpriteRef other = b->GetSprite(name);
            ASSERT_TRUE(other) << name;
            EXPECT_EQ(sprite->pixelRect, other->pixelRect) << name;
            EXPECT_EQ(sprite->border, other->border) << name;
            EXPECT_EQ(sprite->uLeft, other->uLeft) << name;
            EXPECT_EQ(sprite->uRight, other->uRight) << name;
            EXPECT_EQ(sprite->vTop, other->vTop) << name;
            EXPECT_EQ(sprite->vBottom, other->vBottom) << name;
        }
    }
    const scene::sounds::GameSounds full = scene::sounds::BuildGameSounds(true);
    // Only lengths and frequencies are compared from here on; the sample values are not expected
    // to match.
    const scene::sounds::GameSounds lengths = scene::sounds::BuildGameSounds(false);
    EXPECT_EQ(full.tune->sampleCount(), lengths.tune->sampleCount());
    for (const auto& [type, clip] : full.table) {
        const AudioClipPtr* other = lengths.table.Find(type);
        // Both the entry and the clip it holds are checked, as the next lines dereference the two.
        ASSERT_TRUE(other && *other) << clip->name();
        EXPECT_EQ(clip->sampleCount(), (*other)->sampleCount()) << clip->name();
        EXPECT_EQ(clip->frequency(), (*other)->frequency()) << clip->name();
    }
}

} // namespace orrivex::scene::test
