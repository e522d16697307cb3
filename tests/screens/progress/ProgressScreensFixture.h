// The progression screens as the game lays them out: the rules' small game state (RulesTest) with the
// reward manager, the player level and the game controller, the real interface canvas with the screen
// manager and the real progression screens on top, and a stand-in level generator that records what
// the store asked of it. Buttons are pressed through the real pointer path.
#pragma once

#include "core/game/GameController.h"
#include "core/rules/CorePorts.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/rules/RewardManager.h"
#include "core/rules/RulesFixture.h"
#include "scene/interface/MainInterface.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/WeaponShopPort.h"

#include <string>
#include <vector>

namespace orrivex::screens::test {

using core::AdAvailabilityPort;
using core::GameController;
using core::PlayerLevelHelper;
using core::RewardManager;
using core::test::RulesTest;

// Stands in for the level generator and the advertising manager.
class FakeShop : public engine::Component, public WeaponShopPort, public AdAvailabilityPort {
public:
    explicit FakeShop(std::vector<std::string>& calls) : calls_(calls) {}
    int freeSlot = 3;
    bool adAvailable = true;
    int modelsCreated = 0;

    void SpawnWeaponWithGold(int typeId, const std::string& source) override {
        calls_.push_back("gold " + std::to_string(typeId) + " " + source);
    }
    void SpawnWeaponWithCrystal(int typeId) override { calls_.push_back("crystal " + std::to_string(typeId)); }
    void SpawnWeaponWithAd(int typeId) override { calls_.push_back("ad " + std::to_string(typeId)); }
    int FindEmptyMergeSlot() override { return freeSlot; }
    engine::GameObject* CreateWeaponVisual(int typeId, engine::GameObject& parent, const engine::Vec3& at) override;
    bool IsAdAvailable() const override { return adAvailable; }

private:
    std::vector<std::string>& calls_;
};

class ProgressScreensTest : public RulesTest {
protected:
    ProgressScreensTest();

    void Frame() { rt.Frame(Dt); }
    // Presses and releases the pointer over the button's centre.
    void Press(engine::GameObject& button);
    void Press(engine::Component& button) { Press(button.gameObject()); }
    void Escape();
    // Runs frames until the screen is shown and its opening animation has ended.
    void WaitOpen(screens::BaseScreenController& screen);
    void WaitAllClosed();
    void RunSeconds(float seconds) { Frames(int(seconds / Dt + 0.5f)); }
    bool Shown(const engine::Component& part) const { return part.gameObject().activeInHierarchy(); }
    bool Shown(const engine::GameObject& object) const { return object.activeInHierarchy(); }

    // The horizontal centre of an element on screen.
    float CentreX(const engine::GameObject& element) const;
    // How many offers that would play an advertisement are on screen; each must show its claim
    // button, never its watch button.
    int ShownAdOffers();

    // The first screen of the class under the screen manager.
    template <class T>
    T& ScreenOf() {
        return *manager->gameObject().GetComponentInChildren<T>(true);
    }
    // A child by path below an object.
    engine::GameObject& Child(engine::GameObject& root, const char* path);
    template <class T>
    T& ChildComponent(engine::GameObject& root, const char* path) {
        return *Child(root, path).GetComponent<T>();
    }

    scene::MainInterface ui;
    screens::ScreenManager* manager = nullptr;
    screens::ProgressScreenOpener* opener = nullptr;
    FakeShop* shop = nullptr;
    GameController* controller = nullptr;
    RewardManager* rewards = nullptr;
    PlayerLevelHelper* levels = nullptr;
    // What the store asked of the level generator, and what the screens asked of the hooks.
    std::vector<std::string> shopCalls;
    std::vector<std::string> hookCalls;
};

} // namespace orrivex::screens::test
