/*
 * Drives the main scene: it copies saved values to the labels and buttons, records play time and
 * resets the run. Start takes the game data and registers the listeners, and Update does nothing
 * until that data is there. Most labels have a stored copy of the last shown value and are
 * rewritten only when the saved value differs. UpdateSpawnButton is reached from Update, from the
 * gold and crystal events and, through SpawnButtonPort, from Economy, so the button reacts at once
 * to a change of gold. Prestige changes the saved data first and then rebuilds the scene from it.
 */
#include "core/game/GameController.h"

#include "core/board/Board.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/rules/Economy.h"
#include "core/rules/GoldLedger.h"
#include "core/rules/PlayerLevelHelper.h"
#include "core/rules/SocialManager.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/NumericalFormatter.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "engine/i18n/Localize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace orrivex::core {

using namespace engine;
using data::TutorialState;

namespace {

// The first component on `object` that implements the port.
template <class Port>
Port* FindPort(const GameObject& object) {
    // The ports are not components themselves, so the cast goes across from the component to its
    // other base. With two implementers on one object, the first in component order is used.
    for (const auto& c : object.components())
        if (auto* port = dynamic_cast<Port*>(c.get())) return port;
    return nullptr;
}

// Play-time counters stay finite and never below zero.
void AddPlayTime(float& counter, float seconds) {
    // A negative or NaN counter restarts from 0: std::max returns its first argument when the
    // comparison with NaN fails, so the order of the two arguments matters. A counter of -5 plus
    // 60 seconds gives 60.
    const float sum = std::max(0.0f, counter) + seconds;
    counter = std::isfinite(sum) ? sum : std::numeric_limits<float>::max();
}

constexpr ui::Color IconBlocked{0x6F / 255.0f, 0x6F / 255.0f, 0x6F / 255.0f, 1.0f}; // "#6F6F6F"
constexpr ui::Color IconOpen{1.0f, 1.0f, 1.0f, 1.0f};                               // "#FFFFFF"
constexpr const char* DpsTerm = "DpsNum";

// SetActive is called only on a real change, because this runs for several buttons every frame.
void SetShown(const Ref<ui::Button>& button, bool shown) {
    if (ui::Button* b = button.Get())
        if (b->gameObject().activeSelf() != shown) b->gameObject().SetActive(shown);
}

} // namespace

GameController::GameController() = default;

void GameController::Awake() {
    if (Screen::Instance) Screen::Instance->targetFrameRate = 60;
}

void GameController::Start() {
    Log::Info("<color=red> GameController::Start </color>");
    gd = GameDataController::Instance;
    // The comparison relies on the declared order of TutorialState; a step inserted into the enum
    // must keep its place in the sequence. The same holds for the tests in UpdateSpawnButton.
    if (gd && int(gd->persistentData.persistentPlayerData.tutorialState) > int(TutorialState::PurchaseFromStore)) {
        if (GameObject* enemy = enemyController.Get()) enemy->SetActive(true);
    }
    FindLevelGenerator();
    // Both callbacks capture this, so they are tied to listeners_, which OnDestroy releases.
    util::EventManager::AddListener(util::EventName::GoldChanged, listeners_, [this] { OnGoldChanged(); });
    util::EventManager::AddListener(util::EventName::CrystalChanged, listeners_, [this] { OnCrystalChanged(); });
    StartRoutine(CheckTutorialStateRoutine());
    StartRoutine(CheckFpsRoutine());
    // The scene's own "0 DPS" is English; from the start the label speaks the player's language.
    ShowWeaponsDps(storedWeaponDps);
}

void GameController::ShowWeaponsDps(float dps) {
    // The number with its unit ("{Num} DPS"), in the player's language.
    if (ui::Label* l = WeaponsDpsText.Get()) {
        Localize& text = Localize::On(*l);
        if (text.Term() != DpsTerm) text.SetTerm(DpsTerm);
        text.SetParameter("Num", NumericalFormatter::Format(dps));
    }
}

// Without this release a later gold or crystal event would call into a destroyed controller.
void GameController::OnDestroy() { listeners_.Release(); }

// Looks again on each call until a generator is found, then keeps the pointer, so a generator
// added after Start is still picked up.
void GameController::FindLevelGenerator() {
    if (!levelGenerator) levelGenerator = FindPort<LevelGeneratorPort>(gameObject());
}

