// brackenly-save show|check|diff|convert|set: see README.md, "Tools".
#include "tools/save/SaveTool.h"

#include "engine/Log.h"

#include <CLI/CLI.hpp>

#include <iostream>

// An exception that nothing else caught (out of memory, say) ends the tool with its message, not an abort.
int main(int argc, char** argv) try {
    using namespace orrivex;
    CLI::App app{"Reads, checks, compares, converts and changes Brackenly saved games with the game's own code."};
    // Exactly one command must be given. The chain of returns at the end relies on this when it
    // treats the last case as set.
    app.require_subcommand(1);
    app.fallthrough(); // --data before or after the command
    std::string document;
    app.add_option("--data", document, "the balancing document (default: data.json of the game's assets)");

    // The commands share these variables, which works because a single run parses just one of
    // them. CLI11 writes into them by reference during the parse, so they must outlive it.
    std::string file, other, path, value, output;
    auto* show = app.add_subcommand("show", "the saved game in readable form");
    show->add_option("FILE", file, "a saved game (persistentData.json)")->required();
    auto* check = app.add_subcommand("check", "the saved game's rules; exit 1 with one line per broken rule");
    check->add_option("FILE", file, "a saved game")->required();
    auto* diff = app.add_subcommand("diff", "what changed from A to B, field by field; exit 1 when anything did");
    diff->add_option("A", file, "a saved game")->required();
    diff->add_option("B", other, "another saved game")->required();
    auto* convert = app.add_subcommand("convert", "the earlier release's binary save as the current JSON");
    convert->add_option("OLD", file, "an old save (gameData.json)")->required();
    convert->add_option("-o,--output", output, "write it to this saved-game file (default: print it)");
    auto* set = app.add_subcommand("set", "change one member, refused when the result breaks a rule");
    set->add_option("FILE", file, "a saved game")->required();
    set->add_option("PATH", path, "gold, crystals, wave, level, castle, tutorial, ... or a dotted path")->required();
    set->add_option("VALUE", value, "the new value")->required();

    // CLI11 also reports --help by throwing a ParseError. Without this inner try, the handler at
    // the bottom would catch it and turn a help request into exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns CLI11's own code. Help gives 0; a
        // missing FILE gives a nonzero code, folded into 2 so that it can't be mistaken for the 1
        // of check and diff.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // The game's own log lines (a failed write) go to stderr as they are.
    engine::Log::SetConsole(true);

    // Diff takes no balancing data, so it runs before the document is loaded and a missing or
    // broken document can't stop it.
    if (diff->parsed()) return orrivex::tools::save::Diff(file, other, std::cout, std::cerr);
    orrivex::core::data::StaticData staticData;
    // A value returned here is the error text; an empty result means staticData is ready for the
    // commands below.
    if (auto problem = orrivex::tools::save::LoadDocument(document, staticData)) {
        std::cerr << *problem << "\n";
        return 2;
    }
    if (show->parsed()) return orrivex::tools::save::Show(staticData, file, std::cout, std::cerr);
    if (check->parsed()) return orrivex::tools::save::Check(staticData, file, std::cout, std::cerr);
    if (convert->parsed()) return orrivex::tools::save::Convert(staticData, file, output, std::cout, std::cerr);
    // Only set is left, since one command is required and the other four have returned.
    return orrivex::tools::save::Set(staticData, file, path, value, std::cout, std::cerr);
} catch (const std::exception& e) {
    std::cerr << "brackenly-save: " << e.what() << "\n";
    return 2;
} catch (...) {
    std::cerr << "brackenly-save: unexpected failure\n";
    return 2;
}
