// The main component of the game scene: keeps the heads-up display in step with the saved game every
// frame, offers the buy button's ballista, resumes an interrupted tutorial at a stable step, lowers the
// resolution when the game runs slowly, records play time and saves when the app is paused or quits,
// and carries out a prestige.
#pragma once

#include "core/game/BattlefieldPort.h"
#include "core/rules/AnalyticsEventHook.h"
#include "core/rules/CorePorts.h"
#include "core/util/ListenerOwner.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <functional>

namespace orrivex::core::data {
enum class TutorialState : int;
}

namespace orrivex::core {

class GameDataController;

class GameController : public engine::Component, public SpawnButtonPort {
public:
    // What the controller reaches outside the core; unset hooks do nothing.
    struct Hooks {
        AnalyticsEventHook logEvent;
        // The player's group in the A/B test "optimalPrice" (0 when there is none).
        std::function<int()> optimalPriceGroup;
        // Opens the tutorial screen, which sets itself up for the saved step.
        std::function<void()> showTutorialScreen;
        std::function<void()> showPrestigeDoneScreen;
        // The measured frame rate, when this build measures it.
        std::function<float()> measuredFps;
        // Lowers the drawing resolution and switches shadows off.
        std::function<void(int width, int height)> lowerResolution;
        // Shows the buy button's level ("Num" of its name term).
        std::function<void(engine::ui::Label&, int level)> showWeaponLevel;
    };

    GameController();

    Hooks hooks;
    engine::Ref<engine::ui::Button> BuyWeaponButton;
    engine::Ref<engine::ui::Image> BuyWeaponGoldIcon; // the buy button's "Panel/GoldIcon"
    engine::Ref<engine::ui::Label> BuyWeaponCostText;
    engine::Ref<engine::ui::Label> BuyWeaponNameText;
    engine::Ref<engine::ui::Button> CharacterButton;
    engine::Ref<engine::ui::Label> CrystalText;
    engine::Ref<engine::ui::Button> DeleteWeaponButton;
    engine::Ref<engine::ui::Label> GoldText;
    engine::Ref<engine::ui::Label> LevelText;
    engine::Ref<engine::ui::Button> LevelUpButton;
    engine::Ref<engine::ui::Label> SpeedBoostText;
    engine::Ref<engine::ui::Label> SpeedBoostDurationText;
    engine::Ref<engine::ui::Label> WeaponsDpsText;
    engine::Ref<engine::ui::Button> WeaponStoreButton;
    engine::Ref<engine::ui::Image> XpImage;
    engine::Ref<engine::GameObject> enemyController; // the enemy's object, inactive until the tutorial lets it walk

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void UpdateSpawnButton() override;
    void Prestige();
    void ProcessGameTermination();
    // The ballista type the buy button offers.
    int OfferedWeaponType() const;
    // The tutorial step a restart takes up again: a step that cannot be resumed halfway goes back to
    // the one it continues.
    static data::TutorialState ResumedTutorialStep(data::TutorialState saved, int maxMergeLevel);

    GameDataController* gd = nullptr;
    LevelGeneratorPort* levelGenerator = nullptr;

private:
    void ShowWeaponsDps(float dps);
    engine::Routine CheckTutorialStateRoutine();
    engine::Routine CheckFpsRoutine();
    engine::Routine ShowPrestigeDoneRoutine();
    void OnGoldChanged() { UpdateSpawnButton(); }
    void OnCrystalChanged() { UpdateSpawnButton(); }
    void FindLevelGenerator();

    double storedCrystal = 0;
    double storedGold = 0;
    int storedLevel = 0;
    double storedWeaponCost = 0;
    float storedWeaponDps = 0;
    int storedWeaponLevel = 0;
    util::ListenerOwner listeners_;
};

} // namespace orrivex::core
