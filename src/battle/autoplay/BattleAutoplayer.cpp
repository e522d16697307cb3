/*
 * Plays the battlefield by queueing pointer steps and feeding them to Input, one per Update. While
 * the queue holds steps nothing new is decided; once it is empty and the wait has run out, Decide
 * tries its actions in order of priority, and the first that finds a target queues one tap or
 * drag. Targets come from the live scene and the saved weapon list, and are turned into screen
 * positions before anything is queued. The gestures act through the game's normal input, so a
 * queued gesture is an attempt, not a result.
 */
#include "battle/autoplay/BattleAutoplayer.h"

#include "battle/BattleSupport.h"
#include "battle/crates/CrateController.h"
#include "battle/crates/GiftChestController.h"
#include "battle/enemy/CallBossButtonController.h"
#include "battle/enemy/EnemyController.h"
#include "battle/slots/LevelGenerator.h"
#include "battle/slots/SlotController.h"
#include "battle/weapons/WeaponController.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/util/SceneLookup.h"
#include "engine/Camera.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orrivex::battle {

using core::GameDataController;

using namespace engine;
using core::data::v2::WeaponInstance;

namespace {

// The middle of an object's box, which is where a finger would aim at it.
Vec3 AimPoint(const GameObject& object) {
    if (const auto* box = object.GetComponent<BoxCollider>()) return box->WorldBox().center;
    return object.transform().position();
}

// Whether a ballista can take part in a drag now: its model is alive and out of its crate, its
// slot is not in the middle of a merge, and its collider is enabled. A null entry gives false, so
// callers may pass list items unchecked and use the model of one that passed.
bool Usable(const std::shared_ptr<WeaponInstance>& w) {
    GameObject* model = w ? w->model.Get() : nullptr;
    if (!model || !w->isCrateOpened || model->IsPendingDestroy()) return false;
    const SlotController* slot = model->GetComponentInParent<SlotController>();
    const auto* box = model->GetComponent<BoxCollider>();
    return slot && !slot->IsMerging && box && box->enabled();
}

} // namespace

bool BattleAutoplayer::ScreenPoint(const GameObject& object, Vec2& out) const {
    const Camera* camera = Camera::Main(scene());
    const Screen* screen = Screen::Instance;
    if (!camera || !screen) return false;
    const Vec3 p = camera->WorldToScreenPoint(AimPoint(object));
    // A z of zero or less is behind the camera, where x and y mean nothing. out is written only on
    // success.
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > float(screen->width) || p.y > float(screen->height))
        return false;
    out = Vec2(p.x, p.y);
    return true;
}

bool BattleAutoplayer::ScreenOpen() const {
    // A scene without a blocker counts as having no screen open.
    const GameObject* blocker = objects_.Require(scene(), "Canvas/Blocker");
    return blocker && blocker->activeInHierarchy();
}

// Press and release are separate steps, so they reach Input in different Updates. The counter goes
// up when the tap is queued, not when it is delivered.
void BattleAutoplayer::Tap(Vec2 screen) {
    steps_.push_back({Step::Down, screen});
    steps_.push_back({Step::Up, screen});
    ++taps;
}

void BattleAutoplayer::Drag(Vec2 from, Vec2 to) {
    steps_.push_back({Step::Down, from});
    // A finger is past the drag threshold within its first few pixels; moves that reach it only over
    // a button on the way (the boss buttons between the courtyard and the wall) are no drag.
    steps_.push_back({Step::Move, DragStart(from, to)});
    // The last of these moves already lands on the end point. With dragFrames at 10 the whole drag
    // is 14 steps: the press, the first move, these ten, one more move at the end point and the
    // release.
    for (int i = 1; i <= dragFrames; ++i)
        steps_.push_back({Step::Move, from + (to - from) * (float(i) / float(dragFrames))});
    steps_.push_back({Step::Move, to});
    steps_.push_back({Step::Up, to});
    ++drags;
}

Vec2 BattleAutoplayer::DragStart(Vec2 from, Vec2 to) const {
    const float height = Screen::Instance ? float(Screen::Instance->height) : 960.0f;
    // The factor 1.2 puts the first move a fifth beyond the threshold, so rounding cannot leave it
    // just short.
    const float reach = 1.2f * WeaponController::DragThreshold * height; // viewport distances are in heights
    const Vec2 way = to - from;
    const float length = glm::length(way);
    // A drag shorter than the reach starts halfway instead. This also catches from equal to to,
    // where the division below would be by zero.
    if (length <= reach) return from + way * 0.5f;
    const Vec2 ahead = way / length;
    const ui::EventSystem* events = ui::EventSystem::Instance;
    // Towards the end point, else turning away from it a little at a time.
    for (const float degrees : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
        // Turns the unit vector, which keeps its length, so each candidate lies exactly reach away
        // from the start. For example, (1, 0) turned by 30 degrees is about (0.87, 0.5).
        const float a = glm::radians(degrees);
        const Vec2 dir(ahead.x * std::cos(a) - ahead.y * std::sin(a), ahead.x * std::sin(a) + ahead.y * std::cos(a));
        const Vec2 at = from + dir * reach;
        if (!events || !events->IsPointerOverUi(at)) return at;
    }
    // Every direction is over the interface: go straight ahead all the same.
    return from + ahead * reach;
}

