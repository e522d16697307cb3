// The tutorial overlay: a dimmed layer with a circular see-through hole over the one thing the player
// is meant to touch, a text box with an OK button, and the tutorial's own pointing hand. Each step is
// the saved tutorial state; SetTutorial lays out the step, OnTutorialCompleted moves on. Gameplay
// finishes some steps itself (a purchase, a merge, a placement, a crate) through
// ShowAndAdvanceTutorialScreen. The overlay never holds the queue of screens back.
#pragma once

#include "core/data/TutorialState.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

#include <memory>
#include <string>

namespace orrivex::engine {
class Camera;
}

namespace orrivex::screens {

class TutorialScreenController : public BaseScreenController {
public:
    static inline TutorialScreenController* Instance = nullptr;

    // The interface width the mask radii that scale with the aspect are given for.
    static constexpr float ReferenceWidth = 1125.0f;
    static constexpr float MaskAnimationSeconds = 0.35f;
    // Drawing order given to an interface target so it shows and takes touches above the overlay.
    static constexpr int ForegroundSortingOrder = 100;
    static constexpr const char* MaskMaterialName = "UiCircleMask";

    // The object the current step is about; the OK button after every advance.
    static inline engine::Ref<engine::GameObject> TargetObject;

    TutorialScreenController();
    ~TutorialScreenController() override;

    // The overlay image (a TutorialOverlayImage, which lets touches in the hole through); its
    // material cuts the hole ("_Center", "_Radius").
    engine::Ref<engine::ui::Image> Blocker;
    std::shared_ptr<engine::ui::Material> maskMaterial;
    // Its size converts viewport coordinates to interface positions (the hand is placed from its
    // lower-left corner). Defaults to the screen's own rectangle.
    engine::Ref<engine::ui::RectTransform> interfaceRect;
    engine::Ref<engine::GameObject> DescriptionContainer;
    engine::Ref<engine::ui::Label> TutorialText;
    engine::Ref<GameButton> OkButton;
    engine::Ref<engine::ui::Image> Hand;
    // The enemies' object, let loose at the tap explanation; defaults to the game controller's.
    engine::Ref<engine::GameObject> EnemyController;
    // Where the damage step puts the text box, and how far it lifts the OK button (interface units).
    engine::Vec2 DamageTakenTextPosition{0.0f, 300.0f};
    float DamageTakenOkButtonRaise = 300.0f;

    float BgAlphaCoef() const override { return 0.2f; }
    bool IsTutorialOverlay() const override { return true; }
    // A main tutorial step whose overlay was closed (the back key, a screen closed over it) shows again
    // at the step a restart would resume at, so that the player can always go on.
    void ResumeIfLost() override;

    // Shows the overlay at once, ahead of any queued screen.
    static TutorialScreenController* ShowTutorialScreen();
    // Shows the overlay at once and finishes the step gameplay has just done.
    static void ShowAndAdvanceTutorialScreen();
    // Queues the overlay (the prestige tutorial at a level-up) set up for the saved step.
    static void QueueTutorialScreen();

    void SetTutorial();
    void OnTutorialCompleted();
    void ClearTutorialComponentsOfTarget();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The saved step (Finished without data).
    static core::data::TutorialState State();
    // What the overlay shows now, for the autoplayer and tests.
    bool HandShown() const;
    engine::Vec2 HandPosition() const;
    // A step that is done by dragging from the target to this slot's object (merge, placement).
    engine::GameObject* DragDestination() const { return dragDestination_.Get(); }

private:
    engine::Vec2 InterfaceSize() const;
    engine::Camera* MainCamera() const;
    // The viewport position (0..1) of a world object through the main camera, or of an interface
    // element from its screen position.
    engine::Vec2 ViewportOf(const engine::GameObject& target) const;
    // x mapped to square-aspect viewport units.
    float SquareX(float x) const;

    void AttachToTargetButton(bool clearOnly);
    void SetAllSlotsTouchable(bool touchable);
    void SetSlotTouchable(engine::GameObject* slot, bool touchable);
    void MarkTarget(engine::GameObject& object, bool target);
    engine::GameObject* FirstWeaponObject() const;
    engine::GameObject* FindTagged(const std::string& tag) const;
    engine::GameObject* GameControllerButton(int which) const;
    engine::GameObject* StorePurchaseButton() const;
    void PairCircle(engine::GameObject& target, engine::GameObject& slot, engine::Vec2& handOffset);
    void ShowDescription(const std::string& term);

    void AnimateMask(engine::Vec2 viewportPosition, float radius, bool scaleWithAspect);
    void ClearMask();
    void PrepareHand(engine::Vec2 handOffset, bool delayed, core::data::TutorialState state);
    void PlaceHandAtTarget(engine::Vec2 extra);

    engine::Routine AnimateMaskRoutine(float radius);
    engine::Routine SetHandPositionRoutine();
    engine::Routine TapRoutine(float interval);
    engine::Routine MoveHandRoutine(engine::Vec2 offsetViewport);
    static engine::Routine NextTutorialRoutine();

    engine::RoutineHandle maskRoutine_;
    engine::RoutineHandle handRoutine_;
    engine::RoutineHandle handPositionRoutine_;
    engine::Ref<engine::GameObject> dragDestination_;
    // What a step added to its target, so the advance takes exactly that away again.
    static inline engine::Ref<engine::ui::Canvas> addedCanvas_;
    static inline engine::Ref<engine::ui::Button> listenedButton_;
    static inline int listenerId_ = 0;
    engine::Ref<engine::ui::Image> sharedBlocker_;
    bool sharedBlockerTookTouches_ = true;
    engine::Vec2 descriptionHome_{0.0f};
    engine::Vec2 okButtonHome_{0.0f};
    bool homesKnown_ = false;
};

} // namespace orrivex::screens
