// The game as a player meets it: the real program, its real scene and interface, driven through the
// pointer and the keyboard and quit through the App's quit path.
#include "screens/game/RealGameFixture.h"

#include "battle/enemy/EnemyController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"
#include "core/game/GameController.h"
#include "core/rules/Economy.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/SceneLookup.h"
#include "engine/Scene.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/ErrorTextController.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ClaimRewardScreenController.h"
#include "screens/progress/PlayerLevelUpScreenController.h"
#include "screens/progress/PrestigeDoneScreen.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/progress/WelcomeScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::screens::test {

using battle::EnemyController;
using core::Economy;
using core::GameDataController;
using core::NumericalFormatter;
namespace {

using namespace engine;

bool Shown(const std::string& path) { return RealGameTest::Ui(path).activeInHierarchy(); }

std::string Translated(const std::string& term) {
    return engine::LocalizationManager::Instance
        ->TryGetTranslation(term, engine::LocalizationManager::Instance->CurrentLanguage())
        .value_or("");
}

EnemyController& Enemy() { return *Scene::Instance->FindObjectOfType<EnemyController>(true); }

// Every object the game's code looks up by name or path is where the code expects it: a renamed,
// moved or hidden object would otherwise switch its feature off without a word. A first start played
// by the built-in player for a few minutes goes through the tutorial, fights, crates, purchases and
// the screens it opens.
TEST_F(RealGameTest, EveryObjectTheCodeLooksUpIsThereInTheRealScene) {
    core::util::ClearMissingObjects();
    autoplay = true;
    ASSERT_EQ(Run(300.0), 0);
    EXPECT_GT(GameDataController::Instance->persistentData.persistentPlayerData.tutorialState,
              core::data::TutorialState::TapExplanation)
        << "the built-in player got through the tutorial";
    std::string missing;
    for (const std::string& m : core::util::MissingObjects()) missing += "\n  " + m;
    EXPECT_TRUE(core::util::MissingObjects().empty()) << "not found:" << missing;
}

// The leave-fight button is built hidden; the fight shows it, and a tap on it ends the boss fight and
// sends the player back to the first enemy of the wave.
TEST_F(RealGameTest, TheLeaveFightButtonShowsInABossFightAndLeavesIt) {
    core::util::ClearMissingObjects();
    enum { Waiting, Called, Left, Done } stage = Waiting;
    bool leaveShown = false;
    int subLevelAfter = 0;
    ASSERT_EQ(Run(30.0, FinishTutorial,
                  [&](Runtime& runtime, int frame) {
                      switch (stage) {
                      case Waiting:
                          // The first start's daily screens are closed as a player would.
                          if (ScreenOpen()) {
                              if (frame % 30 == 0) Back(runtime);
                          } else if (frame > 60 && Shown("Canvas/MainScreen/CallBossButton")) {
                              Tap(runtime, Ui("Canvas/MainScreen/CallBossButton"));
                              stage = Called;
                          }
                          break;
                      case Called:
                          if (Enemy().IsBoss() && Shown("Canvas/MainScreen/LeaveFightButton")) {
                              leaveShown = true;
                              Tap(runtime, Ui("Canvas/MainScreen/LeaveFightButton"));
                              stage = Left;
                          }
                          break;
                      case Left:
                          if (!Enemy().IsBoss()) {
                              subLevelAfter = GameDataController::Instance->persistentData.enemyData.enemySubLevel;
                              stage = Done;
                          }
                          break;
                      case Done: return true;
                      }
                      return false;
                  }),
              0);
    EXPECT_NE(stage, Waiting) << "the call-boss button was shown and tapped";
    EXPECT_TRUE(leaveShown);
    EXPECT_EQ(stage, Done);
    EXPECT_EQ(subLevelAfter, 1);
    EXPECT_FALSE(Shown("Canvas/MainScreen/LeaveFightButton"));
    EXPECT_TRUE(core::util::MissingObjects().empty());
}

// The back key on the tutorial's first text closes its overlay; it comes back at the same step, and
// its OK button leads on as before. A new player is never left with nothing to do.
TEST_F(RealGameTest, TheBackKeyOnTheFirstTutorialTextIsNoDeadEnd) {
    enum { Opening, Closed, Back_, Done } stage = Opening;
    bool closed = false;
    core::data::TutorialState after = core::data::TutorialState::Welcome1;
    ASSERT_EQ(Run(20.0, {},
                  [&](Runtime& runtime, int) {
                      auto* tutorial = screens::TutorialScreenController::Instance;
                      auto* manager = screens::ScreenManager::Instance;
                      const bool shown = tutorial->gameObject().activeInHierarchy();
                      switch (stage) {
                      case Opening:
                          if (shown && manager->ScreenClosable) {
                              Back(runtime);
                              stage = Closed;
                          }
                          break;
                      case Closed:
                          if (!shown) {
                              closed = true;
                              stage = Back_;
                          }
                          break;
                      case Back_:
                          if (shown && manager->ScreenClosable &&
                              tutorial->OkButton->gameObject().activeInHierarchy()) {
                              Tap(runtime, tutorial->OkButton->gameObject());
                              stage = Done;
                          }
                          break;
                      case Done:
                          after = GameDataController::Instance->persistentData.persistentPlayerData.tutorialState;
                          return after != core::data::TutorialState::Welcome1;
                      }
                      return false;
                  }),
              0);
    EXPECT_TRUE(closed) << "the back key closed the overlay";
    EXPECT_EQ(stage, Done) << "the overlay came back";
    EXPECT_EQ(after, core::data::TutorialState::Welcome2);
}

// Closing the window (the App's quit) while a screen that pays on closing is open pays what its close
// button pays, once, into the saved game.
TEST_F(RealGameTest, QuittingWithAPayingScreenOpenPaysWhatItsCloseButtonPays) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
        double gold = 0.0; // expected gain
        double crystals = 0.0;
    };
    using namespace screens;
    auto current = [](auto* screen) {
        ScreenManager* m = ScreenManager::Instance;
        return screen && m->currentScreen.Get() == screen && m->ScreenClosable;
    };
    auto opener = [] { return ProgressScreenOpener::Instance; };
    std::vector<Case> cases{
        {"welcome back",
         [&] {
             GameDataController::Instance->sessionData.offlineEarnings = 12345.0;
             opener()->ShowWelcomeScreen();
         },
         [&] { return current(Scene::Instance->FindObjectOfType<WelcomeScreenController>(true)); }, 12345.0, 0.0},
        {"daily crystal gift",
         [&] {
             core::data::RewardData gift;
             gift.typeId = core::data::RewardType::Crystal;
             gift.amount = 100;
             opener()->ShowDailyGiftScreen(gift);
         },
         [&] { return current(Scene::Instance->FindObjectOfType<ClaimRewardScreenController>(true)); }, 0.0, 100.0},
        {"level-up", [&] { opener()->ShowPlayerLevelUpScreen(); },
         [&] { return current(Scene::Instance->FindObjectOfType<PlayerLevelUpScreenController>(true)); }, 0.0,
         -1.0 /* the level-up reward, read below */},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        bool opened = false;
        int quiet = 0;
        double gold = 0.0;
        double crystals = 0.0;
        ASSERT_EQ(Run(30.0, FinishTutorial,
                      [&](Runtime& runtime, int frame) {
                          if (!opened) {
                              // The first start's own screens are closed first, as a player would.
                              if (ScreenOpen()) {
                                  quiet = 0;
                                  if (frame % 30 == 0) Back(runtime);
                              } else if (++quiet == 30) {
                                  c.open();
                                  opened = true;
                              }
                              return false;
                          }
                          if (!c.isOpen()) return false;
                          const auto& data = GameDataController::Instance->persistentData;
                          gold = data.playerData.playerGold;
                          crystals = data.inventoryData.playerCrystal;
                          return true; // quit now, with the screen open
                      }),
                  0);
        ASSERT_TRUE(c.isOpen()) << "quit with the screen open";
        if (c.crystals < 0) c.crystals = GameDataController::Instance->staticData.hardCurrencyData.playerLevelUpReward;
        const nlohmann::json saved = SavedGame();
        ASSERT_TRUE(saved.is_object());
        EXPECT_DOUBLE_EQ(saved["playerData"]["playerGold"].get<double>(), gold + c.gold);
        EXPECT_DOUBLE_EQ(saved["inventoryData"]["playerCrystal"].get<double>(), crystals + c.crystals);
        app.reset(); // the scene's end closes the screen: nothing is paid twice
    }
}

