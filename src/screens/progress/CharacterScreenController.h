// The character screen: the player's level and experience, four lifetime statistics, and the prestige
// offer. Once the player's level reaches the level the next prestige asks for, the prestige button
// leads to the confirmation screen; until then the screen says what is still needed.
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

#include <string>
#include <vector>

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::screens {

using core::GameDataController;

class CharacterScreenController : public BaseScreenController {
public:
    GameDataController* gd = nullptr;
    engine::Ref<engine::ui::Label> LevelText;
    engine::Ref<engine::ui::Image> PlayerXpFill;
    engine::Ref<GameButton> PrestigeButton;
    engine::Ref<engine::ui::Label> TapToPrestigeLabel1;
    engine::Ref<engine::ui::Label> TapToPrestigeLabel2;
    engine::Ref<engine::ui::Label> PrerequisiteLabel1;
    engine::Ref<engine::ui::Label> PrerequisiteLabel2;
    engine::Ref<engine::ui::Label> PrerequisiteLabel3;
    // One row per statistic: a label at "LabelBg/Label", a value at "TextBg/Text".
    engine::Template statRowTemplate;
    engine::Ref<engine::GameObject> StatisticsPanelContent;
    engine::Ref<engine::ui::Label> lifetimeMaxWaveText;
    engine::Ref<engine::ui::Label> lifetimeMaxWeaponLevelText;
    engine::Ref<engine::ui::Label> prestigeCountText;
    engine::Ref<engine::ui::Label> currentDamageBonusText;

    void Start() override;
    void Update() override;
    void Refresh();
    void OnPrestigeButtonClicked();

    // The level the next prestige asks for; the table's last entry serves every later prestige.
    static int RequiredPrestigeLevel(const std::vector<int>& prestigeMinLevel, int prestigeCount);
    // "25%" for a multiplier of 1.25; halves go to the even neighbour.
    static std::string DamageBonusText(float weaponsDamageMultiplier);

private:
    engine::Ref<engine::ui::Label> AddStatRow(const std::string& term);
    bool rowsBuilt_ = false;
};

} // namespace orrivex::screens