// A non-zero test group is offered the ballista with the best damage for its price; otherwise the
// type follows from the highest merge level. Without game data the answer is type 0.
int GameController::OfferedWeaponType() const {
    if (!gd) return 0;
    if (hooks.optimalPriceGroup && hooks.optimalPriceGroup() != 0 && Economy::Instance)
        return Economy::Instance->GetOptimalWeaponForPurchase();
    return gd->GetDefaultWeaponForPurchase();
}

void GameController::Update() {
    if (!gd) return;
    auto& session = gd->sessionData;
    auto& player = gd->persistentData.playerData;
    session.realtimeSinceStartup = GameTime::Instance ? float(GameTime::Instance->realtimeSinceStartup) : 0.0f;
    UpdateSpawnButton();

    if (PlayerLevelHelper* levels = PlayerLevelHelper::Instance) {
        // Reaching the level's XP exactly is enough to level up. The two buttons exclude each
        // other, so one takes the other's turn on the display.
        const bool canLevelUp = levels->CurrentXp >= levels->XpOfLevel;
        SetShown(LevelUpButton, canLevelUp);
        SetShown(CharacterButton, !canLevelUp);
        if (ui::Image* xp = XpImage.Get())
            xp->fillAmount = levels->XpOfLevel > 0 ? float(levels->CurrentXp) / float(levels->XpOfLevel) : 0.0f;
    }
    if (player.playerLevel != storedLevel) {
        storedLevel = player.playerLevel;
        if (ui::Label* l = LevelText.Get()) l->text = std::to_string(storedLevel);
    }
    if (Economy* economy = Economy::Instance) {
        // The total is summed again every frame. Economy returns it finite, which matters for the
        // comparison below: a NaN differs from itself and would rewrite the label each frame.
        const float dps = economy->GetTotalWeaponDps();
        if (dps != storedWeaponDps) {
            storedWeaponDps = dps;
            ShowWeaponsDps(dps);
        }
    }
    if (player.playerGold != storedGold) {
        storedGold = player.playerGold;
        if (ui::Label* l = GoldText.Get()) l->text = NumericalFormatter::Format(storedGold);
    }
    // The saved count is an int, which a double holds exactly, so neither the comparison nor the
    // cast back loses anything.
    const double crystals = gd->persistentData.inventoryData.playerCrystal;
    if (crystals != storedCrystal) {
        storedCrystal = crystals;
        if (ui::Label* l = CrystalText.Get()) l->text = std::to_string(int(crystals));
    }
    // A test aid: Y makes the free daily spin available now.
    if (Input::Instance && Input::Instance->GetKeyDown(KeyCode::Y) && WallClock::Instance)
        gd->persistentData.timestampData.spinResetTime = WallClock::Instance->Now();
}

// Can be called through the port before Start has run, so it fetches the game data and the
// generator itself and leaves quietly when either the data or Economy is absent.
void GameController::UpdateSpawnButton() {
    if (!gd) gd = GameDataController::Instance;
    FindLevelGenerator();
    if (!gd || !Economy::Instance) return;
    auto& session = gd->sessionData;
    const int type = OfferedWeaponType();
    const double cost = Economy::Instance->GetWeaponInstanceCost(type);
    const auto& weapons = gd->staticData.weapons;
    // A type outside the weapon table shows its number plus one, so type 3 reads as level 4.
    const int level = type >= 0 && type < int(weapons.size()) ? weapons[size_t(type)].level : type + 1;
    // Only whether a slot is free matters here; drawing one every frame would move the random stream.
    const bool freeSlot = levelGenerator && levelGenerator->HasEmptyMergeSlot();
    // Stored before any widget is looked at, so the session has the current price even in a scene
    // without the button.
    session.currentWeaponCost = cost;

    // The comparison is strict: with a price of 100, a balance of 100 keeps the button blocked and
    // 101 opens it.
    const bool purchasable = gd->persistentData.playerData.playerGold > cost && freeSlot;
    if (ui::Button* buy = BuyWeaponButton.Get()) {
        // The button's own interactable state serves as the memory here, so the state and the
        // icon's tint change together and only on a transition.
        if (buy->interactable() && !purchasable) {
            buy->SetInteractable(false);
            if (ui::Image* icon = BuyWeaponGoldIcon.Get()) icon->color = IconBlocked;
        } else if (!buy->interactable() && purchasable) {
            buy->SetInteractable(true);
            if (ui::Image* icon = BuyWeaponGoldIcon.Get()) icon->color = IconOpen;
        }
    }
    if (level != storedWeaponLevel) {
        storedWeaponLevel = level;
        if (ui::Label* name = BuyWeaponNameText.Get()) {
            if (hooks.showWeaponLevel) hooks.showWeaponLevel(*name, level);
            else name->text = std::to_string(level);
        }
    }
    if (cost != storedWeaponCost) {
        storedWeaponCost = cost;
        if (ui::Label* l = BuyWeaponCostText.Get()) l->text = NumericalFormatter::Format(cost);
    }
    // Until the main tutorial is finished the buy button stays visible even during a drag.
    // Afterwards the delete button replaces it for as long as a ballista is dragged.
    if (int(gd->persistentData.persistentPlayerData.tutorialState) < int(TutorialState::MainTutorialFinished)) {
        SetShown(BuyWeaponButton, true);
        SetShown(DeleteWeaponButton, false);
    } else {
        SetShown(BuyWeaponButton, !session.isWeaponDragging);
        SetShown(DeleteWeaponButton, session.isWeaponDragging);
    }
}

