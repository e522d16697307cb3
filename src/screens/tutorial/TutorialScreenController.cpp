/*
 * Leads the player through the tutorial one step at a time. SetTutorial asks GameDataController
 * for the current step and lays out its text, see-through circle, hand and target.
 * OnTutorialCompleted takes back what the step added to its target, completes the step and, for
 * the steps of the main run, starts NextTutorialRoutine, which advances the data and calls
 * SetTutorial again. The step is kept in GameDataController and not here, so the overlay can be
 * closed and shown again. What was added to a target must be cleared while TargetObject still
 * names it, so both methods do that first.
 */
#include "screens/tutorial/TutorialScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SlotData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"
#include "core/game/GameController.h"
#include "core/util/PortLookup.h"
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
#include "engine/i18n/Localize.h"
#include "screens/base/ScreenManager.h"
#include "screens/hand/HandController.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/WeaponStoreItemController.h"
#include "screens/progress/WeaponStoreScreenController.h"
#include "screens/tutorial/TutorialFieldPort.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrivex::screens {

using battle::HandState;
using core::GameController;
using core::GameDataController;

using namespace engine;
using core::data::TutorialState;

namespace {

// Passed as a plain int to GameControllerButton, where a value other than the first two gives the
// character button.
enum MainButton { BuyButton, StoreButton, CharacterButton };

// The tutorial's own hand points from below; on the buy and store buttons it turns to come from the
// side. Offsets of the original layout are given at the reference width and scaled to the interface.
const Vec3 HandRotation{45.0f, 0.0f, 0.0f};
// SetTutorial turns the hand this way after resetting it to HandRotation, so the turn does not
// carry over to the next step.
const Vec3 HandRotationSideways{45.0f, 0.0f, 120.0f};
const Vec2 ButtonHandOffset{100.0f, 100.0f};
// Seconds the hand rests at full size between two taps.
constexpr float TapInterval = 0.5f;
constexpr float EnemyTapInterval = 0.2f;

// Decides whether SetTutorial raises a target above the overlay; battlefield objects are reached
// through the circle instead.
bool IsInterfaceElement(const GameObject& object) { return ui::RectTransform::Of(object) != nullptr; }

} // namespace

TutorialScreenController::TutorialScreenController() { Instance = this; }

TutorialScreenController::~TutorialScreenController() {
    // Only the current holder clears the pointer, so destroying an older controller does not drop
    // a newer one.
    if (Instance == this) Instance = nullptr;
}

// Without game data the tutorial counts as finished, so Update does nothing and SetTutorial only
// resets the overlay.
TutorialState TutorialScreenController::State() {
    const auto* gd = GameDataController::Instance;
    return gd ? gd->CurrentTutorialStep() : TutorialState::Finished;
}

TutorialScreenController* TutorialScreenController::ShowTutorialScreen() {
    ScreenManager* manager = ScreenManager::Instance;
    TutorialScreenController* tutorial =
        manager ? manager->gameObject().GetComponentInChildren<TutorialScreenController>(true) : nullptr;
    if (!tutorial) {
        Log::Warning("ShowTutorialScreen: the scene has no tutorial screen");
        return nullptr;
    }
    manager->ShowScreenInternal(*tutorial);
    return tutorial;
}

void TutorialScreenController::ShowAndAdvanceTutorialScreen() {
    // The manager's current screen is forgotten before the overlay is shown, and the step under
    // way is then completed at once.
    if (ScreenManager* manager = ScreenManager::Instance) manager->currentScreen = nullptr;
    if (TutorialScreenController* tutorial = ShowTutorialScreen()) tutorial->OnTutorialCompleted();
}

void TutorialScreenController::ResumeIfLost() {
    auto* gd = GameDataController::Instance;
    if (!gd || gameObject().activeSelf()) return;
    // The comparison relies on the order of TutorialState's values: steps placed after
    // TapExplanation are not brought back.
    if (int(gd->CurrentTutorialStep()) > int(TutorialState::TapExplanation)) return;
    const TutorialState state = gd->ResumeTutorial();
    Log::Info("Tutorial: its overlay was closed; showing step {} again", int(state));
    if (TutorialScreenController* tutorial = ShowTutorialScreen()) tutorial->SetTutorial();
}

