/*
 * Runs a pointing hand through two looping coroutines: one pulses it on the spot and fires a
 * ripple, the other slides it along an offset and fades it out. The two show calls that take a
 * HandState act only while handState is Inactive, so the first hint keeps the hand until HideHand
 * resets the state. HideHand is also the reaction to the castle's health running out. Awake has to
 * find the child objects before a show call can have a visible effect, and a part that was not
 * found is skipped on use.
 */
#include "screens/hand/HandController.h"

#include "core/data/GameDataController.h"
#include "core/data/TutorialState.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "core/util/SceneLookup.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::screens {

using battle::HandState;
using core::GameDataController;

using namespace engine;
using core::data::TutorialState;

namespace {

// Falls back to Finished when there is no data controller, so the callers have a step to compare
// in either case.
TutorialState SavedTutorialState() {
    auto* gd = GameDataController::Instance;
    return gd ? gd->CurrentTutorialStep() : TutorialState::Finished;
}

} // namespace

HandController::HandController() { Instance = this; }

HandController::~HandController() {
    // A newer controller may have taken over Instance in its constructor; destroying the older one
    // must not clear it.
    if (Instance == this) Instance = nullptr;
}

void HandController::Awake() {
    if (GameObject* hand = core::util::Require(gameObject(), "Hand")) {
        Transform* h = &hand->transform();
        hand_ = &h->gameObject();
        handRect_ = ui::RectTransform::Of(h->gameObject());
        handImage_ = h->gameObject().GetComponent<ui::Image>();
    }
    if (GameObject* tap = core::util::Require(gameObject(), "TapAnim")) {
        Transform* t = &tap->transform();
        tapAnim_ = &t->gameObject();
        ripple_ = t->gameObject().GetComponent<Animator>();
    }
    if (!interfaceRect.Get()) interfaceRect = ui::RectTransform::Of(gameObject());
    // Starts hidden, which also makes IsAnimating false until the first show call, since it reads
    // the hand's active flag.
    SetHandShown(false);
}

void HandController::Start() {
    core::util::EventManager::AddListener(core::util::EventName::CastleHealthDepleted, listeners_,
                                          [this] { HideHand(); });
}

void HandController::OnDestroy() { listeners_.Release(); }

Vec2 HandController::InterfaceSize() const {
    if (ui::RectTransform* r = interfaceRect.Get()) return r->size();
    // With no interface rectangle a 540 by 960 layout is assumed, so viewport (0.5, 0.5) lands at
    // (270, 480).
    return {540.0f, 960.0f};
}

void HandController::SetHandAlpha(float alpha) {
    if (ui::Image* image = handImage_.Get()) image->color.a = alpha;
}

void HandController::SetHandShown(bool shown) {
    if (GameObject* h = hand_.Get()) h->SetActive(shown);
}

bool HandController::IsAnimating() const {
    GameObject* h = hand_.Get();
    return h && h->activeSelf();
}

Vec2 HandController::GetTargetViewportPosition(const GameObject& target) const {
    Camera* camera = Camera::Main(scene());
    // Without a main camera the target is taken to be at the middle of the view.
    if (!camera) return {0.5f, 0.5f};
    const Vec3 v = camera->WorldToViewportPoint(target.transform().position());
    return {v.x, v.y};
}

void HandController::ShowHandAndTap(GameObject& target, Vec2 offset, HandState state, float interval) {
    if (handState != HandState::Inactive) return;
    // Up to and including the TapExplanation step only TutorialTap may use the hand; a refused
    // call leaves handState untouched.
    if (state != HandState::TutorialTap && int(SavedTutorialState()) <= int(TutorialState::TapExplanation)) return;
    handState = state;
    SetHandAlpha(1.0f);
    // The viewport position is scaled per axis, so (0.5, 0.25) on 540 by 960 gives (270, 240); the
    // offset is added afterwards and is therefore in interface units.
    ShowHandAndTap(GetTargetViewportPosition(target) * InterfaceSize(), offset, interval);
}

