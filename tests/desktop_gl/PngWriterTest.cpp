// Screenshots as files: what is written reads back pixel for pixel, and a write that cannot happen
// says why and leaves nothing half-written behind.
#include "desktop/PngWriter.h"

#include "desktop_gl/PictureCheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace orrivex::desktop::test {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test programs running at the same time apart. SetUp only
// deletes the folder and does not create it, so a test that needs it to exist must make it.
class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("brackenly-png-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(PngWriterTest, WrittenPicturesReadBackExactly) {
    // A portrait picture with a different colour in every corner, so a flip or a swap would show.
    const int w = 3, h = 5;
    // Pixels that are not set below stay at zero alpha, so the comparison also covers fully
    // transparent ones.
    std::vector<uint8_t> rgba(size_t(w * h * 4), 0);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &rgba[size_t((y * w + x) * 4)];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    set(0, 0, 255, 0, 0);
    set(2, 0, 0, 255, 0);
    set(0, 4, 0, 0, 255);
    set(2, 4, 255, 255, 255);
    std::string error;
    // Neither folder exists yet, so the writer has to create both levels.
    const fs::path file = folder / "nested" / "shot.png";
    ASSERT_TRUE(WritePng(file, w, h, rgba, error)) << error;
    Picture back = LoadPng(file, error);
    ASSERT_FALSE(back.empty()) << error;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgba, rgba);
    // The temporary name must be gone after a successful write as well.
    EXPECT_FALSE(fs::exists(folder / "nested" / "shot.png.partial"));
}

// Each case breaks one condition: 63 bytes where 4 x 4 pixels need 64, a picture of zero size, and
// a target folder that cannot be created.
TEST_F(PngWriterTest, RefusedWritesSayWhyAndLeaveNoFile) {
    struct Case {
        const char* what;
        int width, height;
        size_t bytes;
        bool blockFolder;
    } cases[] = {
        {"too few bytes for the size", 4, 4, 4 * 4 * 4 - 1, false},
        {"no pixels", 0, 0, 0, false},
        {"folder is a file", 2, 2, 2 * 2 * 4, true},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder, so a file left by one cannot affect the next.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::path file = folder / "shot.png";
        if (c.blockFolder) {
            std::FILE* f = std::fopen((folder / "blocker").c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
            // Uses a regular file as the parent, which fails for any user, whereas a folder
            // without write permission would not stop root.
            file = folder / "blocker" / "shot.png";
        }
        std::string error;
        EXPECT_FALSE(WritePng(file, c.width, c.height, std::vector<uint8_t>(c.bytes, 128), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        EXPECT_FALSE(fs::exists(folder / "shot.png.partial")) << c.what;
    }
}

} // namespace
} // namespace orrivex::desktop::test
