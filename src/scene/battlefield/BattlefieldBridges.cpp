#include "scene/battlefield/BattlefieldBridges.h"

#include "battle/slots/LevelGenerator.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/EventSystem.h"
#include "screens/base/ErrorTextController.h"
#include "screens/hand/HandController.h"
#include "screens/progress/ProgressScreenOpener.h"

namespace orrivex::scene {

using namespace engine;
using screen::HandController;
using screen::ProgressScreenOpener;

bool BattleScreensBridge::ShowDefeatScreen() {
    if (!hooks.showDefeatScreen) return false;
    hooks.showDefeatScreen();
    return true;
}

void BattleScreensBridge::ShowNewMergeScreen() {
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance) opener->ShowNewMergeScreen();
}

bool BattleScreensBridge::ShowFreeUpgradeScreen(int extraLevelReward, CrateController& crate) {
    if (!hooks.showFreeUpgradeScreen) return false;
    hooks.showFreeUpgradeScreen(extraLevelReward, crate);
    return true;
}

void BattleScreensBridge::ShowAndAdvanceTutorialScreen() {
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance)
        if (opener->hooks.showAndAdvanceTutorialScreen) opener->hooks.showAndAdvanceTutorialScreen();
}

void BattleScreensBridge::ShowTutorialScreen() {
    if (hooks.showTutorialScreen) hooks.showTutorialScreen();
}

void BattleScreensBridge::ShowCurrencyStoreScreenWithCrystalTab() {
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance) opener->ShowCurrencyStoreScreenWithCrystalTab();
}

void BattleScreensBridge::ShowErrorText(const std::string& term) {
    screen::ErrorTextController* errors = screen::ErrorTextController::Instance;
    if (!errors) return;
    const LocalizationManager* texts = LocalizationManager::Instance;
    errors->ShowError(texts ? texts->GetTranslation(term) : term);
}

HintHandState BattleScreensBridge::CurrentHandState() const {
    const HandController* hand = HandController::Instance;
    return hand ? HintHandState(int(hand->handState)) : HintHandState::TutorialTap;
}

void BattleScreensBridge::ShowHandAndMove(Vec2 startViewport, Vec2 offsetViewport, HintHandState state) {
    if (HandController* hand = HandController::Instance)
        hand->ShowHandAndMove(startViewport, offsetViewport, screen::HandState(int(state)));
}

void BattleScreensBridge::ShowHandAndTap(GameObject& target, Vec2 offset, HintHandState state, float interval) {
    if (HandController* hand = HandController::Instance)
        hand->ShowHandAndTap(target, offset, screen::HandState(int(state)), interval);
}

void BattleScreensBridge::HideHand() {
    if (HandController* hand = HandController::Instance) hand->HideHand();
}

Vec2 BattleScreensBridge::GetTargetViewportPosition(const GameObject& target) const {
    const HandController* hand = HandController::Instance;
    return hand ? hand->GetTargetViewportPosition(target) : Vec2(0.0f);
}

namespace {
LevelGenerator* Levels(const Component& c) { return c.GetComponent<LevelGenerator>(); }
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
    return l ? l->CreateWeaponVisual(typeId, localPosition, parent) : nullptr;
}

void InterfacePointerProbe::Awake() {
    if (!UiPointerProbe::Instance) UiPointerProbe::Instance = this;
}

void InterfacePointerProbe::OnDestroy() {
    if (UiPointerProbe::Instance == this) UiPointerProbe::Instance = nullptr;
}

bool InterfacePointerProbe::IsPointerOverUi() const {
    const ui::EventSystem* events = ui::EventSystem::Instance;
    return events && events->IsPointerOverUi();
}

} // namespace orrivex::scene