void TutorialScreenController::QueueTutorialScreen() {
    ScreenManager* manager = ScreenManager::Instance;
    if (!manager) return;
    // SetTutorial runs as soon as ShowScreen returns. If the overlay is not active by then,
    // AnimateMask sets the final circle at once and PrepareHand starts no routine.
    if (TutorialScreenController* tutorial = manager->ShowScreen<TutorialScreenController>()) tutorial->SetTutorial();
    else Log::Warning("QueueTutorialScreen: the scene has no tutorial screen");
}

void TutorialScreenController::Awake() {
    if (!interfaceRect.Get()) interfaceRect = ui::RectTransform::Of(gameObject());
    // One material is shared with the overlay image, so the values written here are the ones the
    // overlay carries.
    if (!maskMaterial) maskMaterial = ui::Material::Create(MaskMaterialName);
    if (ui::Image* overlay = Blocker.Get()) overlay->material = maskMaterial;
    ClearMask();
    // The damage step moves the box and the button, so SetTutorial needs these places to put them
    // back.
    if (GameObject* box = DescriptionContainer.Get())
        if (auto* rect = ui::RectTransform::Of(*box)) descriptionHome_ = rect->anchoredPosition();
    if (GameButton* ok = OkButton.Get())
        if (auto* rect = ui::RectTransform::Of(ok->gameObject())) okButtonHome_ = rect->anchoredPosition();
    // Until this is set, SetTutorial leaves the box and the button where they are instead of
    // moving them to places not yet read.
    homesKnown_ = true;
}

void TutorialScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    // The overlay takes the touches itself and lets those in its hole through to the battlefield;
    // the shared blocker behind it must not catch them there.
    if (ui::Image* shared = bg.Get()) {
        sharedBlocker_ = shared;
        // The earlier value is kept so that OnDisable gives back what was there, which may be
        // false.
        sharedBlockerTookTouches_ = shared->raycastTarget;
        shared->raycastTarget = false;
    }
    // Back over another screen: the step's target is raised above the overlay again.
    if (ui::Canvas* raised = addedCanvas_.Get()) raised->overrideSorting = true;
}

void TutorialScreenController::OnDisable() {
    // Another screen took the overlay's place (the daily reward at a start, the wheel): the step's
    // target goes back to its own place in the drawing order, under that screen, instead of being
    // drawn and pressed over its title.
    if (ui::Canvas* raised = addedCanvas_.Get()) raised->overrideSorting = false;
    if (ui::Image* shared = sharedBlocker_.Get()) shared->raycastTarget = sharedBlockerTookTouches_;
    // Forgotten once restored, so a later OnDisable cannot write the old value again.
    sharedBlocker_ = nullptr;
    // Also stops the mask animation, which would otherwise go on writing the radius.
    ClearMask();
    dragDestination_ = nullptr;
}

void TutorialScreenController::Update() {
    if (State() != TutorialState::TapExplanation) return;
    // The press is read from the input and not from a button, so this step ends wherever the
    // player taps.
    if (!Input::Instance || !Input::Instance->GetMouseButtonDown(0)) return;
    OnTutorialCompleted();
    // This step uses the shared hand and not the overlay's own, so it has to be hidden here.
    if (HandController* hand = HandController::Instance) hand->HideHand();
}

// ---- geometry ----

Vec2 TutorialScreenController::InterfaceSize() const {
    // A missing rectangle or one without a size falls back to the size below, so SquareX does not
    // divide by zero.
    if (ui::RectTransform* rect = interfaceRect.Get()) {
        const Vec2 size = rect->size();
        if (size.x > 0.0f && size.y > 0.0f) return size;
    }
    return {540.0f, 960.0f};
}

Camera* TutorialScreenController::MainCamera() const { return Camera::Main(scene()); }

