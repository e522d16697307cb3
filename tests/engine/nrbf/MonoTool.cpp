/*
 * Compiles the fixture program once, runs it through the shell, and builds in C++ the listing it
 * is expected to print. The constructor looks for mono and mcs, makes a scratch folder and runs
 * the build script; Run needs the executable path set at the end of that, so callers check
 * Available() first. Both ToolListing overloads share Escape, and the dictionary one adds Describe
 * for a value's type and content.
 */
#include "engine/nrbf/MonoTool.h"

#include "tools/Shell.h"

#include <fmt/format.h>

#include <cstring>

namespace orrivex::engine::nrbf::test {

namespace {

using orrivex::tools::test::OnPath;
using orrivex::tools::test::RunShell;
using orrivex::tools::test::ShellQuote;

// The tool's escaping: every UTF-16 unit outside printable ASCII, and the backslash, as \uXXXX.
std::string Escape(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = uint8_t(utf8[i]);
        uint32_t cp = b;
        size_t n = 1;
        // The lead byte gives the sequence length and its own payload bits: U+1F600 is F0 9F 98
        // 80, so n is 4 and cp starts at 0.
        if (b >= 0xF0) {
            cp = b & 0x07;
            n = 4;
        } else if (b >= 0xE0) {
            cp = b & 0x0F;
            n = 3;
        } else if (b >= 0xC0) {
            cp = b & 0x1F;
            n = 2;
        }
        // The second bound keeps a sequence cut off by the end of the text from reading past it.
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        i += n;
        const auto unit = [&out](uint32_t u) {
            if (u < 0x20 || u > 0x7E || u == '\\') out += fmt::format("\\u{:04X}", u);
            else out += char(u);
        };
        if (cp >= 0x10000) {
            // For U+1F600 the offset is 0xF600, giving the surrogates D83D and DE00.
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string Describe(const BoxedValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return "String\t" + Escape(v);
            else if constexpr (std::is_same_v<T, bool>) return v ? "Boolean\ttrue" : "Boolean\tfalse";
            else if constexpr (std::is_same_v<T, int32_t>) return fmt::format("Int32\t{}", v);
            else if constexpr (std::is_same_v<T, int64_t>) return fmt::format("Int64\t{}", v);
            else if constexpr (std::is_same_v<T, float>) {
                uint32_t bits;
                // The bit pattern tells -0.0 (0x80000000) from 0.0 and one NaN from another, which
                // decimal text may lose.
                std::memcpy(&bits, &v, 4);
                return fmt::format("Single\t0x{:08X}", bits);
            } else if constexpr (std::is_same_v<T, double>) {
                uint64_t bits;
                std::memcpy(&bits, &v, 8);
                return fmt::format("Double\t0x{:016X}", bits);
            } else if constexpr (std::is_same_v<T, Decimal>) return "Decimal\t" + v.Text();
            else
                return fmt::format("Enum\t{}\t{}\t{}\t{}", v.typeName, v.library, PrimitiveTypeName(v.underlying),
                                   v.value);
        },
        value);
}
} // namespace

MonoTool& MonoTool::Get() {
    static MonoTool tool;
    return tool;
}

MonoTool::MonoTool() {
    if (!OnPath("mono") || !OnPath("mcs")) {
        // Returning before scratch_ is set leaves the destructor no folder to remove, and exe_
        // stays empty, so Available() is false.
        reason_ = "mono and mcs are not both on PATH";
        return;
    }
    // The process id keeps test runs going on at the same time out of each other's folder.
    scratch_ = std::filesystem::temp_directory_path() / fmt::format("brackenly-nrbf-{}", getpid());
    std::filesystem::create_directories(scratch_);
    std::string output;
    const std::string build = std::string(BRACKENLY_SOURCE_DIR) + "/tools/nrbf-fixtures/build.sh";
    if (RunShell("sh " + ShellQuote(build) + " " + ShellQuote(scratch_.string()), output) != 0) {
        reason_ = "the fixture tool does not compile: " + output;
        return;
    }
    // Set only after a successful build, because a non-empty exe_ is what Available() reports.
    exe_ = (scratch_ / "nrbf-fixtures.exe").string();
}

MonoTool::~MonoTool() {
    std::error_code ignored;
    // The error_code overload reports file errors without throwing; an exception leaving a
    // destructor would end the process.
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

int MonoTool::Run(const std::vector<std::string>& args, std::string& output) const {
    std::string command = "mono " + ShellQuote(exe_);
    for (const auto& arg : args) command += " " + ShellQuote(arg);
    return RunShell(command, output);
}

std::string ToolListing(const StringObjectEntries& entries) {
    std::string out = fmt::format("count {}\n", entries.size());
    for (const auto& [key, value] : entries) out += Escape(key) + "\t" + Describe(value) + "\n";
    return out;
}

std::string ToolListing(const std::vector<std::string>& items) {
    std::string out = fmt::format("count {}\n", items.size());
    for (const auto& item : items) out += Escape(item) + "\n";
    return out;
}

} // namespace orrivex::engine::nrbf::test
