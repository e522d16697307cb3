// Every button's words sit inside its face with room to spare, in every language the game ships: on
// the heads-up display and on every screen, each text of a button (and of a tab) is laid out whole,
// at least the smallest readable size, and clear of the face's rounded edge on both sides.
#include "GameSceneFixture.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScreenManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orrivex::scene::test {

using namespace engine;

namespace {

// Canvas units a text keeps from each side of its button's face (the rounded edge and its rim), and
// the smallest text a player reads at 540 units wide.
constexpr float Rim = 12.0f;
constexpr float Smallest = 14.0f;

// The labels of the buttons and tabs shown under `root`, with the face each one sits on.
void ButtonTexts(GameObject& root, std::vector<std::pair<ui::Label*, GameObject*>>& out, GameObject* face = nullptr) {
    // A badge's count on a button's corner is not the button's words.
    if (!root.activeInHierarchy() || root.name == "Badge" || root.name == "FreeIndicator") return;
    if (root.GetComponent<screens::GameButton>() || root.GetComponent<ui::Toggle>()) face = &root;
    if (auto* label = root.GetComponent<ui::Label>(); label && face && !label->text.empty())
        out.emplace_back(label, face);
    for (Transform* child : root.transform().children()) ButtonTexts(child->gameObject(), out, face);
}

void Check(const std::string& language, const std::string& where, GameObject& root) {
    std::vector<std::pair<ui::Label*, GameObject*>> texts;
    ButtonTexts(root, texts);
    for (auto [label, face] : texts) {
        const auto* rect = ui::RectTransform::Of(label->gameObject());
        const auto* faceRect = ui::RectTransform::Of(*face);
        if (!rect || !faceRect) continue;
        const ui::TextLayoutResult& laid = label->layout();
        const float size = label->resolvedFontSize();
        // Where the text's widest line stands, in the face's own units.
        const float scale = faceRect->WorldRect().width / std::max(faceRect->rect().width, 0.01f);
        const ui::Rect box = rect->WorldRect(), f = faceRect->WorldRect();
        const float width = laid.size.x * scale;
        const auto a = label->alignment;
        const bool left =
            a == ui::TextAnchor::UpperLeft || a == ui::TextAnchor::MiddleLeft || a == ui::TextAnchor::LowerLeft;
        const bool right =
            a == ui::TextAnchor::UpperRight || a == ui::TextAnchor::MiddleRight || a == ui::TextAnchor::LowerRight;
        const float from = left ? box.x : right ? box.x + box.width - width : box.center().x - width * 0.5f;
        const float spareLeft = (from - f.x) / scale, spareRight = (f.x + f.width - from - width) / scale;
        const std::string what = language + ", " + where + ": \"" + label->text + "\" on " + face->name;
        EXPECT_FALSE(laid.brokeWord || laid.truncated) << what << " is cut";
        EXPECT_GE(size, Smallest - 0.01f) << what << " is too small to read";
        EXPECT_GE(std::min(spareLeft, spareRight), Rim - 0.01f) << what << " runs into the button's edge";
    }
}

} // namespace

TEST_F(GameSceneTest, ButtonTextsFitTheirButtonsInEveryLanguage) {
    // A castle that holds while the screens are looked at.
    Build(540, 960, [] { core::GameDataController::Instance->persistentData.playerData.castleHealth = 1000000; });
    screens::ScreenManager* manager = screens::ScreenManager::Instance;
    ASSERT_NE(manager, nullptr);
    bool filled = false; // the calendar's days are added once per start
    for (const std::string& language : i18n->GetAllLanguages()) {
        ASSERT_TRUE(i18n->SetCurrentLanguage(language));
        Frames(2);
        GameObject* hud = Object("Canvas/MainScreen");
        ASSERT_NE(hud, nullptr);
        Check(language, "main screen", *hud);
        // The buttons that stand in another's place in turn: leave-fight for call-boss, the level-up
        // button for the avatar.
        for (const char* name : {"LeaveFightButton", "LevelUpButton"}) {
            GameObject* button = Object(std::string("Canvas/MainScreen/") + name);
            ASSERT_NE(button, nullptr) << name;
            const bool was = button->activeSelf();
            button->SetActive(true); // its words are set as it is shown; the game may hide it next frame
            Check(language, "main screen", *button);
            button->SetActive(was);
        }
        for (const char* name : PlayerScreens) {
            Transform* screen = manager->transform().Find(name);
            auto* controller = screen ? screen->gameObject().GetComponent<screens::BaseScreenController>() : nullptr;
            ASSERT_NE(controller, nullptr) << name;
            manager->screenStack.clear(); // what the game queued meanwhile (the rate prompt) waits
            if (filled && std::string(name) == "DailyRewardScreen") manager->screenStack.emplace_back(controller);
            else ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, name));
            // The prestige question shows its buttons after 2 s.
            Seconds(std::string(name) == "PrestigeConfirmationScreen" ? 2.5f : 1.0f);
            ASSERT_EQ(manager->currentScreen.Get(), controller)
                << name << " did not open: "
                << (manager->currentScreen.Get() ? manager->currentScreen->gameObject().name : "none");
            Check(language, name, controller->gameObject());
            manager->HideAllScreens();
            Frames(2);
        }
        filled = true;
    }
}

} // namespace orrivex::scene::test