// Gives the target's place as fractions of the screen, whether it is an interface element or a
// battlefield object, so that PairCircle and the hand can treat both alike. Without a camera a
// battlefield object counts as being in the middle, 0.5 by 0.5.
Vec2 TutorialScreenController::ViewportOf(const GameObject& target) const {
    if (auto* rect = ui::RectTransform::Of(target)) {
        // Interface elements live in screen pixels; their centre is what the player sees.
        const Screen& screen = ui::Canvas::CurrentScreen();
        const ui::Rect r = rect->WorldRect();
        return {(r.x + r.width * 0.5f) / float(std::max(1, screen.width)),
                (r.y + r.height * 0.5f) / float(std::max(1, screen.height))};
    }
    Camera* camera = MainCamera();
    if (!camera) return {0.5f, 0.5f};
    const Vec3 v = camera->WorldToViewportPoint(target.transform().position());
    return {v.x, v.y};
}

// Converts a viewport x to units of the interface's height, centred, so that a circle stays round.
// At 540 by 960, x 0 becomes 210 / 960 = 0.21875, x 0.5 stays 0.5 and x 1 becomes 750 / 960 =
// 0.78125. TutorialOverlayImage::InsideHole uses the same formula, and the two must change
// together or touches would miss the visible hole.
float TutorialScreenController::SquareX(float x) const {
    const Vec2 size = InterfaceSize();
    return (x * size.x + (size.y - size.x) * 0.5f) / size.y;
}

// ---- the see-through circle ----

void TutorialScreenController::ClearMask() {
    // Stopped first, or a running animation would open the circle again on its next frame.
    StopRoutine(maskRoutine_);
    if (!maskMaterial) return;
    maskMaterial->SetVector("_Center", Vec4(-100.0f, -100.0f, 0.0f, 0.0f));
    maskMaterial->SetFloat("_Radius", 0.0f);
}

// Closes the circle in on a viewport position. With scaleWithAspect the radius follows the
// interface's width: at half of ReferenceWidth, 0.1 becomes 0.05. Without it the radius is already
// in square units and is used as it is.
void TutorialScreenController::AnimateMask(Vec2 viewportPosition, float radius, bool scaleWithAspect) {
    if (!maskMaterial) return;
    StopRoutine(maskRoutine_);
    const float finalRadius = scaleWithAspect ? InterfaceSize().x * radius / ReferenceWidth : radius;
    maskMaterial->SetVector("_Center", Vec4(SquareX(viewportPosition.x), viewportPosition.y, 0.0f, 0.0f));
    // In units of the screen's height, 2 reaches past a portrait screen from any centre on it, so
    // the circle starts fully open and shrinks.
    maskMaterial->SetFloat("_Radius", 2.0f);
    // An inactive overlay runs no routine, so the circle gets its final size straight away.
    if (isActiveAndEnabled()) maskRoutine_ = StartRoutine(AnimateMaskRoutine(finalRadius));
    else maskMaterial->SetFloat("_Radius", finalRadius);
}

Routine TutorialScreenController::AnimateMaskRoutine(float radius) {
    const double start = GameTime::Instance->timeAsDouble;
    while (true) {
        co_await EndOfFrame();
        const float t = float(GameTime::Instance->timeAsDouble - start);
        if (t >= MaskAnimationSeconds) break;
        // A quarter sine: fast at first, slow at the end. Halfway through, eased is about 0.71, so
        // on the way to 0.1 the radius is 2 - 1.9 * 0.71, about 0.65.
        const float eased = std::sin((t / MaskAnimationSeconds) * std::numbers::pi_v<float> * 0.5f);
        if (maskMaterial) maskMaterial->SetFloat("_Radius", 2.0f + (radius - 2.0f) * eased);
    }
    // The loop breaks before writing the last value, so the exact radius is set here.
    if (maskMaterial) maskMaterial->SetFloat("_Radius", radius);
}

// Frames two places in one circle and gives the way between them, in viewport units, for the hand
// to follow. The centre is midway and the radius is the full distance, so both places lie half a
// radius from the centre. At 540 by 960, points 0.2 apart in x are 0.2 * 540 / 960 = 0.1125 apart
// in square units; the radius is 0.1125 and each point is 0.05625 from the centre.
void TutorialScreenController::PairCircle(GameObject& target, GameObject& slot, Vec2& handOffset) {
    const Vec2 a = ViewportOf(target);
    const Vec2 b = ViewportOf(slot);
    const Vec2 squareA{SquareX(a.x), a.y};
    const Vec2 squareB{SquareX(b.x), b.y};
    AnimateMask((a + b) * 0.5f, glm::length(squareA - squareB), false);
    handOffset = b - a;
}

