/*
 * Redraws the character screen from the saved data on each frame. Start adds the statistic rows
 * once and keeps references to their value labels, which Refresh then fills. Refresh also compares
 * the player's level with the required one and switches between the prestige offer and the labels
 * that name what is missing. The helpers tolerate null labels, so an unassigned one is simply left
 * out.
 */
#include "screens/progress/CharacterScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/util/SceneLookup.h"
#include "engine/GameObject.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/PrestigeConfirmationScreen.h"
#include "screens/progress/ScreenTexts.h"

#include <algorithm>
#include <cmath>

namespace orrivex::screens {

using core::GameDataController;
using core::PlayerLevelHelper;

using namespace engine;

namespace {

// Calls SetActive only on a real change, since Refresh comes through here every frame.
void ShowLabel(const Ref<ui::Label>& label, bool shown) {
    if (ui::Label* l = label.Get())
        if (l->gameObject().activeSelf() != shown) l->gameObject().SetActive(shown);
}

// Compares with the parameter's current text first, so an unchanged number does not set the term
// parameter again each frame.
void SetParameter(const Ref<ui::Label>& label, const char* name, int value) {
    if (ui::Label* l = label.Get())
        if (TermParameterOf(*l, name) != std::to_string(value)) SetTermParameter(*l, name, value);
}

void SetText(const Ref<ui::Label>& label, const std::string& text) {
    if (ui::Label* l = label.Get()) l->text = text;
}

} // namespace

// With a table of 10, 20, 30 a count of 1 gives 20, and a count of 7 is clamped to the last index
// and gives 30. An empty table gives 0, which leaves prestige open to any level from 0 up.
int CharacterScreenController::RequiredPrestigeLevel(const std::vector<int>& prestigeMinLevel, int prestigeCount) {
    if (prestigeMinLevel.empty()) return 0;
    const int last = int(prestigeMinLevel.size()) - 1;
    return prestigeMinLevel[size_t(std::clamp(prestigeCount, 0, last))];
}

std::string CharacterScreenController::DamageBonusText(float weaponsDamageMultiplier) {
    const float percent = (weaponsDamageMultiplier - 1.0f) * 100.0f;
    // Under the default rounding mode a multiplier of 1.125 is 12.5 percent and reads "12%"; one
    // of 0.9 reads "-10%".
    return std::to_string(long(std::nearbyint(percent))) + "%";
}

// The row's caption is set once here, and only the value label is returned for later updates. The
// result is null if the panel, the template or the value object is missing; SetText then skips
// that statistic.
Ref<ui::Label> CharacterScreenController::AddStatRow(const std::string& term) {
    GameObject* content = StatisticsPanelContent.Get();
    if (!content || !statRowTemplate) return nullptr;
    GameObject& row = scene().Instantiate(statRowTemplate, content);
    if (GameObject* label = core::util::Require(row, "LabelBg/Label"))
        if (auto* l = label->GetComponent<ui::Label>()) SetTerm(*l, term);
    GameObject* value = core::util::Require(row, "TextBg/Text");
    return value ? value->GetComponent<ui::Label>() : nullptr;
}

void CharacterScreenController::Start() {
    gd = GameDataController::Instance;
    if (!rowsBuilt_) {
        rowsBuilt_ = true;
        lifetimeMaxWaveText = AddStatRow("StatLifetimeMaxWave");
        lifetimeMaxWeaponLevelText = AddStatRow("StatLifetimeMaxWeaponLevel");
        prestigeCountText = AddStatRow("StatPrestigeCount");
        currentDamageBonusText = AddStatRow("StatCurrentDamageBonus");
    }
    // Comes after the rows are built, so their values are filled in at once.
    Refresh();
}

void CharacterScreenController::Update() { Refresh(); }

void CharacterScreenController::Refresh() {
    // Fetched anew each time; while there is no controller the screen keeps its last contents.
    gd = GameDataController::Instance;
    if (!gd) return;
    const auto& run = gd->Saved().playerData;
    const auto& player = gd->Saved().persistentPlayerData;
    const int level = run.playerLevel;
    const int required = RequiredPrestigeLevel(gd->staticData.playerData.prestigeMinLevel, player.prestigeCount);
    // Reaching the required level exactly is enough: 20 of 20 shows the button, 19 hides it.
    const bool canPrestige = level >= required;
    if (GameButton* button = PrestigeButton.Get())
        if (button->gameObject().activeSelf() != canPrestige) button->gameObject().SetActive(canPrestige);

    // Rounded to a whole number because SetParameter takes an int; the offer and the prerequisite
    // labels quote the same bonus.
    const int bonus = int(std::lrint(gd->CalculatePrestigeBonusPercentage()));
    ShowLabel(TapToPrestigeLabel1, canPrestige);
    ShowLabel(TapToPrestigeLabel2, canPrestige);
    ShowLabel(PrerequisiteLabel1, !canPrestige);
    ShowLabel(PrerequisiteLabel2, !canPrestige);
    ShowLabel(PrerequisiteLabel3, !canPrestige);
    // Only the labels that are now visible get their parameters; the others catch up in the same
    // Refresh that shows them.
    if (canPrestige) {
        SetParameter(TapToPrestigeLabel2, "BoostPercentage", bonus);
    } else {
        SetParameter(PrerequisiteLabel1, "BoostPercentage", bonus);
        SetParameter(PrerequisiteLabel2, "LevelIndex", required);
        SetParameter(PrerequisiteLabel3, "BoostPercentage", bonus);
    }

    SetText(LevelText, std::to_string(level));
    // Without the level helper the experience bar is drawn empty.
    if (ui::Image* fill = PlayerXpFill.Get())
        fill->fillAmount = PlayerLevelHelper::Instance ? PlayerLevelHelper::Instance->CalculateXpPercentage() : 0.0f;
    SetText(lifetimeMaxWaveText, std::to_string(player.lifetimeMaxWave));
    SetText(lifetimeMaxWeaponLevelText, std::to_string(player.lifetimeMaxWeaponLevel));
    SetText(prestigeCountText, std::to_string(player.prestigeCount));
    SetText(currentDamageBonusText, DamageBonusText(run.weaponsDamageMultiplier));
}

void CharacterScreenController::OnPrestigeButtonClicked() {
    ScreenManager* manager = ScreenManager::Instance;
    if (!manager) return;
    // Hiding has to come first, or it would close the confirmation screen as well.
    manager->HideAllScreens();
    manager->ShowScreen<PrestigeConfirmationScreen>();
}

} // namespace orrivex::screens
