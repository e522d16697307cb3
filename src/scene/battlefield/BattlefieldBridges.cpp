/*
 * Passes the battlefield's and the screens' requests on to whoever can serve them, and gives a
 * plain fallback when nobody can: false, -1, null, a zero position or no action. Receivers are
 * looked up afresh at each call through their Instance pointers or on the bridge's own object, so
 * these calls hold no cached pointers. The free-upgrade request makes a round trip: the crate gets
 * an adapter, the screen receives it, and the screen's choice returns through it to the crate's
 * controller.
 */
#include "scene/battlefield/BattlefieldBridges.h"

#include "battle/crates/CrateController.h"
#include "battle/slots/LevelGenerator.h"
#include "battle/weapons/WeaponController.h"
#include "engine/Physics.h"
#include "screens/base/ScreenManager.h"
#include "screens/defeat/DefeatScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"
#include "screens/upgrade/FreeUpgradeScreenController.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/EventSystem.h"
#include "screens/base/ErrorTextController.h"
#include "screens/hand/HandController.h"
#include "screens/progress/ProgressScreenOpener.h"

namespace orrivex::scene {

using battle::CrateController;
using battle::HandState;
using battle::LevelGenerator;
using battle::WeaponController;
using core::UiPointerProbe;

using namespace engine;
using screens::HandController;
using screens::ProgressScreenOpener;

namespace {
// Asks for inactive objects too (the true argument), so a screen that is present but closed still
// counts. Without a screen manager the answer is false.
template <class T>
bool SceneHasScreen() {
    const screens::ScreenManager* manager = screens::ScreenManager::Instance;
    return manager && manager->gameObject().GetComponentInChildren<T>(true);
}
} // namespace

// False means the scene has no defeat screen, so the caller must not wait for one to close.
bool BattleScreensBridge::ShowDefeatScreen() {
    if (!SceneHasScreen<screens::DefeatScreenController>()) return false;
    screens::DefeatScreenController::ShowDefeatScreen();
    return true;
}

void BattleScreensBridge::ShowNewMergeScreen() {
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance) opener->ShowNewMergeScreen();
}

// The first call puts an adapter on the crate's own object, where it can find the CrateController
// beside it; later calls for the same crate reuse it, so adapters do not pile up. The result is
// false both when the scene lacks the screen and when the opener returns null.
bool BattleScreensBridge::ShowFreeUpgradeScreen(int extraLevelReward, CrateController& crate) {
    if (!SceneHasScreen<screens::FreeUpgradeScreenController>()) return false;
    auto* adapter = crate.GetComponent<UpgradeCrateAdapter>();
    if (!adapter) adapter = &crate.gameObject().AddComponent<UpgradeCrateAdapter>();
    return screens::FreeUpgradeScreenController::ShowFreeUpgradeScreen(extraLevelReward, *adapter) != nullptr;
}

void BattleScreensBridge::ShowAndAdvanceTutorialScreen() {
    if (SceneHasScreen<screens::TutorialScreenController>())
        screens::TutorialScreenController::ShowAndAdvanceTutorialScreen();
}

void BattleScreensBridge::ShowTutorialScreen() {
    if (!SceneHasScreen<screens::TutorialScreenController>()) return;
    if (screens::TutorialScreenController* tutorial = screens::TutorialScreenController::ShowTutorialScreen())
        tutorial->SetTutorial();
}

void BattleScreensBridge::ShowCurrencyStoreScreenWithCrystalTab() {
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance) opener->ShowCurrencyStoreScreenWithCrystalTab();
}

// The term is a translation key. Without a localization manager the key itself is shown, so the
// player still gets a message.
void BattleScreensBridge::ShowErrorText(const std::string& term) {
    screens::ErrorTextController* errors = screens::ErrorTextController::Instance;
    if (!errors) return;
    const LocalizationManager* texts = LocalizationManager::Instance;
    errors->ShowError(texts ? texts->GetTranslation(term) : term);
}

// Without a hand the answer is TutorialTap, so this state alone does not prove that a hand exists.
HandState BattleScreensBridge::CurrentHandState() const {
    const HandController* hand = HandController::Instance;
    return hand ? hand->handState : HandState::TutorialTap;
}

void BattleScreensBridge::ShowHandAndMove(Vec2 startViewport, Vec2 offsetViewport, HandState state) {
    if (HandController* hand = HandController::Instance) hand->ShowHandAndMove(startViewport, offsetViewport, state);
}