// ---- the battlefield's pieces ----

GameObject* TutorialScreenController::FindTagged(const std::string& tag) const { return scene().FindWithTag(tag); }

GameObject* TutorialScreenController::GameControllerButton(int which) const {
    GameObject* object = FindTagged("GameController");
    auto* gc = object ? object->GetComponent<GameController>() : nullptr;
    if (!gc) return nullptr;
    ui::Button* button = which == BuyButton     ? gc->BuyWeaponButton.Get()
                         : which == StoreButton ? gc->WeaponStoreButton.Get()
                                                : gc->CharacterButton.Get();
    return button ? &button->gameObject() : nullptr;
}

GameObject* TutorialScreenController::StorePurchaseButton() const {
    ScreenManager* manager = ScreenManager::Instance;
    auto* store = manager ? manager->gameObject().GetComponentInChildren<WeaponStoreScreenController>(true) : nullptr;
    GameObject* row = store ? store->FirstItemForTutorial.Get() : nullptr;
    if (!row) return nullptr;
    // The row's own controller is asked for the button's container first; the fixed path below
    // serves rows without a controller or whose controller has no container set.
    if (auto* item = row->GetComponent<WeaponStoreItemController>())
        if (GameObject* container = item->PurchaseButtonContainer.Get())
            return core::util::Require(*container, "PurchaseButton");
    return core::util::Require(*row, "PurchaseButtonContainer/PurchaseButton");
}

GameObject* TutorialScreenController::FirstWeaponObject() const {
    const auto* gd = GameDataController::Instance;
    if (!gd) return nullptr;
    const auto first = gd->GetFirstWeapon();
    return first ? first->model.Get() : nullptr;
}

void TutorialScreenController::SetSlotTouchable(GameObject* slot, bool touchable) {
    // Callers pass a slot's model unchecked, so a slot without one is skipped here.
    if (!slot) return;
    if (auto* field = core::util::FindPortOnTagged<TutorialFieldPort>("GameController")) {
        field->SetSlotTouchable(*slot, touchable);
        return;
    }
    for (Collider* collider : slot->GetComponents<Collider>()) collider->SetEnabled(touchable);
}

void TutorialScreenController::SetAllSlotsTouchable(bool touchable) {
    auto* gd = GameDataController::Instance;
    if (!gd) return;
    for (auto* slots : {&gd->staticData.mergeSlots, &gd->staticData.platformSlots})
        for (core::data::SlotData& slot : *slots) SetSlotTouchable(slot.model.Get(), touchable);
}

void TutorialScreenController::MarkTarget(GameObject& object, bool target) {
    if (auto* field = core::util::FindPortOnTagged<TutorialFieldPort>("GameController"))
        field->SetTargetOfTutorial(object, target);
}

// ---- the text box and the hand ----

void TutorialScreenController::ShowDescription(const std::string& term) {
    if (ui::Label* label = TutorialText.Get()) {
        Localize::On(*label).SetTerm(term);
        // SetTutorial reads this text at its end to decide whether the box is shown, so an empty
        // term has to leave it empty.
        if (term.empty()) label->text.clear();
    }
    if (!term.empty())
        if (GameButton* ok = OkButton.Get()) ok->gameObject().SetActive(true);
}

bool TutorialScreenController::HandShown() const {
    ui::Image* hand = Hand.Get();
    return hand && hand->gameObject().activeInHierarchy();
}

Vec2 TutorialScreenController::HandPosition() const {
    ui::Image* hand = Hand.Get();
    auto* rect = hand ? ui::RectTransform::Of(hand->gameObject()) : nullptr;
    return rect ? rect->anchoredPosition() : Vec2(0.0f);
}

