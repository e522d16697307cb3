// A small game state for the rules: the data controller filled from a tiny hand-written balancing
// document (not the shipped one, so balancing changes do not move these numbers), a fresh save in a
// scratch folder, the event bus, the economy and the achievement manager on a headless scene, with a
// game-driven wall clock the tests set.
#pragma once

#include "core/data/DataTestSupport.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/rules/Economy.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orrivex::test {

// Eight ballista types, packs of five with a boss worth four minions, a 1.5 experience curve, a
// two-entry prestige table, fifteen daily rewards and three achievement categories.
data::StaticData TinyStaticData();

class RulesTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    static constexpr int FirstMergeSlot = 0;
    static constexpr int FirstPlatformSlot = 200;

    RulesTest();
    ~RulesTest() override;

    // The local time of day is 10:00 unless given.
    void SetNow(int year, int month, int day, int hour = 10, int minute = 0);
    engine::DateTime Now() const { return engine::WallClock::Instance->Now(); }

    void PlaceWeapon(int typeId, int slotId);
    void Frames(int n) { rt.RunFrames(n, Dt); }
    // The saved game as it is on disk now, if it was written.
    std::optional<data::v2::PersistentData> SavedGame() const;

    engine::Runtime rt;
    DataServices services;
    util::EventManager bus;
    GameDataController gd;
    Economy economy{gd};
    engine::GameObject& host;
    // What reached the game service and analytics, as "report <id> <steps>" and "event <name> k=v...".
    std::vector<std::string> outside;
    SocialManager* social = nullptr;
};

} // namespace orrivex::test