void BattleScreensBridge::ShowHandAndTap(GameObject& target, Vec2 offset, HandState state, float interval) {
    if (HandController* hand = HandController::Instance) hand->ShowHandAndTap(target, offset, state, interval);
}

void BattleScreensBridge::HideHand() {
    if (HandController* hand = HandController::Instance) hand->HideHand();
}

Vec2 BattleScreensBridge::GetTargetViewportPosition(const GameObject& target) const {
    const HandController* hand = HandController::Instance;
    return hand ? hand->GetTargetViewportPosition(target) : Vec2(0.0f);
}

namespace {
// Finds the generator on the bridge's own object, so the two must share it; callers check for
// null.
LevelGenerator* Levels(const Component& c) { return c.GetComponent<LevelGenerator>(); }

// The object named "ModelStage" in a screen, if its layout has one.
GameObject* FindStage(GameObject& screen) {
    GameObject* stage = nullptr;
    // The walk does not stop at a match; the check on stage keeps the first one found.
    screen.ForEachInHierarchy([&stage](GameObject& o) {
        if (!stage && o.name == WeaponShopBridge::StageName) stage = &o;
    });
    return stage;
}
} // namespace

void WeaponShopBridge::SpawnWeaponWithGold(int typeId, const std::string& source) {
    if (LevelGenerator* l = Levels(*this)) l->SpawnWeaponWithGold(typeId, source);
}

void WeaponShopBridge::SpawnWeaponWithCrystal(int typeId) {
    if (LevelGenerator* l = Levels(*this)) l->SpawnWeaponWithCrystal(typeId);
}

void WeaponShopBridge::SpawnWeaponWithAd(int typeId) {
    if (LevelGenerator* l = Levels(*this)) l->SpawnWeaponWithAd(typeId);
}

int WeaponShopBridge::FindEmptyMergeSlot() {
    LevelGenerator* l = Levels(*this);
    return l ? l->FindEmptyMergeSlot() : -1;
}

GameObject* WeaponShopBridge::CreateWeaponVisual(int typeId, GameObject& parent, const Vec3& localPosition) {
    LevelGenerator* l = Levels(*this);
    if (!l) return nullptr;
    // A screen of this game's layouts shows its model on its stage, which sets its place and size;
    // the position the screen asks for belongs to another layout.
    if (GameObject* stage = FindStage(parent)) return l->CreateWeaponVisual(typeId, Vec3(0.0f), *stage);
    return l->CreateWeaponVisual(typeId, localPosition, parent);
}

// The two ports declare this call with the last two arguments swapped. Forwarding to the other
// overload keeps the stage rule in one place.
GameObject* WeaponShopBridge::CreateWeaponVisual(int typeId, Vec3 localPosition, GameObject& parent) {
    return CreateWeaponVisual(typeId, parent, localPosition);
}

// Switches only the collider, so the slot itself stays active and visible.
void WeaponShopBridge::SetSlotTouchable(GameObject& slot, bool touchable) {
    if (auto* box = slot.GetComponent<BoxCollider>()) box->SetEnabled(touchable);
}

void WeaponShopBridge::SetTargetOfTutorial(GameObject& object, bool target) {
    if (auto* weapon = object.GetComponent<WeaponController>()) weapon->IsTargetOfTutorial = target;
    if (auto* crate = object.GetComponent<CrateController>()) crate->IsTargetOfTutorial = target;
}

// Yields 0 when the controller or its crate instance is missing.
int UpgradeCrateAdapter::CrateWeaponTypeId() const {
    const auto* crate = GetComponent<CrateController>();
    return crate && crate->Instance ? crate->Instance->typeId : 0;
}

void UpgradeCrateAdapter::SpawnCrateNextFrame(int extraLevels) {
    if (auto* crate = GetComponent<CrateController>()) crate->SpawnCrateNextFrame(extraLevels);
}

// The first probe to wake keeps the place; a later one leaves it alone.
void InterfacePointerProbe::Awake() {
    if (!UiPointerProbe::Instance) UiPointerProbe::Instance = this;
}

// Only the registered probe clears the pointer, so destroying a spare one does not unregister the
// one in use.
void InterfacePointerProbe::OnDestroy() {
    if (UiPointerProbe::Instance == this) UiPointerProbe::Instance = nullptr;
}

// Without an event system the pointer counts as off the interface, so battlefield input is not
// held back.
bool InterfacePointerProbe::IsPointerOverUi() const {
    const ui::EventSystem* events = ui::EventSystem::Instance;
    return events && events->IsPointerOverUi();
}

} // namespace orrivex::scene