void TutorialScreenController::PlaceHandAtTarget(Vec2 extra) {
    GameObject* target = TargetObject.Get();
    ui::Image* hand = Hand.Get();
    auto* rect = hand ? ui::RectTransform::Of(hand->gameObject()) : nullptr;
    if (!target || !rect) return;
    // Viewport fractions times the interface's size give the anchored position: 0.5 by 0.25 at 540
    // by 960 is 270 by 240.
    rect->SetAnchoredPosition(ViewportOf(*target) * InterfaceSize() + extra);
}

// Places the hand on the target and starts its motion: a drag along handOffset, or taps on the
// spot when that is zero. A delayed placement is asked for only by the store purchase step, whose
// offset is zero.
void TutorialScreenController::PrepareHand(Vec2 handOffset, bool delayed, TutorialState state) {
    StopRoutine(handRoutine_);
    StopRoutine(handPositionRoutine_);
    if (!isActiveAndEnabled()) return;
    if (delayed) {
        handPositionRoutine_ = StartRoutine(SetHandPositionRoutine());
    } else {
        // Only the two purchase steps shift the hand away from its target's centre.
        const bool buttonStep = state == TutorialState::PurchaseWeapon1 || state == TutorialState::PurchaseWeapon2;
        PlaceHandAtTarget(buttonStep ? ButtonHandOffset * (InterfaceSize().x / ReferenceWidth) : Vec2(0.0f));
    }
    // MoveHandRoutine takes the hand's present position as its starting point, so the hand must be
    // placed before this.
    if (handOffset != Vec2(0.0f)) handRoutine_ = StartRoutine(MoveHandRoutine(handOffset));
    else handRoutine_ = StartRoutine(TapRoutine(TapInterval));
}

Routine TutorialScreenController::SetHandPositionRoutine() {
    // The store's opening animation still moves the row the hand points at.
    co_await WaitFrames{10};
    PlaceHandAtTarget(Vec2(0.0f));
}

Routine TutorialScreenController::TapRoutine(float interval) {
    // A drag stopped midway may have left the hand faded.
    if (ui::Image* hand = Hand.Get()) hand->color.a = 1.0f;
    float m = 0.0f;
    while (true) {
        // At 5 a second the hand shrinks to 0.8 of its size in 0.2 seconds, then springs back and
        // rests for the interval.
        m = std::min(m + 5.0f * GameTime::Instance->deltaTime, 1.0f);
        ui::Image* hand = Hand.Get();
        if (hand) hand->transform().SetLocalScale(Vec3(1.0f - 0.2f * m, 1.0f - 0.2f * m, 1.0f));
        // While the hand is hidden m stays at 1, so the rest starts only once it is shown.
        if (m >= 1.0f && HandShown()) {
            if (hand) hand->transform().SetLocalScale(Vec3(1.0f));
            m = 0.0f;
            co_await WaitSeconds{interval};
        }
        co_await NextFrame();
    }
}

Routine TutorialScreenController::MoveHandRoutine(Vec2 offsetViewport) {
    const Vec2 offset = offsetViewport * InterfaceSize();
    // Read once: each round of the drag begins here and returns here.
    const Vec2 start = HandPosition();
    while (true) {
        if (ui::Image* hand = Hand.Get()) hand->color.a = 1.0f;
        co_await WaitSeconds{0.2f};
        float m = 0.0f;
        // The first second carries the hand along the offset, and the last half second fades it at
        // the far end: at m = 1.25 its alpha is 0.5, at 1.5 it is 0.
        while (m < 1.5f) {
            m = std::min(m + GameTime::Instance->deltaTime, 1.5f);
            ui::Image* hand = Hand.Get();
            if (auto* rect = hand ? ui::RectTransform::Of(hand->gameObject()) : nullptr)
                rect->SetAnchoredPosition(start + offset * std::min(m, 1.0f));
            if (hand && m > 1.0f) hand->color.a = 1.0f - 2.0f * (m - 1.0f);
            // No wait after the last pass, so the hand goes back to the start while it is still
            // fully transparent.
            if (m < 1.5f) co_await NextFrame();
        }
        if (ui::Image* hand = Hand.Get())
            if (auto* rect = ui::RectTransform::Of(hand->gameObject())) rect->SetAnchoredPosition(start);
        co_await NextFrame();
    }
}

