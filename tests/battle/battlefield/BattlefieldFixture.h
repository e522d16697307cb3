// The game's battlefield on a headless scene, as the game builds it: the core started from the shipped
// balancing document with a fresh save in a scratch folder (the main tutorial already done unless a
// test says otherwise), the camera, the game controller, the battlefield and the heads-up display.
// Tests act through the real pointer path: presses, moves and releases at screen points of world
// objects, one frame each, as a mouse would.
#pragma once

#include "battle/enemy/EnemyController.h"
#include "battle/slots/LevelGenerator.h"
#include "core/data/DataTestSupport.h"
#include "core/data/GameDataController.h"
#include "core/game/GameController.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Dispatcher.h"
#include "platform/fakes/FakeGameService.h"
#include "scene/interface/MainInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orrivex::battle::test {

using core::GameController;
using core::GameDataController;
using core::test::DataServices;

class BattlefieldTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    BattlefieldTest();
    ~BattlefieldTest() override;

    // Builds the scene; `prepare` may change the saved game before anything reads it.
    void Build(const std::function<void(GameDataController&)>& prepare = {}, bool autoplay = false);
    void Frames(int n) { rt.RunFrames(n, Dt); }
    bool RunUntil(int maxFrames, const std::function<bool()>& condition) {
        return rt.RunUntil(maxFrames, Dt, condition);
    }

    // A ballista (or an unopened crate) on a slot of the saved game, for `prepare`.
    static void Put(GameDataController& gd, int typeId, int slotId, bool opened = true);
    std::shared_ptr<core::data::v2::WeaponInstance> WeaponAt(int slotId) const;
    engine::GameObject* SlotObject(int slotId) const;

    // Screen points (pixels, origin bottom left) of a world point and of an object's middle.
    engine::Vec2 ScreenOf(const engine::Vec3& world) const;
    engine::Vec2 ScreenOf(const engine::GameObject& object) const;
    engine::Vec2 ScreenOfSlot(int slotId) const;
    engine::Vec2 ScreenOfUi(const std::string& path) const;

    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release(engine::Vec2 at);
    void Tap(engine::Vec2 at);
    // Press, `steps` moves to the end point, release: one frame each.
    void DragBetween(engine::Vec2 from, engine::Vec2 to, int steps = 8);

    GameDataController& gd() const { return *GameDataController::Instance; }
    int EventCount(const std::string& name) const;

    engine::Runtime rt;
    DataServices services;
    platform::Dispatcher dispatcher;
    platform::test::FakeGameService gameService{dispatcher};
    engine::LogCapture log;
    // Analytics events as "name k=v ...".
    std::vector<std::string> events;
    GameController* controller = nullptr;
    LevelGenerator* levels = nullptr;
    EnemyController* enemy = nullptr;
    scene::MainInterface ui;
};

} // namespace orrivex::battle::test
