// Times reading the files of earlier releases, the way the game reads them: an old save into its
// whole decoded object graph (the migration reads its records out of that), the analytics client's
// user properties into their entries and its event log into its texts. The method is the one of
// MonoRead.cs, the platform's own reader it is measured against: the file in memory first, 0.2 s of
// warm-up, then the median of five rounds of at least 0.2 s.
//
//   old_file_read KIND:FILE...    KIND is graph, dict or list; prints "KIND:FILE microseconds-per-read"
//   old_file_read --reads N KIND:FILE...   exactly N reads of each file, untimed: for instruction
//                                          counts (valgrind --tool=callgrind), a figure load leaves alone
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/StringList.h"
#include "engine/nrbf/StringObjectDictionary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf = orrivex::engine::nrbf;

namespace {
using Clock = std::chrono::steady_clock;

// One read to the end; false when the file does not decode.
bool ReadOnce(std::string_view kind, std::string_view bytes, size_t& sink) {
    if (kind == "list") {
        auto items = nrbf::ReadStringList(bytes);
        if (!items) return false;
        sink += items->size();
    } else if (kind == "dict") {
        auto entries = nrbf::ReadStringObjectDictionary(bytes);
        if (!entries) return false;
        sink += entries->size();
    } else {
        auto document = nrbf::Reader::Read(bytes);
        if (!document) return false;
        sink += document->ObjectCount();
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    int first = 1;
    long fixedReads = 0; // 0: timed rounds
    if (argc >= 3 && std::string_view(argv[1]) == "--reads") {
        fixedReads = std::atol(argv[2]);
        first = 3;
    }
    if (argc <= first || (first == 3 && fixedReads <= 0)) {
        std::fprintf(stderr, "usage: old_file_read [--reads N] graph|dict|list:FILE...\n");
        return 2;
    }
    size_t sink = 0;
    for (int a = first; a < argc; ++a) {
        const std::string arg = argv[a];
        const size_t colon = arg.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "%s: give the kind as graph:, dict: or list:\n", arg.c_str());
            return 2;
        }
        const std::string kind = arg.substr(0, colon);
        if (kind != "graph" && kind != "dict" && kind != "list") {
            std::fprintf(stderr, "%s: unknown kind %s\n", arg.c_str(), kind.c_str());
            return 2;
        }
        std::ifstream file(arg.substr(colon + 1), std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot open the file\n", arg.c_str());
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        if (!ReadOnce(kind, bytes, sink)) {
            std::fprintf(stderr, "%s: does not decode as %s\n", arg.c_str(), kind.c_str());
            return 1;
        }
        if (fixedReads > 0) {
            for (long i = 1; i < fixedReads; ++i) ReadOnce(kind, bytes, sink);
            std::printf("%s %ld reads\n", arg.c_str(), fixedReads);
            continue;
        }
        const auto round = [&](Clock::duration minimum) {
            const auto start = Clock::now();
            long n = 0;
            Clock::duration spent{};
            while ((spent = Clock::now() - start) < minimum || n < 3) {
                ReadOnce(kind, bytes, sink);
                ++n;
            }
            return std::chrono::duration<double, std::micro>(spent).count() / double(n);
        };
        round(std::chrono::milliseconds(200));
        std::vector<double> rounds;
        for (int r = 0; r < 5; ++r) rounds.push_back(round(std::chrono::milliseconds(200)));
        std::sort(rounds.begin(), rounds.end());
        std::printf("%s %.3f\n", arg.c_str(), rounds[2]);
    }
    // Keeps the reads from being optimised away.
    if (sink == 0) std::fprintf(stderr, "nothing was read\n");
    return 0;
}