// ---- what a step adds to its target ----

void TutorialScreenController::AttachToTargetButton(bool clearOnly) {
    // Listens to the target's button for the step. With clearOnly a press only takes the step's
    // additions away and does not complete the step. Either way the listener ends up removing
    // itself while onClick is still calling it.
    GameObject* target = TargetObject.Get();
    ui::Button* button = target ? target->GetComponentInChildren<ui::Button>(true) : nullptr;
    if (!button) return;
    listenedButton_ = button;
    if (clearOnly) {
        // The callback goes through Instance instead of holding this, so it does nothing once the
        // controller is gone.
        listenerId_ = button->onClick.AddListener([] {
            if (TutorialScreenController* t = Instance) t->ClearTutorialComponentsOfTarget();
        });
    } else {
        listenerId_ = button->onClick.AddListener([] {
            if (TutorialScreenController* t = Instance) t->OnTutorialCompleted();
        });
    }
}

void TutorialScreenController::ClearTutorialComponentsOfTarget() {
    // Takes away exactly what the step added, whatever the step: a drawing-order override left on the
    // castle's health bar after the damage step would draw it over every later screen.
    if (ui::Canvas* canvas = addedCanvas_.Get()) scene().Destroy(*canvas);
    addedCanvas_ = nullptr;
    if (ui::Button* button = listenedButton_.Get()) button->onClick.RemoveListener(listenerId_);
    listenedButton_ = nullptr;
    listenerId_ = 0;
    // The mark is taken off whatever TargetObject names now, so this has to run before a new
    // target is assigned.
    if (GameObject* target = TargetObject.Get()) MarkTarget(*target, false);
}

// ---- the steps ----

