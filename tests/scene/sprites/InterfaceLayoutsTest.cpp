// The whole interface laid out as the game builds it, over the real atlases: every picture a layout
// names must be in the atlas it looks in, else the player sees a plain rectangle in its place.
#include "core/util/EventManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/interface/MainInterface.h"
#include "scene/screens/GuideScreens.h"
#include "scene/screens/ProgressScreens.h"
#include "scene/screens/ServiceScreens.h"
#include "scene/sprites/InterfaceSprites.h"
#include "screens/base/ScrollingTextContainer.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/progress/DailyRewardScreenController.h"
#include "screens/progress/DailySpinScreenController.h"
#include "screens/progress/PlayerLevelUpScreenController.h"
#include "screens/progress/WeaponStoreScreenController.h"
#include "services/ads/MediationTestScreenController.h"
#include "services/purchases/CurrencyStoreScreenController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orrivex::scene::test {
using namespace engine;

namespace {

namespace sc = ::orrivex::screens;
namespace svc = ::orrivex::services; // the store and the advertising screens

// Rows, days and slices are laid out when a screen fills its list: make one of each now.
template <class T>
void InstantiateTemplates(Scene& scene, std::initializer_list<Template T::*> members) {
    for (T* owner : scene.FindObjectsOfType<T>(true))
        for (Template T::*member : members)
            if (const Template& make = owner->*member) scene.Instantiate(make, &owner->gameObject());
}

} // namespace

TEST(InterfaceLayouts, EveryPictureTheLayoutsNameIsInItsAtlas) {
    Runtime rt;
    rt.scene.CreateObject("GameData").AddComponent<core::util::EventManager>(); // the rows listen on the bus
    TextureRegistry textures;
    const scene::InterfaceSprites sprites = scene::BuildInterfaceAtlases(textures);
    LogCapture log;

    scene::MainInterface ui = scene::BuildMainInterface(rt.scene, sprites.atlases());
    scene::BuildProgressScreens(rt.scene, ui, sprites.atlases());
    scene::BuildGuideScreens(rt.scene, ui, sprites.atlases());
    scene::BuildServiceScreens(rt.scene, ui, sprites.atlases());
    Scene& s = rt.scene;
    InstantiateTemplates<sc::DailyRewardScreenController>(s, {&sc::DailyRewardScreenController::earnedItemTemplate,
                                                              &sc::DailyRewardScreenController::currentItemTemplate,
                                                              &sc::DailyRewardScreenController::unearnedItemTemplate});
    InstantiateTemplates<sc::DailySpinScreenController>(s, {&sc::DailySpinScreenController::sliceTemplate});
    InstantiateTemplates<sc::CharacterScreenController>(s, {&sc::CharacterScreenController::statRowTemplate});
    InstantiateTemplates<sc::PlayerLevelUpScreenController>(s,
                                                            {&sc::PlayerLevelUpScreenController::rewardItemTemplate});
    InstantiateTemplates<sc::WeaponStoreScreenController>(s, {&sc::WeaponStoreScreenController::itemTemplate});
    InstantiateTemplates<sc::ScrollingTextContainer>(s, {&sc::ScrollingTextContainer::textTemplate});
    InstantiateTemplates<svc::CurrencyStoreScreenController>(s, {&svc::CurrencyStoreScreenController::itemTemplate});
    InstantiateTemplates<svc::MediationTestScreenController>(s, {&svc::MediationTestScreenController::rowTemplate});

    std::set<std::string> missing;
    for (const auto& line : log.Lines())
        if (line.text.find("no sprite") != std::string::npos) missing.insert(line.text);
    std::string names;
    for (const auto& m : missing) names += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "the layouts name pictures their atlas lacks:" << names;
    // The screens were really built (a builder that gave up early would log nothing either).
    EXPECT_FALSE(s.FindObjectsOfType<sc::DailySpinScreenController>(true).empty());
    EXPECT_FALSE(s.FindObjectsOfType<svc::CurrencyStoreScreenController>(true).empty());
}

} // namespace orrivex::scene::test