// This overload neither checks nor sets handState, so a direct call replaces a tap that is already
// running.
void HandController::ShowHandAndTap(Vec2 position, Vec2 offset, float interval) {
    SetHandShown(true);
    if (ui::RectTransform* r = handRect_.Get()) r->SetAnchoredPosition(position + offset);
    if (GameObject* t = tapAnim_.Get())
        if (auto* r = ui::RectTransform::Of(*t)) r->SetAnchoredPosition(position + offset);
    // The old loop is stopped first, otherwise two loops would write the hand's scale at the same
    // time.
    StopRoutine(tapRoutine_);
    tapRoutine_ = StartRoutine(TapRoutine(interval));
}

// Unlike the tap's offset, this one is in viewport units; MoveRoutine converts it.
void HandController::ShowHandAndMove(Vec2 startViewport, Vec2 offsetViewport, HandState state) {
    if (handState != HandState::Inactive) return;
    if (int(SavedTutorialState()) < int(TutorialState::MainTutorialFinished)) return;
    handState = state;
    SetHandAlpha(1.0f);
    SetHandShown(true);
    // The position has to be set before the routine starts, because MoveRoutine reads its starting
    // point back from the rectangle.
    if (ui::RectTransform* r = handRect_.Get()) r->SetAnchoredPosition(startViewport * InterfaceSize());
    StopRoutine(moveHandRoutine_);
    moveHandRoutine_ = StartRoutine(MoveRoutine(offsetViewport));
}

void HandController::HideHand() {
    handState = HandState::Inactive;
    // The trigger is reset only if the tap loop was running, so that a ripple requested just
    // before hiding is not left pending.
    if (scene().routines().IsRunning(tapRoutine_)) {
        StopRoutine(tapRoutine_);
        if (Animator* a = ripple_.Get()) a->ResetTrigger("Tap");
    }
    StopRoutine(moveHandRoutine_);
    // The tap loop may have been stopped halfway through a shrink, so full size is restored for
    // the next gesture.
    if (GameObject* h = hand_.Get()) h->transform().SetLocalScale(Vec3(1.0f));
    SetHandShown(false);
}

Routine HandController::TapRoutine(float interval) {
    float m = 0.0f;
    while (true) {
        // At 5 per second the press takes 0.2 seconds; the cap at 1 keeps a long frame from
        // shrinking the hand below 0.8.
        m = std::min(m + 5.0f * GameTime::Instance->deltaTime, 1.0f);
        GameObject* h = hand_.Get();
        if (h) h->transform().SetLocalScale(Vec3(1.0f - 0.2f * m, 1.0f - 0.2f * m, 1.0f));
        // While the hand is inactive m stays at 1 and no ripple fires. Otherwise the hand returns
        // to full size, the ripple starts and the loop rests for the interval.
        if (m >= 1.0f && IsAnimating()) {
            if (h) h->transform().SetLocalScale(Vec3(1.0f));
            m = 0.0f;
            if (Animator* a = ripple_.Get()) a->SetTrigger("Tap");
            co_await WaitSeconds(interval);
        }
        co_await NextFrame();
    }
}

Routine HandController::MoveRoutine(Vec2 offsetViewport) {
    const Vec2 offset = offsetViewport * InterfaceSize();
    ui::RectTransform* r = handRect_.Get();
    const Vec2 start = r ? r->anchoredPosition() : Vec2(0.0f);
    while (true) {
        SetHandAlpha(1.0f);
        co_await WaitSeconds(0.2f);
        float m = 0.0f;
        // One pass lasts 1.5 seconds: the first second covers the whole offset, the rest fades the
        // hand in place. At m = 1.25 the alpha is 0.5, at 1.5 it is 0.
        while (m < 1.5f) {
            m = std::min(m + GameTime::Instance->deltaTime, 1.5f);
            if (ui::RectTransform* rect = handRect_.Get())
                rect->SetAnchoredPosition(start + offset * std::min(m, 1.0f));
            if (m > 1.0f) SetHandAlpha(1.0f - 2.0f * (m - 1.0f));
            if (m < 1.5f) co_await NextFrame();
        }
        // The jump back to the start happens at alpha 0, so it is not seen; the next pass makes
        // the hand opaque again.
        if (ui::RectTransform* rect = handRect_.Get()) rect->SetAnchoredPosition(start);
        co_await NextFrame();
    }
}

} // namespace orrivex::screens
