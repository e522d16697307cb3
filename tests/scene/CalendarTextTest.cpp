// The login calendar's reward words read at the calendar's own size in every language the game ships:
// each day's text is laid out whole, no smaller than the other days' texts, and stays on its own day.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"

#include <string>

namespace orrivex::scene::test {

using namespace engine;

namespace {

// The size the calendar's reward texts are drawn at when they have the room.
constexpr float CalendarText = 13.0f;

} // namespace

TEST_F(GameSceneTest, CalendarRewardTextsKeepTheirSizeInEveryLanguage) {
    Build(540, 960);
    screens::ScreenManager* manager = screens::ScreenManager::Instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, "DailyRewardScreen"));
    Seconds(1.0f);
    GameObject* content = Object("Canvas/Screens/DailyRewardScreen/Panel/Scroll/Content");
    ASSERT_NE(content, nullptr);
    for (const std::string& language : i18n->GetAllLanguages()) {
        ASSERT_TRUE(i18n->SetCurrentLanguage(language));
        Frames(2);
        int days = 0;
        for (Transform* day : content->transform().children()) {
            Transform* text = day->Find("RewardText");
            auto* label = text ? text->gameObject().GetComponent<ui::Label>() : nullptr;
            if (!label || label->text.empty()) continue;
            ++days;
            const std::string what = language + ": \"" + label->text + "\" on " + day->gameObject().name;
            const ui::TextLayoutResult& laid = label->layout();
            EXPECT_FALSE(laid.brokeWord || laid.truncated) << what << " is cut";
            EXPECT_GE(label->resolvedFontSize(), CalendarText - 0.01f)
                << what << " is shrunk to " << label->resolvedFontSize();
            // The widest line, centred on its box, inside the day's tile.
            const auto* box = ui::RectTransform::Of(label->gameObject());
            const auto* tile = ui::RectTransform::Of(day->gameObject());
            const float scale = box->WorldRect().width / box->rect().width;
            const float width = laid.size.x * scale;
            const ui::Rect b = box->WorldRect(), t = tile->WorldRect();
            EXPECT_GE(b.center().x - width * 0.5f, t.x - 0.01f) << what << " runs off its day";
            EXPECT_LE(b.center().x + width * 0.5f, t.x + t.width + 0.01f) << what << " runs off its day";
        }
        EXPECT_GE(days, 7) << language;
    }
}

} // namespace orrivex::scene::test