Routine GameController::CheckTutorialStateRoutine() {
    co_await WaitSeconds(0.5f);
    if (!gd) co_return;
    auto& state = gd->persistentData.persistentPlayerData.tutorialState;
    // The switch below must decide on the step as it was saved, so it is copied before state, a
    // reference into the saved game, is overwritten. A save at PurchaseFromStore becomes
    // TapExplanation and still opens the screen; switching on the new value would end the tutorial
    // instead.
    const TutorialState saved = state;
    state = ResumedTutorialStep(saved, gd->persistentData.playerData.maxMergeLevel);
    bool open = true;
    switch (saved) {
    case TutorialState::TapExplanation:
        // A save already at TapExplanation counts as done and opens no screen. The new step is
        // only in memory until the next save.
        state = TutorialState::MainTutorialFinished;
        open = false;
        break;
    case TutorialState::MainTutorialFinished:
    case TutorialState::Finished: open = false; break;
    default: break;
    }
    if (open && hooks.showTutorialScreen) hooks.showTutorialScreen();
}

TutorialState GameController::ResumedTutorialStep(TutorialState saved, int maxMergeLevel) {
    switch (saved) {
    // A merge level of 2 or more shows that the merge this step asks for has happened, so the
    // tutorial goes on to Placement1; at level 1 the step is repeated.
    case TutorialState::MergeWeapons2: return maxMergeLevel >= 2 ? TutorialState::Placement1 : saved;
    case TutorialState::Placement2: return TutorialState::Placement1;
    case TutorialState::CrateSpawn: return TutorialState::StoreButton;
    case TutorialState::PurchaseFromStore: return TutorialState::TapExplanation;
    default: return saved;
    }
}

Routine GameController::CheckFpsRoutine() {
    const Screen* screen = Screen::Instance;
    // The limits are taken once, from the starting size, and act as a floor for every later
    // reduction. From a width of 1000 the first slow check asks for 700; once the screen reports
    // 700, the next takes the larger of 700 and 490 and stays at 700.
    const float widthLimit = screen ? screen->width * 0.7f : 0.0f;
    const float heightLimit = screen ? screen->height * 0.7f : 0.0f;
    while (true) {
        // The wait comes first in the loop, so the continue below cannot spin without giving up
        // the frame.
        co_await WaitSeconds(5.0f);
        // Builds without a frame-rate measurement skip the check.
        if (!hooks.measuredFps || !Screen::Instance) continue;
        if (hooks.measuredFps() < 30.0f) {
            const Screen& s = *Screen::Instance;
            const int w = int(std::floor(std::max(widthLimit, s.width * 0.7f)));
            const int h = int(std::floor(std::max(heightLimit, s.height * 0.7f)));
            if (hooks.lowerResolution) hooks.lowerResolution(w, h);
        }
    }
}

// Only going into the pause records and saves; the call on resuming does nothing here.
void GameController::OnApplicationPause(bool paused) {
    if (paused) ProcessGameTermination();
}

void GameController::OnApplicationQuit() { ProcessGameTermination(); }