void BattleAutoplayer::Update() {
    Input* input = Input::Instance;
    if (!input) return;
    if (!steps_.empty()) {
        // A copy, because pop_front destroys the element. The pop comes after the check for a free
        // pointer, so a press that has to wait stays at the front and is tried again in the next
        // Update.
        const Step step = steps_.front();
        // A press waits for a free pointer: the other built-in player's press held, or fed this frame,
        // would otherwise take this one's moves and release.
        if (step.kind == Step::Down && (input->GetMouseButton(0) || input->PointerEventPending())) return;
        steps_.pop_front();
        if (step.kind == Step::Down) {
            // The pointer is moved to the spot first, so that the press does not come from where
            // the last gesture ended.
            input->PointerMove(step.position);
            input->PointerDown(step.position);
        } else if (step.kind == Step::Move) {
            input->PointerMove(step.position);
        } else {
            input->PointerUp(step.position);
        }
        // The pause counts from the end of a gesture, not from the decision that started it.
        if (steps_.empty()) wait_ = thinkInterval;
        return;
    }
    wait_ -= GameTime::Instance->deltaTime;
    if (wait_ > 0.0f) return;
    wait_ = thinkInterval;
    // Fetched anew before each decision. The methods below Decide use gd_ without a null check and
    // rely on the test on the next line.
    gd_ = GameDataController::Instance;
    if (!gd_ || !TutorialAtLeast(core::data::TutorialState::MainTutorialFinished) || ScreenOpen()) return;
    Decide();
}

void BattleAutoplayer::Decide() {
    ++decisions_;
    // The order is the priority, and || stops at the first method that queued a gesture, so a
    // decision never queues two. Buying succeeds whenever its button can be pressed, so the enemy
    // is tapped only when there is nothing to buy either.
    if (CallOrLeaveBoss() || OpenCrate() || TapGiftChest() || Merge() || Place() || Buy()) return;
    TapEnemy();
}

bool BattleAutoplayer::OpenCrate() {
    for (CrateController* crate : scene().FindObjectsOfType<CrateController>()) {
        Vec2 at;
        // Skips crates already tapped and those scaled below half size. One that is off the screen
        // is passed over too, so it cannot block the others.
        if (crate->clicked || crate->transform().localScale().x < 0.5f || !ScreenPoint(crate->gameObject(), at))
            continue;
        Tap(at);
        return true;
    }
    return false;
}

bool BattleAutoplayer::TapGiftChest() {
    for (GiftChestController* chest : scene().FindObjectsOfType<GiftChestController>()) {
        Vec2 at;
        if (chest->given || !ScreenPoint(chest->gameObject(), at)) continue;
        Tap(at);
        return true;
    }
    return false;
}

// Looks for the pair of equal ballistas with the highest typeId and drags one onto the other. With
// types 2, 2 and 3 in the courtyard and a 3 on the wall, the courtyard's 3 goes onto the wall's 3,
// and the 2s are left for a later decision.
bool BattleAutoplayer::Merge() {
    const auto& list = gd_->Saved().WeaponList;
    const int types = int(gd_->staticData.weapons.size());
    std::shared_ptr<WeaponInstance> bestFrom, bestTo;
    // Each ballista's state asked once, not once per pair (it walks the object tree).
    std::vector<char> usable(list.size());
    for (size_t i = 0; i < list.size(); ++i) usable[i] = Usable(list[i]);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& a = list[i];
        // The last type has nothing to merge into: with 10 types, typeId 9 is left out.
        if (!usable[i] || a->typeId + 1 >= types) continue;
        for (size_t j = 0; j < list.size(); ++j) {
            const auto& b = list[j];
            if (a == b || !usable[j] || a->typeId != b->typeId) continue;
            // Move the one in the courtyard onto the other, so a merge on the wall stays there.
            if (a->IsOnPlatform() && !b->IsOnPlatform()) continue;
            // Strictly greater, so among pairs of the same type the first one found is kept.
            if (!bestFrom || a->typeId > bestFrom->typeId) {
                bestFrom = a;
                bestTo = b;
            }
        }
    }
    Vec2 from, to;
    if (!bestFrom || !ScreenPoint(*bestFrom->model.Get(), from) || !ScreenPoint(*bestTo->model.Get(), to)) return false;
    Drag(from, to);
    return true;
}