// A prestige in the scene as the game builds it shows the prestige-done screen a second later: the
// game controller's hook reaches the screens through the composition point's link.
TEST_F(RealGameTest, APrestigeShowsThePrestigeDoneScreen) {
    bool prestiged = false;
    int quiet = 0;
    int prestigeCount = 0;
    auto doneShown = [] {
        screens::ScreenManager* m = screens::ScreenManager::Instance;
        return m && dynamic_cast<screens::PrestigeDoneScreen*>(m->currentScreen.Get()) != nullptr;
    };
    ASSERT_EQ(Run(30.0, FinishTutorial,
                  [&](Runtime& runtime, int frame) {
                      if (!prestiged) {
                          // The first start's own screens are closed first, as a player would.
                          if (ScreenOpen()) {
                              quiet = 0;
                              if (frame % 30 == 0) Back(runtime);
                          } else if (++quiet == 30) {
                              Scene::Instance->FindObjectOfType<core::GameController>(true)->Prestige();
                              prestigeCount = GameDataController::Instance->Saved().persistentPlayerData.prestigeCount;
                              prestiged = true;
                          }
                          return false;
                      }
                      if (doneShown()) return true;
                      // A screen that came first (the day's reward) is closed; the prestige's waits behind it.
                      if (ScreenOpen() && frame % 30 == 0) Back(runtime);
                      return false;
                  }),
              0);
    ASSERT_TRUE(prestiged);
    EXPECT_EQ(prestigeCount, 1);
    screens::ScreenManager* m = screens::ScreenManager::Instance;
    EXPECT_TRUE(doneShown()) << "the prestige-done screen is the current screen; it is "
                             << (m && m->currentScreen.Get() ? m->currentScreen.Get()->gameObject().name : "none");
}

