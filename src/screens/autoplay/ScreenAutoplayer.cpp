#include "screens/autoplay/ScreenAutoplayer.h"

#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/game/GameController.h"
#include "core/util/SceneLookup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/AchievementsButtonController.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/tutorial/TutorialScreenController.h"

#include <functional>

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;
using core::data::TutorialState;

namespace {

TutorialState SavedState() { return TutorialScreenController::State(); }

bool InMainTutorial(TutorialState s) { return int(s) < int(TutorialState::MainTutorialFinished); }

// A step the overlay is up for (the main tutorial and the two short lessons).
bool TutorialStep(TutorialState s) { return s != TutorialState::MainTutorialFinished && s != TutorialState::Finished; }

GameObject* FindActive(GameObject& root, const std::string& name) {
    for (Transform* child : root.transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        if (object.name == name) return &object;
        if (GameObject* found = FindActive(object, name)) return found;
    }
    return nullptr;
}

// The player's level has reached the next prestige's: the character screen offers it.
bool CanPrestige() {
    const GameDataController* gd = GameDataController::Instance;
    if (!gd) return false;
    const int required = CharacterScreenController::RequiredPrestigeLevel(gd->staticData.playerData.prestigeMinLevel,
                                                                          gd->PrestigeCount());
    return gd->PlayerLevel() >= required;
}

Vec2 CentreOf(const ui::RectTransform& rect) {
    const ui::Rect r = rect.WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

} // namespace

std::vector<std::string> ScreenAutoplayer::ButtonsFor(const std::string& screenName) {
    // The free spin first; once it has turned, its claim; never the paid spin.
    if (screenName == "DailySpinScreen") return {"SpinButton", "ClaimButton", "CloseButton"};
    // A prestige whenever the game offers one, as the prestige lesson leads a player to.
    if (screenName == "CharacterScreen") return {"PrestigeButton", "CloseButton"};
    if (screenName == "PrestigeConfirmationScreen") return {"PrestigeButton", "CloseButton"};
    // The free ballista when it is on offer, otherwise out again.
    if (screenName == "WeaponStoreScreen") return {"ClaimButton", "CloseButton"};
    if (screenName == "SettingsScreen") return {"CloseButton"};
    // The rate prompt: later.
    if (screenName == "RateGameScreen") return {"RateLaterButton", "LaterButton", "CloseButton"};
    // Everything else pays out: the plain collect or claim, the revive at the same wave, the free
    // upgrade, then whatever continues.
    return {"ClaimButton",        "CollectButton", "FreeUpgradeButton", "ContinueButton",
            "ContinueGameButton", "OkButton",      "CloseButton"};
}

bool ScreenAutoplayer::ScreenPoint(const GameObject& object, Vec2& out) const {
    if (const auto* rect = ui::RectTransform::Of(object)) {
        out = CentreOf(*rect);
        return true;
    }
    const Camera* camera = Camera::Main(scene());
    const Screen* screen = Screen::Instance;
    if (!camera) return false;
    const Vec3 aim = object.GetComponent<BoxCollider>() ? object.GetComponent<BoxCollider>()->WorldBox().center
                                                        : object.transform().position();
    const Vec3 p = camera->WorldToScreenPoint(aim);
    const float w = screen ? float(screen->width) : 540.0f, h = screen ? float(screen->height) : 960.0f;
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > w || p.y > h) return false;
    out = Vec2(p.x, p.y);
    return true;
}

void ScreenAutoplayer::Tap(Vec2 screen) {
    steps_.push_back({Step::Down, screen});
    steps_.push_back({Step::Up, screen});
    ++taps;
}

void ScreenAutoplayer::Drag(Vec2 from, Vec2 to) {
    steps_.push_back({Step::Down, from});
    for (int i = 1; i <= dragFrames; ++i)
        steps_.push_back({Step::Move, from + (to - from) * (float(i) / float(dragFrames))});
    steps_.push_back({Step::Move, to});
    steps_.push_back({Step::Up, to});
    ++drags;
}

void ScreenAutoplayer::Back() {
    steps_.push_back({Step::BackDown, {}});
    steps_.push_back({Step::BackUp, {}});
    ++backKeys;
}