void GameController::ProcessGameTermination() {
    if (!gd) gd = GameDataController::Instance;
    if (!gd || !WallClock::Instance) return;
    auto& data = gd->persistentData;
    const DateTime now = WallClock::Instance->Now();
    // A clock set back gives a negative span: no play time was gained, none is taken away.
    const float d = std::max(0.0f, float((now - data.playerData.lastActiveTime.ToLocalTime()).TotalSeconds()));
    AddPlayTime(data.analyticsData.lifetimeActiveDuration, d);
    AddPlayTime(data.analyticsData.currentPrestigeActiveDuration, d);
    // Moving the mark forward keeps time from being counted twice: a quit two seconds after a
    // pause adds only those two seconds.
    data.playerData.lastActiveTime = now;
    // A release whose version text could not be read (0) leaves the saved version as it is, so that
    // the next release does not run the upgrade tasks (and credit achievements) again.
    if (gd->sessionData.currentVersionNumber > 0)
        data.persistentPlayerData.lastOpenedVersion = gd->sessionData.currentVersionNumber;
    // Saved last, so the counters, the time mark and the version reach the disk together.
    gd->Save(data::SaveMoment::Lifecycle);
}

// The order of the steps matters: models are destroyed while their records are still reachable,
// the saved run is reset, values derived from it are set, and only then are the castle and the
// enemy rebuilt.
void GameController::Prestige() {
    if (!gd) gd = GameDataController::Instance;
    if (!gd) return;
    FindLevelGenerator();
    if (hooks.logEvent) hooks.logEvent("prestige", {});
    auto& data = gd->persistentData;
    // Clear hands back the ballistas it takes off the board, which gives this loop the last chance
    // to destroy their models.
    for (auto& weapon : gd->Board().Clear()) {
        if (weapon && weapon->model.Get()) scene().Destroy(*weapon->model.Get());
    }
    for (auto* slots : {&gd->staticData.mergeSlots, &gd->staticData.platformSlots}) {
        for (auto& slot : *slots) {
            if (slot.model.Get()) scene().Destroy(*slot.model.Get());
            // The slot records outlive their models, so the reference is dropped before InitCastle
            // builds new ones.
            slot.model = nullptr;
        }
    }
    const DateTime now = WallClock::Instance ? WallClock::Instance->Now() : DateTime();
    // Read before the reset, since the ledger needs the difference: 5000 gold before and 100 after
    // is recorded as -4900.
    const double goldBefore = data.playerData.playerGold;
    data.playerData = data::v2::PersistentData::ResetPlayerData(now);
    gd->goldLedger.Record(GoldFlow::Prestige, data.playerData.playerGold - goldBefore);
    data.enemyData = data::v2::PersistentData::ResetEnemyData();
    // This also drops the bought counts, which brings each ballista's price back to its base cost.
    data.WeaponStoreList.clear();
    data.analyticsData.currentPrestigeActiveDuration = 0;
    data.analyticsData.firstCurrentPrestigePlayTime = now;
    data.persistentPlayerData.prestigeCount += 1;
    // Needs the raised prestigeCount, and must follow the reset of playerData because the
    // multiplier is stored there and would be overwritten. The static form works without an
    // Economy instance. The castle health below follows the reset for the same reason.
    Economy::CalculateWeaponDamageMultiplierForPrestige(*gd);
    data.playerData.castleHealth = gd->staticData.playerData.baseCastleHealth;
    gd->InitWeaponsStoreList();
    if (levelGenerator) levelGenerator->InitCastle();
    // The helper keeps its own XP figures, which Update reads, so they are worked out again for
    // the new run.
    if (PlayerLevelHelper* levels = PlayerLevelHelper::Instance) {
        levels->CalculateCurrentXp();
        levels->CalculateXpOfCurrentLevel();
    }
    if (GameObject* enemy = scene().FindWithTag("Enemy")) {
        if (auto* port = FindPort<EnemyPort>(*enemy)) port->ResetEnemy(false);
    }
    if (SocialManager* social = SocialManager::Instance) social->IncrementAchievement("Prestige", 1);
    // Comes after all the reset steps, so the file does not hold a half-reset run.
    gd->Save(data::SaveMoment::Prestige);
    StartRoutine(ShowPrestigeDoneRoutine());
}

// The game is already saved when this wait begins, so leaving within that second loses only the
// screen.
Routine GameController::ShowPrestigeDoneRoutine() {
    co_await WaitSeconds(1.0f);
    if (hooks.showPrestigeDoneScreen) hooks.showPrestigeDoneScreen();
}

} // namespace orrivex::core