// The main screen's words follow the player's language and keep their units: the damage label keeps
// "DPS" ("SPS" in German) when its number changes, and the fight buttons are not left in English.
TEST_F(RealGameTest, TheMainScreenSpeaksThePlayersLanguageAndKeepsItsUnits) {
    for (auto [lang, ballistas] : {std::pair{"English", 1}, std::pair{"German", 1}, std::pair{"German", 0}}) {
        SCOPED_TRACE(std::string(lang) + " " + std::to_string(ballistas));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        language = lang;
        std::string dps, callBoss, levelUp;
        ASSERT_EQ(Run(
                      3.0,
                      [ballistas = ballistas](GameDataController& gd) {
                          FinishTutorial(gd);
                          if (ballistas == 0) return;
                          auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
                          weapon->typeId = 6;
                          weapon->slotId = 203;
                          weapon->isCrateOpened = true;
                          gd.persistentData.WeaponList.push_back(weapon);
                      },
                      [&](Runtime&, int frame) {
                          if (frame < 60) return false;
                          dps = Ui("Canvas/MainScreen/WeaponsDpsText").GetComponent<ui::Label>()->text;
                          callBoss =
                              Ui("Canvas/MainScreen/CallBossButton").GetComponentInChildren<ui::Label>(true)->text;
                          levelUp = Ui("Canvas/MainScreen/LevelUpButton").GetComponentInChildren<ui::Label>(true)->text;
                          return true;
                      }),
                  0);
        const std::string number = NumericalFormatter::Format(Economy::Instance->GetTotalWeaponDps());
        EXPECT_EQ(dps, number + (std::string(lang) == "German" ? " SPS" : " DPS"));
        EXPECT_EQ(callBoss, Translated("CallBoss"));
        EXPECT_EQ(levelUp, Translated("LevelUpShort"));
        if (std::string(lang) == "German") {
            EXPECT_NE(callBoss, "BOSS");
            EXPECT_NE(levelUp, "UP!");
        }
        app.reset();
    }
}

