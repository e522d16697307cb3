// A fresh data folder, build settings the test fills, a game-driven wall clock at a set local time
// and the mailbox, for testing one desktop stand-in at a time.
#pragma once

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "platform/DesktopContext.h"
#include "platform/Dispatcher.h"
#include "platform/RecordFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orrivex::platform::test {

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() : clock(engine::WallClock::Mode::GameDriven) {
        char pattern[] = "/tmp/brackenly-platform-XXXXXX";
        folder = ::mkdtemp(pattern);
        clock.Set(engine::DateTime(2027, 1, 5, 10, 0, 0, engine::DateTimeKind::Local));
        engine::WallClock::Instance = &clock;
    }
    ~PlatformTest() override {
        if (engine::WallClock::Instance == &clock) engine::WallClock::Instance = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    DesktopContext Context() { return DesktopContext{dispatcher, &settings, folder}; }

    // Moves the mailbox's clock on and delivers what is due.
    void Pump(double seconds) { dispatcher.Pump(dispatcher.Now() + seconds); }

    // The record as a restart would find it: the batched writes done first.
    Record ReadRecord(const std::string& name) const {
        RecordFile::FlushAll();
        auto text = engine::FileSystem::ReadText(folder / name);
        if (!text) return Record();
        return Record::parse(*text);
    }

    std::filesystem::path folder;
    engine::Settings settings;
    engine::WallClock clock;
    Dispatcher dispatcher;
    engine::LogCapture log;
};

} // namespace orrivex::platform::test
