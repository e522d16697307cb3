// Base of every modal screen: the same pop-in and fade-out animation over the shared dimming blocker,
// and the same close button. A screen is a direct child of the screen manager's object and stays
// inactive while it is not shown; enabling it plays the opening animation.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace orrivex::screens {

class BaseScreenController : public engine::Component {
public:
    // How dark the blocker gets behind this screen (it ends at twice this).
    virtual float BgAlphaCoef() const { return 0.4f; }
    // The tutorial overlay answers true: it never holds the queue of screens back.
    virtual bool IsTutorialOverlay() const { return false; }
    // Called on the tutorial overlay when nothing has been on screen for a while: the overlay comes
    // back if its step still needs it (the back key closes it like any screen).
    virtual void ResumeIfLost() {}

    void OnEnable() override;
    virtual void HideScreen();
    // Bound to the screen's close button.
    void OnCloseButtonClicked();

    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

protected:
    engine::Routine ShowAnimationRoutine();
    engine::Routine HideAnimationRoutine();

private:
    void SetBlockerAlpha(float alpha);
    void SetScale(float v);
    void SetOpacity(float v);
};

} // namespace orrivex::screens