void TutorialScreenController::SetTutorial() {
    // The previous step is undone first, and then hand, button, text and circle are reset, so each
    // case below only adds what its step needs.
    ClearTutorialComponentsOfTarget();
    const TutorialState state = State();
    Vec2 handOffset{0.0f};
    bool handShown = false;
    bool delayed = false;
    dragDestination_ = nullptr;
    StopRoutine(handRoutine_);
    StopRoutine(handPositionRoutine_);
    ClearMask();

    ui::Image* hand = Hand.Get();
    if (hand) {
        hand->transform().SetLocalEulerAngles(HandRotation);
        // TapRoutine may have been stopped while the hand was shrunk.
        hand->transform().SetLocalScale(Vec3(1.0f));
        hand->gameObject().SetActive(false);
    }
    if (GameButton* ok = OkButton.Get()) {
        ok->gameObject().SetActive(false);
        if (auto* rect = ui::RectTransform::Of(ok->gameObject()); rect && homesKnown_)
            rect->SetAnchoredPosition(okButtonHome_);
    }
    if (GameObject* box = DescriptionContainer.Get())
        if (auto* rect = ui::RectTransform::Of(*box); rect && homesKnown_) rect->SetAnchoredPosition(descriptionHome_);
    ShowDescription("");

    auto* gd = GameDataController::Instance;
    // Without a target the mask stays cleared, so the overlay has no hole.
    auto circleAtTarget = [&](float radius, bool scaled) {
        if (GameObject* target = TargetObject.Get()) AnimateMask(ViewportOf(*target), radius, scaled);
    };
    // Sets up a drag of the first weapon to a slot: the weapon is marked, the slot is opened to
    // touches, and circle and hand cover the way between them. If either is missing, neither
    // circle nor hand appears.
    auto firstWeaponToSlot = [&](core::data::SlotData* slot) {
        TargetObject = FirstWeaponObject();
        GameObject* target = TargetObject.Get();
        GameObject* destination = slot ? slot->model.Get() : nullptr;
        if (target) MarkTarget(*target, true);
        SetSlotTouchable(destination, true);
        dragDestination_ = destination;
        if (target && destination) {
            PairCircle(*target, *destination, handOffset);
            handShown = true;
        }
    };

    switch (state) {
    case TutorialState::Welcome1:
        ShowDescription("TutorialWelcome1");
        LogScreenEvent("tutorialStep1");
        break;
    case TutorialState::Welcome2:
        ShowDescription("TutorialWelcome2");
        LogScreenEvent("tutorialStep2");
        break;
    case TutorialState::PurchaseWeapon1:
    case TutorialState::PurchaseWeapon2:
        TargetObject = GameControllerButton(BuyButton);
        AttachToTargetButton(false);
        circleAtTarget(0.1f, true);
        handShown = true;
        if (hand) hand->transform().SetLocalEulerAngles(HandRotationSideways);
        LogScreenEvent(state == TutorialState::PurchaseWeapon1 ? "tutorialStep3" : "tutorialStep4");
        break;
    case TutorialState::MergeWeapons1:
        ShowDescription("TutorialMergeWeapons1");
        LogScreenEvent("tutorialStep5");
        break;
    case TutorialState::MergeWeapons2:
        // All slots are closed before the helper opens the destination; the other way round, the
        // destination would be closed too.
        SetAllSlotsTouchable(false);
        firstWeaponToSlot(gd && gd->staticData.mergeSlots.size() > 1 ? &gd->staticData.mergeSlots[1] : nullptr);
        LogScreenEvent("tutorialStep6");
        break;
    case TutorialState::Placement1:
        ShowDescription("TutorialPlacement1");
        // Placement2 relies on this: it opens its platform slot without closing the others itself.
        SetAllSlotsTouchable(false);
        LogScreenEvent("tutorialStep7");
        break;
    case TutorialState::Placement2:
        firstWeaponToSlot(gd && gd->staticData.platformSlots.size() > 1 ? &gd->staticData.platformSlots[1] : nullptr);
        LogScreenEvent("tutorialStep8");
        break;
    case TutorialState::CrateSpawn:
        if (gd) {
            // Ends the closing done for the merge and placement steps, but only up to the player's
            // level: at level 3 a slot of level 4 is left as it was.
            const int playerLevel = gd->PlayerLevel();
            for (auto* slots : {&gd->staticData.mergeSlots, &gd->staticData.platformSlots})
                for (core::data::SlotData& slot : *slots)
                    if (slot.level <= playerLevel) SetSlotTouchable(slot.model.Get(), true);
        }
        TargetObject = FindTagged("Crate");
        if (GameObject* crate = TargetObject.Get()) {
            MarkTarget(*crate, true);
            circleAtTarget(0.1f, false);
            handShown = true;
        }
        LogScreenEvent("tutorialStep9");
        break;
    case TutorialState::StoreButton:
        TargetObject = GameControllerButton(StoreButton);
        // Only clears on a press, since OnTutorialCompleted does not complete this step.
        AttachToTargetButton(true);
        circleAtTarget(0.1f, true);
        handShown = true;
        if (hand) hand->transform().SetLocalEulerAngles(HandRotationSideways);
        LogScreenEvent("tutorialStep10");
        break;
    case TutorialState::PurchaseFromStore:
        TargetObject = StorePurchaseButton();
        ClearMask();
        handShown = true;
        // The hand is placed some frames later, by SetHandPositionRoutine.
        delayed = true;
        LogScreenEvent("tutorialStep11");
        break;
    case TutorialState::TapExplanation: {
        ShowDescription("TutorialTapExplanation");
        GameObject* enemies = EnemyController.Get();
        if (!enemies)
            if (GameObject* object = FindTagged("GameController"))
                if (auto* gc = object->GetComponent<GameController>()) enemies = gc->enemyController.Get();
        // Enemies are switched on before one is looked up. If none is found, the step still shows
        // its text, without circle or hand.
        if (enemies) enemies->SetActive(true);
        TargetObject = FindTagged("Enemy");
        if (GameObject* enemy = TargetObject.Get()) {
            circleAtTarget(0.2f, false);
            if (HandController* shared = HandController::Instance)
                shared->ShowHandAndTap(*enemy, Vec2(0.0f), HandState::TutorialTap, EnemyTapInterval);
        }
        LogScreenEvent("tutorialStep12");
        break;
    }
    case TutorialState::MainTutorialFinished:
    case TutorialState::Finished: break;
    case TutorialState::DamageTaken:
        ShowDescription("TutorialDamageTaken");
        if (GameObject* box = DescriptionContainer.Get())
            if (auto* rect = ui::RectTransform::Of(*box)) rect->SetAnchoredPosition(DamageTakenTextPosition);
        if (GameButton* ok = OkButton.Get())
            if (auto* rect = ui::RectTransform::Of(ok->gameObject()))
                rect->SetAnchoredPosition(okButtonHome_ + Vec2(0.0f, DamageTakenOkButtonRaise));
        TargetObject = FindTagged("CastleHealthBar");
        circleAtTarget(0.1f, false);
        LogScreenEvent("tutorialDamageTaken");
        break;
    case TutorialState::Prestige1: ShowDescription("TutorialPrestige1"); break;
    case TutorialState::Prestige2:
        TargetObject = GameControllerButton(CharacterButton);
        AttachToTargetButton(false);
        circleAtTarget(0.1f, true);
        handShown = true;
        break;
    }

    // An interface target shows and takes touches above the overlay.
    GameObject* target = TargetObject.Get();
    GameObject* ok = OkButton.Get() ? &OkButton->gameObject() : nullptr;
    // After a text step's predecessor was completed, TargetObject may still be the overlay's own
    // button, which is not raised. A target with a canvas of its own is left alone too, so
    // addedCanvas_ names only a canvas added here and clearing cannot destroy another.
    if (target && target != ok && IsInterfaceElement(*target) && !target->GetComponent<ui::Canvas>()) {
        auto& canvas = target->AddComponent<ui::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = ForegroundSortingOrder;
        addedCanvas_ = &canvas;
    }
    if (handShown && target && hand) {
        // Shown before the hand's routines start, because TapRoutine checks that it is visible.
        hand->gameObject().SetActive(true);
        PrepareHand(handOffset, delayed, state);
    }
    if (GameObject* box = DescriptionContainer.Get()) {
        ui::Label* text = TutorialText.Get();
        box->SetActive(text && !text->text.empty());
    }
}