void ScreenAutoplayer::Update() {
    Input* input = Input::Instance;
    if (!input) return;
    if (!steps_.empty()) {
        const Step step = steps_.front();
        // A press waits for a free pointer: the other built-in player's press held, or fed this frame,
        // would otherwise take this one's moves and release.
        if (step.kind == Step::Down && (input->GetMouseButton(0) || input->PointerEventPending())) return;
        steps_.pop_front();
        switch (step.kind) {
        case Step::Down:
            input->PointerMove(step.position);
            input->PointerDown(step.position);
            break;
        case Step::Move: input->PointerMove(step.position); break;
        case Step::Up: input->PointerUp(step.position); break;
        case Step::BackDown: input->KeyDown(KeyCode::Escape); break;
        case Step::BackUp: input->KeyUp(KeyCode::Escape); break;
        }
        if (steps_.empty()) wait_ = thinkInterval;
        return;
    }
    // Every frame, so that a screen closed and opened again between two decisions counts as new.
    BaseScreenController* current = ScreenManager::Instance ? ScreenManager::Instance->currentScreen.Get() : nullptr;
    if (current != watched_.Get()) {
        watched_ = current;
        watchedFor_ = 0.0f;
        defeatAnswered_ = false;
        pressesOnScreen_.clear();
    }
    const float dt = GameTime::Instance ? GameTime::Instance->deltaTime : 0.0f;
    wait_ -= dt;
    // Time the screen holds the player back (a turning wheel: two spins take longer than the patience
    // below) is no time without a way out.
    if (!ScreenManager::Instance || ScreenManager::Instance->ScreenClosable) watchedFor_ += dt;
    nothingShownFor_ += dt;
    if (wait_ > 0.0f) return;
    wait_ = thinkInterval;
    Decide();
}

void ScreenAutoplayer::Decide() {
    ScreenManager* manager = ScreenManager::Instance;
    if (!manager || !GameDataController::Instance) return;
    if (const int state = int(SavedState()); state != lastState_) {
        lastState_ = state;
        Log::Info("ScreenAutoplayer: tutorial state {} at {:.1f} s", state,
                  GameTime::Instance ? GameTime::Instance->time : 0.0f);
    }
    BaseScreenController* current = manager->currentScreen.Get();
    if (current || (manager->Blocker.Get() && manager->Blocker->activeSelf())) nothingShownFor_ = 0.0f;

    // Nothing answers while a screen opens or the wheel turns.
    if (!manager->ScreenClosable) return;
    if (PlayTutorial()) return;
    if (current && !current->IsTutorialOverlay()) {
        if (watchedFor_ > stuckSeconds) {
            Log::Warning("ScreenAutoplayer: no way out of {}; pressing back", current->gameObject().name);
            watchedFor_ = 0.0f;
            Back();
            return;
        }
        AnswerScreen(*current);
        return;
    }
    if (!current && InMainTutorial(SavedState()) && nothingShownFor_ > tutorialLostSeconds) {
        ResumeLostTutorial();
        return;
    }
    if (!current && !InMainTutorial(SavedState())) TakeOffers();
}

bool ScreenAutoplayer::TakeOffers() {
    // Not in the middle of the battlefield player's gesture.
    if (Input::Instance && Input::Instance->GetMouseButton(0)) return false;
    struct Offer {
        const char* button;
        const char* sign;           // a child shown while the offer stands; empty: the button's being shown
        bool (*stands)() = nullptr; // or a condition of the game the screen behind the button shows
    };
    static const Offer offers[] = {
        {"Canvas/MainScreen/LevelUpButton", ""},
        {"Canvas/MainScreen/SpinButton", "FreeIndicator"},
        {"Canvas/MainScreen/AchievementsButton", "*"}, // its counter's badge, whatever the scene named it
        {"Canvas/MainScreen/WeaponStoreButton", "FreeBg"},
        // The prestige lesson opens the character screen once; later prestiges are the player's own.
        {"Canvas/MainScreen/CharacterButton", "", &CanPrestige},
    };
    const double now = GameTime::Instance ? GameTime::Instance->timeAsDouble : 0.0;
    for (const Offer& offer : offers) {
        // An offer it could not take up in full (a claim scrolled out of reach) waits a while.
        const std::string key = std::string(offer.button) + offer.sign;
        if (auto it = offerTakenAt_.find(key); it != offerTakenAt_.end() && now - it->second < offerCooldown) continue;
        GameObject* object = objects_.Require(scene(), offer.button);
        if (!object || !object->activeInHierarchy()) continue;
        if (offer.stands && !offer.stands()) continue;
        if (*offer.sign) {
            GameObject* sign = nullptr;
            if (std::string_view(offer.sign) == "*") {
                if (auto* counter = object->GetComponent<AchievementsButtonController>()) sign = counter->countBg.Get();
            } else {
                sign = core::util::Require(*object, offer.sign);
            }
            if (!sign || !sign->activeInHierarchy()) continue;
        }
        auto* button = object->GetComponent<ui::Button>();
        Vec2 at;
        if (!button || !button->interactable() || !ScreenPoint(*object, at)) continue;
        Tap(at);
        offerTakenAt_[key] = now;
        ++offersTaken;
        return true;
    }
    return false;
}

