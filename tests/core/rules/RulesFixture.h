// A small game state for the rules: the data controller filled from a tiny hand-written balancing
// document (not the shipped one, so balancing changes do not move these numbers), a fresh save in a
// scratch folder, the event bus and the achievement manager on a headless scene, a fake game service,
// and a game-driven wall clock the tests set. The ports the rules call (buy button, slots, screens, ad
// and purchase services) are stand-ins that record what was asked of them.
#pragma once

#include "core/data/DataTestSupport.h"
#include "core/data/GameDataController.h"
#include "core/rules/Economy.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "core/rules/CorePorts.h"
#include "engine/Runtime.h"
#include "platform/fakes/FakeGameService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orrivex::core::test {

// Eight ballista types, packs of five with a boss worth four minions, a 1.5 experience curve, a
// two-entry prestige table, fifteen daily rewards and three achievement categories.
data::StaticData TinyStaticData();

// Stands in for the game controller, the level generator, the screen manager and the two device
// services at once; every call is noted in `calls`.
class PortRecorder : public engine::Component,
                     public SpawnButtonPort,
                     public SlotUnlockPort,
                     public CoreScreensPort,
                     public AdAvailabilityPort,
                     public PurchaseServicePort {
public:
    explicit PortRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    bool adAvailable = true;
    bool purchasesInitialized = true;

    void UpdateSpawnButton() override { calls_.push_back("UpdateSpawnButton"); }
    void UpdateSlots() override { calls_.push_back("UpdateSlots"); }
    void ShowDailyRewardScreen(int todayIndex) override {
        calls_.push_back("ShowDailyRewardScreen " + std::to_string(todayIndex));
    }
    void ShowClaimRewardScreen(const data::RewardData& reward, bool withAd) override;
    void ShowWelcomeScreen() override { calls_.push_back("ShowWelcomeScreen"); }
    void ShowPlayerLevelUpScreen() override { calls_.push_back("ShowPlayerLevelUpScreen"); }
    void QueueTutorialScreen() override { calls_.push_back("QueueTutorialScreen"); }
    bool IsAdAvailable() const override { return adAvailable; }
    bool IsInitialized() const override { return purchasesInitialized; }

private:
    std::vector<std::string>& calls_;
};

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
    // Puts the port stand-in on an object tagged "GameController"; returns it.
    PortRecorder& AddPorts();
    void Frames(int n) { rt.RunFrames(n, Dt); }
    // The saved game as it is on disk now, if it was written.
    std::optional<data::v2::PersistentData> SavedGame() const;

    engine::Runtime rt;
    DataServices services;
    platform::Dispatcher dispatcher;
    platform::test::FakeGameService gameService{dispatcher};
    util::EventManager bus;
    GameDataController gd;
    Economy& economy = gd;
    engine::GameObject& host;
    // What reached analytics, as "event <name> k=v...".
    std::vector<std::string> outside;
    // What the rules asked of the ports.
    std::vector<std::string> calls;
    SocialManager* social = nullptr;
};

} // namespace orrivex::core::test
