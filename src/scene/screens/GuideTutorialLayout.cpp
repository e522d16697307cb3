// The tutorial overlay: the dimming layer with its see-through circle, the text box with the OK button
// under it, and the tutorial's own hand.
#include "scene/screens/GuideLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "screens/tutorial/TutorialOverlayImage.h"
#include "screens/tutorial/TutorialScreenController.h"

namespace orrivex::scene::guide {

using namespace engine;
using screens::TutorialScreenController;

void BuildTutorialScreen(Layout& l) {
    ui::RectTransform& rect = ui::RectTransform::Create(l.scene, "TutorialScreen", &l.screens);
    GameObject& root = rect.gameObject();
    root.SetActive(false);
    rect.Stretch();
    root.AddComponent<ui::CanvasGroup>();
    auto& tutorial = root.AddComponent<TutorialScreenController>();
    tutorial.interfaceRect = &rect;

    // Takes every touch outside its hole; an interface target is drawn above it.
    ui::RectTransform& overlayRect = ui::RectTransform::Create(l.scene, "Blocker", &root);
    overlayRect.Stretch();
    auto& overlay = overlayRect.gameObject().AddComponent<screens::TutorialOverlayImage>();
    overlay.color = {0.02f, 0.03f, 0.08f, 0.62f};
    tutorial.maskMaterial = ui::Material::Create(TutorialScreenController::MaskMaterialName);
    overlay.material = tutorial.maskMaterial;
    tutorial.Blocker = &overlay;

    // The text box sits low in the middle, clear of the buttons along the bottom edge and of the
    // battlefield's wall; the damage step lifts it above the castle's health bar.
    ui::Image& box = l.ui.Image(root, "DescriptionContainer", anchor::Centre, {480, 180}, {0, -150}, "Panel",
                                progress::colors::Panel);
    box.raycastTarget = false;
    TextStyle text = progress::Body(22.0f);
    ui::Label& label = l.ui.Label(box.gameObject(), "TutorialText", "", text);
    ui::RectTransform::Of(label.gameObject())->Stretch({22, 16, 22, 16});
    label.bestFit = true;
    label.minSize = 14.0f;
    label.maxSize = 22.0f;
    label.raycastTarget = false;
    tutorial.DescriptionContainer = &box.gameObject();
    tutorial.TutorialText = &label;
    tutorial.DamageTakenTextPosition = {0.0f, 290.0f};

    screens::GameButton& ok =
        l.ui.Button(root, "OkButton", anchor::Centre, {170, 68}, {0, -288}, "btnGreen", progress::colors::Green);
    TermText(l.ui, ok.gameObject(), "Text", "Ok", progress::ButtonLabel(24.0f), anchor::Centre, {150, 56}, {0, 0});
    progress::Bind(ok, tutorial, &TutorialScreenController::OnTutorialCompleted);
    tutorial.OkButton = &ok;
    // From -288 to just under the lifted text box.
    tutorial.DamageTakenOkButtonRaise = 450.0f;

    ui::Image& hand = l.ui.Image(root, "Hand", anchor::BottomLeft, {72, 88}, {0, 0}, "Hand");
    hand.raycastTarget = false;
    // The fingertip is the point the hand shows.
    ui::RectTransform::Of(hand.gameObject())->SetPivot({0.35f, 0.95f});
    hand.gameObject().SetActive(false);
    tutorial.Hand = &hand;
}

} // namespace orrivex::scene::guide
