// The preferences file on arbitrary text. What loads must save and load again to the same values.
#include "FuzzSupport.h"
#include "engine/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using namespace orrivex;

namespace {
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Static, so one folder serves the whole process and is removed at exit.
    static fuzz::Scratch scratch;
    const auto file = scratch.Put("prefs.json", fuzz::Text(data, size));
    engine::Preferences prefs(file);
    prefs.Load();
    (void)prefs.GetInt("sound_enabled", 1);
    (void)prefs.GetFloat("volume", 1.0f);
    (void)prefs.GetString("name");
    if (!prefs.Save()) std::abort();
    // The first save may lay the text out differently from the input, so its output, not the
    // input, is the baseline for the comparison.
    const std::string saved = Contents(file);
    engine::Preferences again(file);
    again.Load();
    // Comparing whole files rather than single values also catches a key that is lost or an order
    // that changes on reloading.
    if (!again.Save() || Contents(file) != saved) std::abort();
    return 0;
}
