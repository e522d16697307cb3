// The real program on a scratch data folder: the App's own start (settings, preferences, translations,
// fonts, the device services' stand-ins), the game scene as the game builds it, the headless frame loop
// and the App's quit path. A test changes the saved game before anything reads it (`prepare`) and acts
// each frame (`step`, which returns true to quit); after Run the scene is still there to look at.
#pragma once

#include "app/App.h"
#include "core/data/GameDataController.h"
#include "engine/DateTime.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orrivex::screens::test {

using core::GameDataController;

class RealGameTest : public ::testing::Test {
public:
    static constexpr float Dt = 1.0f / 60.0f;
    using Prepare = std::function<void(GameDataController&)>;
    using Step = std::function<bool(engine::Runtime&, int frame)>;

    RealGameTest();
    ~RealGameTest() override;

    // Runs the program for at most `seconds` of game time; returns its exit code.
    int Run(double seconds, const Prepare& prepare = {}, const Step& step = {});
    // The saved game on disk, as written by the last run.
    nlohmann::json SavedGame() const;
    // A saved game with the main tutorial done and its short extras seen, for `prepare`.
    static void FinishTutorial(GameDataController& gd);

    engine::Runtime& rt() { return *app->runtime(); }
    // An interface element by path, and a tap at its centre: pressed in the next frame, released in
    // the one after.
    static engine::GameObject& Ui(const std::string& path);
    static void Tap(engine::Runtime& runtime, const engine::GameObject& element);
    // The back key (Escape): pressed in the next frame, released in the one after.
    static void Back(engine::Runtime& runtime);
    static bool ScreenOpen();

    std::filesystem::path dir;
    std::optional<engine::DateTime> fakeNow;
    std::string language;
    bool autoplay = false;
    std::unique_ptr<app::App> app;
};

} // namespace orrivex::screens::test