bool ScreenAutoplayer::PlayTutorial() {
    TutorialScreenController* tutorial = TutorialScreenController::Instance;
    const TutorialState state = SavedState();
    if (!tutorial || !tutorial->gameObject().activeInHierarchy() || !TutorialStep(state)) return false;
    // A screen opened over the overlay (the store at its purchase step keeps it underneath) is the
    // tutorial's when it holds the target, otherwise it is answered first.
    GameObject* target = TutorialScreenController::TargetObject.Get();
    GameButton* ok = tutorial->OkButton.Get();
    if (ok && ok->gameObject().activeInHierarchy()) {
        Vec2 at;
        if (ScreenPoint(ok->gameObject(), at)) Tap(at);
        return true;
    }
    if (!target || !target->activeInHierarchy()) return false;
    Vec2 from;
    if (!ScreenPoint(*target, from)) return false;
    if (GameObject* destination = tutorial->DragDestination()) {
        Vec2 to;
        if (ScreenPoint(*destination, to)) Drag(from, to);
        return true;
    }
    // The store's row moves while the store opens; wait for its hand.
    if (state == TutorialState::PurchaseFromStore && !tutorial->HandShown()) return true;
    Tap(from);
    return true;
}

bool ScreenAutoplayer::PressButtonNamed(GameObject& root, const std::string& name) {
    GameObject* object = FindActive(root, name);
    if (!object || !object->activeInHierarchy()) return false;
    auto* button = object->GetComponent<ui::Button>();
    if (!button || !button->interactable()) return false;
    Vec2 at;
    if (!ScreenPoint(*object, at)) return false;
    Tap(at);
    return true;
}

bool ScreenAutoplayer::AnswerScreen(BaseScreenController& screen) {
    // Lost twice running at the same wave: three waves back, to grow stronger first. One answer per
    // opening (the screen stays current while it closes).
    if (screen.gameObject().name == "DefeatScreen") {
        if (defeatAnswered_) return true;
        const int wave = GameDataController::Instance->EnemyLevel();
        const bool again = wave == lastDefeatWave_;
        if (PressButtonNamed(screen.gameObject(), again ? "ReviveWithPenaltyButton" : "ClaimButton")) {
            defeatAnswered_ = true;
            lastDefeatWave_ = again ? -1 : wave;
            return true;
        }
    }
    // A button that has not closed the screen after a few presses does not do what it promises (a
    // free ballista with no room for it): the next one in the list is tried.
    for (const std::string& name : ButtonsFor(screen.gameObject().name)) {
        int& presses = pressesOnScreen_[name];
        if (presses >= MaxPressesPerButton) continue;
        if (PressButtonNamed(screen.gameObject(), name)) {
            ++presses;
            return true;
        }
    }
    return false;
}

void ScreenAutoplayer::ResumeLostTutorial() {
    // The step a restart would resume at.
    auto* gd = GameDataController::Instance;
    const core::data::TutorialState state = gd->ResumeTutorial();
    ++tutorialResumes;
    nothingShownFor_ = 0.0f;
    Log::Info("ScreenAutoplayer: the tutorial overlay was gone; showing step {} again", int(state));
    if (TutorialScreenController* tutorial = TutorialScreenController::ShowTutorialScreen()) tutorial->SetTutorial();
}

} // namespace orrivex::screens