// With every merge slot taken the buy button is greyed out; a tap on it says why, as the store does.
TEST_F(RealGameTest, ATapOnTheGreyedBuyButtonOfAFullGridSaysThereIsNoFreeSlot) {
    auto fullGrid = [](GameDataController& gd) {
        FinishTutorial(gd);
        gd.persistentData.playerData.playerGold = 1e9;
        gd.persistentData.WeaponList.clear();
        for (const auto& slot : gd.staticData.mergeSlots) {
            if (slot.level > gd.persistentData.playerData.playerLevel) continue;
            auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
            weapon->typeId = int(gd.persistentData.WeaponList.size() % 2) * 3; // levels 1 and 4: no merges
            weapon->slotId = slot.instanceId;
            weapon->isCrateOpened = true;
            gd.persistentData.WeaponList.push_back(weapon);
        }
    };
    bool tapped = false;
    bool greyed = false;
    std::string said;
    ASSERT_EQ(Run(20.0, fullGrid,
                  [&](Runtime& runtime, int frame) {
                      if (!tapped) {
                          if (ScreenOpen()) {
                              if (frame % 30 == 0) Back(runtime);
                          } else if (frame > 60) {
                              GameObject& buy = Ui("Canvas/MainScreen/BuyWeaponButton");
                              greyed = !buy.GetComponent<ui::Button>()->interactable();
                              Tap(runtime, buy);
                              tapped = true;
                          }
                          return false;
                      }
                      auto* errors = screens::ErrorTextController::Instance;
                      for (auto* label : errors->gameObject().GetComponentsInChildren<ui::Label>())
                          if (!label->text.empty()) said = label->text;
                      return !said.empty();
                  }),
              0);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(said, Translated("ErrorNoSpace"));
    EXPECT_EQ(said.rfind("No free slot", 0), 0u) << said;
}

// A screen's title sits on the flat band of its ribbon; the ribbon's folded ends (34 units on each
// side of the picture) are no place for letters. Long titles, German ones above all ("Die Burg ist
// gefallen!", "Tägliche Belohnungen"), shrink to the band rather than run onto the ends, and stay
// on one line: a second one would hang below the ribbon.
TEST_F(RealGameTest, EveryScreenTitleFitsOnTheBandOfItsRibbon) {
    constexpr float FoldedEnd = 34.0f;
    for (const char* lang : {"English", "German"}) {
        SCOPED_TRACE(lang);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        language = lang;
        int titles = 0;
        std::string overflowing;
        ASSERT_EQ(Run(2.0, FinishTutorial,
                      [&](Runtime&, int frame) {
                          if (frame < 10) return false;
                          for (ui::Image* ribbon : Ui("Canvas").GetComponentsInChildren<ui::Image>(true)) {
                              if (ribbon->gameObject().name != "TitleBg") continue;
                              ui::Label* title = ribbon->gameObject().GetComponentInChildren<ui::Label>(true);
                              if (!title) continue;
                              ++titles;
                              // A hidden screen's title shows its translation once the screen opens.
                              title->text = Translated(TermOf(*title));
                              const float band =
                                  ui::RectTransform::Of(ribbon->gameObject())->rect().width - 2.0f * FoldedEnd;
                              const float width = title->layout().size.x;
                              if (title->layout().lines.size() != 1)
                                  overflowing += "\n  " + title->text + ": on " +
                                                 std::to_string(title->layout().lines.size()) + " lines";
                              else if (width > band)
                                  overflowing += "\n  " + title->text + ": " + std::to_string(int(width)) + " > " +
                                                 std::to_string(int(band));
                          }
                          return true;
                      }),
                  0);
        EXPECT_GT(titles, 10);
        EXPECT_TRUE(overflowing.empty()) << "titles wider than their ribbon's band:" << overflowing;
        app.reset();
    }
}

} // namespace
} // namespace orrivex::screens::test