// Takes the strongest usable ballista from the courtyard to a free wall slot, or onto the weakest
// one on the wall. The swap needs a strictly higher typeId: a 5 replaces a 2, but a 2 never
// replaces a 2, or equal ballistas would trade places endlessly.
bool BattleAutoplayer::Place() {
    GameObject* controller = scene().FindWithTag("GameController");
    LevelGenerator* levels = controller ? controller->GetComponent<LevelGenerator>() : nullptr;
    if (!levels) return false;
    std::shared_ptr<WeaponInstance> strongest, weakestOnWall;
    for (const auto& w : gd_->Saved().WeaponList) {
        if (!Usable(w)) continue;
        if (w->IsOnPlatform()) {
            if (!weakestOnWall || w->typeId < weakestOnWall->typeId) weakestOnWall = w;
        } else if (!strongest || w->typeId > strongest->typeId) {
            strongest = w;
        }
    }
    if (!strongest) return false;
    Vec2 from, to;
    if (!ScreenPoint(*strongest->model.Get(), from)) return false;
    if (const core::data::SlotData* free = levels->FindEmptyPlatformSlot()) {
        GameObject* anchor = levels->PlacementOf(free->instanceId);
        // A free slot that cannot be aimed at ends the attempt; the swap below is only for a full
        // wall.
        if (!anchor || !ScreenPoint(*anchor, to)) return false;
        Drag(from, to);
        return true;
    }
    // The wall is full: a stronger ballista from the courtyard takes the weakest one's place.
    if (weakestOnWall && strongest->typeId > weakestOnWall->typeId && ScreenPoint(*weakestOnWall->model.Get(), to)) {
        Drag(from, to);
        return true;
    }
    return false;
}

// Returns true when a tap was queued, which does not yet mean that the button has acted. An
// inactive or non-interactable button gives false, so Decide can go on to its next choice.
bool BattleAutoplayer::ClickButton(const char* path) {
    GameObject* object = objects_.Require(scene(), path);
    if (!object || !object->activeInHierarchy()) return false;
    const auto* button = object->GetComponent<ui::Button>();
    const auto* rect = ui::RectTransform::Of(*object);
    if (!button || !button->interactable() || !rect) return false;
    // The rectangle's centre is used as a screen position as it stands, with no camera projection.
    Tap(rect->WorldRect().center());
    return true;
}

bool BattleAutoplayer::Buy() {
    if (!ClickButton("Canvas/MainScreen/BuyWeaponButton")) return false;
    ++buys;
    return true;
}

bool BattleAutoplayer::CallOrLeaveBoss() {
    // Not on every decision: a boss that is called and left in a loop would never be fought.
    if (decisions_ % 20 != 0) return false;
    GameObject* callBoss = objects_.Require(scene(), "Canvas/MainScreen/CallBossButton");
    if (callBoss && callBoss->activeInHierarchy()) {
        const auto* hint = callBoss->GetComponent<CallBossButtonController>();
        // When the hint favours the fight, the result of the click is final and the check for
        // leaving is skipped.
        if (hint && hint->BossLooksBeatable()) return ClickButton("Canvas/MainScreen/CallBossButton");
    }
    const int castle = gd_->CastleHealth();
    // True at a quarter of the base health or less, without dividing: with a base of 100, from 25
    // down.
    if (castle * 4 <= gd_->staticData.playerData.baseCastleHealth)
        return ClickButton("Canvas/MainScreen/LeaveFightButton");
    return false;
}

void BattleAutoplayer::TapEnemy() {
    const GameObject* enemy = scene().FindWithTag("Enemy");
    // An enemy object alone is not enough; without health left in the session data there is
    // nothing to shoot at.
    if (!enemy || gd_->sessionData.curBossHp <= 0.0) return;
    const GameObject* target = core::util::Require(*enemy, "Collider/Target");
    const Camera* camera = Camera::Main(scene());
    if (!target || !camera) return;
    const Vec3 p = camera->WorldToScreenPoint(target->transform().position());
    const Screen* screen = Screen::Instance;
    // The size bounds the tap. At 540 by 960, x is held to 108..432 and y to 288..720, so a target
    // at (500, 700) is tapped at (432, 720). Unlike ScreenPoint, this pulls a target near or
    // beyond the edge back onto the battlefield instead of giving up.
    const float w = screen ? float(screen->width) : 540.0f;
    const float h = screen ? float(screen->height) : 960.0f;
    // Anywhere on the battlefield shoots; the sky over the road is seldom under a button.
    Tap({std::clamp(p.x, 0.2f * w, 0.8f * w), std::clamp(p.y + 0.08f * h, 0.3f * h, 0.75f * h)});
}

} // namespace orrivex::battle
