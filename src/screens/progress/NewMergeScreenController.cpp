/*
 * Plays the merge as one routine started by OnEnable: two old models are cued, removed and
 * replaced by the new one, which pops and then turns until the screen closes. The stage is shared
 * through the three weapon references, which may be empty at any point and so are looked up again
 * on each use. HideScreen stops the routine, removes the models and decides what follows the
 * celebration.
 */
#include "screens/progress/NewMergeScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/PortLookup.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localize.h"
#include "engine/GameTime.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/WeaponShopPort.h"

#include <algorithm>

namespace orrivex::screens {

using core::GameDataController;
using core::NumericalFormatter;
using services::SfxType;

using namespace engine;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The ballista models carry their merge moves as states, as on the battlefield.
void Cue(const Ref<GameObject>& model, const char* state) {
    if (GameObject* o = model.Get())
        if (auto* animator = o->GetComponentInChildren<Animator>(true)) {
            // Playing a state shows no movement on an animator whose speed was left at zero, so
            // the speed is set first.
            animator->speed = 1.0f;
            animator->Play(state);
        }
}

} // namespace

// Returns null for a type outside the weapon table or when no shop is found; the callers store
// that as an empty reference and carry on without a model.
GameObject* NewMergeScreenController::CreateModel(int typeId) {
    GameDataController* gd = GameDataController::Instance;
    if (!gd || typeId < 0 || typeId >= int(gd->staticData.weapons.size())) return nullptr;
    auto* shop = core::util::FindPortOnTagged<WeaponShopPort>("GameController");
    return shop ? shop->CreateWeaponVisual(typeId, gameObject(), ModelPosition) : nullptr;
}

// Resetting each reference after the destruction makes repeated calls harmless to the members;
// OnEnable and HideScreen both use it.
void NewMergeScreenController::DestroyModels() {
    for (Ref<GameObject>* model : {&Weapon1, &Weapon2, &NewWeapon}) {
        scene().Destroy(model->Get());
        model->Reset();
    }
}

void NewMergeScreenController::OnEnable() {
    GameDataController* gd = GameDataController::Instance;
    maxMergeLevel_ = gd ? gd->MaxMergeLevel() : 0;
    DestroyModels();
    // Levels count from 1 and types from 0, so reaching level 5 creates type 4 out of two models
    // of type 3. At level 1 the type would be -1, and CreateModel returns null.
    Weapon1 = CreateModel(maxMergeLevel_ - 2);
    Weapon2 = CreateModel(maxMergeLevel_ - 2);
    // The power figure and name background stay hidden until the new model appears, so the result
    // is not given away early.
    if (ui::Label* dps = DpsText.Get()) dps->gameObject().SetActive(false);
    Show(NameBg, false);
    BaseScreenController::OnEnable();
    mergeAnimRoutine = StartRoutine(MergeAnimRoutine());
}

Routine NewMergeScreenController::MergeAnimRoutine() {
    co_await WaitSeconds{0.3f};
    GameDataController* gd = GameDataController::Instance;
    const int type = maxMergeLevel_ - 1;
    if (!gd || type < 0 || type >= int(gd->staticData.weapons.size())) co_return;
    const core::data::WeaponData& weapon = gd->staticData.weapons[size_t(type)];
    if (ui::Label* name = NameText.Get()) name->text = weapon.name;
    PlaySound(SfxType::Merge, 0.2f);
    Cue(Weapon1, "MergeLeft");
    Cue(Weapon2, "MergeRight");
    co_await WaitSeconds{0.4f};

    scene().Destroy(Weapon1.Get());
    scene().Destroy(Weapon2.Get());
    Weapon1.Reset();
    Weapon2.Reset();
    NewWeapon = CreateModel(type);
    // A speed boost halves the time between shots. The figure is the store's power rating (half the
    // damage per second the main screen shows), doubled by the boost: it is called what it is.
    const bool boosted = gd->Saved().playerData.speedBoostDuration > 0;
    // The factor shortens the firing interval: damage 100 at a rateOfFire of 2 shows 50, or 100
    // with the boost, as the divisor drops from 2 to 1.
    const float f = boosted ? 0.5f : 1.0f;
    if (ui::Label* dps = DpsText.Get()) {
        Localize& text = Localize::On(*dps);
        text.SetTerm(boosted ? "NewMergePowerBoosted" : "NewMergePower");
        text.SetParameter("Num", NumericalFormatter::Format(gd->GetWeaponDamage(type) / double(f * weapon.rateOfFire)));
        dps->gameObject().SetActive(true);
    }
    Show(NameBg, true);

    // Grows from 100 to 150 and back at 1000 per second, about 0.05 seconds each way. The min and
    // max stop a long frame from overshooting either end.
    float s = 100.0f;
    auto scaleTo = [this](float v) {
        if (GameObject* model = NewWeapon.Get()) model->transform().SetLocalScale(Vec3(v));
    };
    while (s < 150.0f) {
        s = std::min(s + 1000.0f * GameTime::Instance->deltaTime, 150.0f);
        scaleTo(s);
        co_await NextFrame();
    }
    while (s > 100.0f) {
        s = std::max(s - 1000.0f * GameTime::Instance->deltaTime, 100.0f);
        scaleTo(s);
        co_await NextFrame();
    }
    // Turns 72 degrees per second, one full turn in five seconds. The loop has no exit of its own
    // and relies on HideScreen stopping the routine.
    while (true) {
        if (GameObject* model = NewWeapon.Get())
            model->transform().Rotate(Vec3(0.0f, 72.0f * GameTime::Instance->deltaTime, 0.0f), true);
        co_await NextFrame();
    }
}

void NewMergeScreenController::HideScreen() {
    // Must come before DestroyModels: a routine still waiting at the merge step would otherwise go
    // on to create a new model after the cleanup.
    StopRoutine(mergeAnimRoutine);
    DestroyModels();
    GameDataController* gd = GameDataController::Instance;
    if (gd) {
        const auto& player = gd->Saved().persistentPlayerData;
        if (player.tutorialState == core::data::TutorialState::MergeWeapons2) {
            // The tutorial takes the screen's place at once, without the closing animation.
            ProgressScreenOpener* opener = ProgressScreenOpener::Instance;
            if (opener && opener->hooks.showAndAdvanceTutorialScreen) {
                opener->hooks.showAndAdvanceTutorialScreen();
                // Leaves before the rating check and the base class's closing, so neither happens
                // when the tutorial takes over.
                return;
            }
        }
        const int m = gd->MaxMergeLevel();
        // Only sets a flag in the session data; the rating screen is not opened from here.
        if ((m == 8 || m == 13) && !player.gameRated) gd->sessionData.showRateScreen = true;
    }
    BaseScreenController::HideScreen();
}

} // namespace orrivex::screens