void TutorialScreenController::OnTutorialCompleted() {
    ClearTutorialComponentsOfTarget();
    // Steps that set no target of their own find the overlay's button here.
    TargetObject = OkButton.Get() ? &OkButton->gameObject() : nullptr;
    auto* gd = GameDataController::Instance;
    if (!gd) return;
    // Kept because the choice at the end depends on the step just finished, not on the state that
    // completing it returns.
    const TutorialState before = gd->CurrentTutorialStep();
    // The store step ends when the store opens, not at the overlay's button.
    if (before == TutorialState::StoreButton) return;
    const TutorialState state = gd->CompleteTutorialStep();
    ScreenManager* manager = ScreenManager::Instance;
    // Relies on the order of TutorialState's values: up to PurchaseFromStore the next step follows
    // by itself, while later ones close the overlay or lead to the character screen.
    if (int(state) <= int(TutorialState::PurchaseFromStore)) {
        // The next step comes even when the overlay was hidden meanwhile: the manager runs it then.
        Component* owner = isActiveAndEnabled() ? static_cast<Component*>(this) : manager;
        if (owner) owner->StartRoutine(NextTutorialRoutine());
        return;
    }
    if (!manager) return;
    if (before == TutorialState::Prestige1) {
        if (!manager->ShowScreen<CharacterScreenController>())
            Log::Warning("Tutorial: the scene has no character screen");
    } else {
        manager->HideAllScreens();
    }
}

// Uses no members of the controller, only the shared instances and static methods, so the manager
// can run it in the overlay's place.
Routine TutorialScreenController::NextTutorialRoutine() {
    co_await WaitFrames{2};
    // Looked up again after the wait, since the data may have gone in the meantime.
    auto* gd = GameDataController::Instance;
    if (!gd) co_return;
    const TutorialState state = gd->AdvanceToNextTutorialStep();
    // The chain ends here: no step is laid out for the finished main tutorial or for values after
    // Prestige2.
    if (state == TutorialState::MainTutorialFinished || int(state) > int(TutorialState::Prestige2)) co_return;
    if (TutorialScreenController* tutorial = ShowTutorialScreen()) tutorial->SetTutorial();
}

} // namespace orrivex::screens
