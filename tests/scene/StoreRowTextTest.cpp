// The ballista store's rows read "Power 10", not "Power10": the value starts a little after the
// translated word, in every language the game ships.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"

namespace orrivex::scene::test {

using namespace engine;

namespace {

void FindAll(GameObject& root, const std::string& name, std::vector<GameObject*>& out) {
    for (Transform* child : root.transform().children()) {
        if (child->gameObject().name == name) out.push_back(&child->gameObject());
        FindAll(child->gameObject(), name, out);
    }
}

} // namespace

TEST_F(GameSceneTest, TheStoreRowsKeepAGapBetweenPowerAndItsValue) {
    Build(540, 960);
    for (const std::string& language : i18n->GetAllLanguages()) {
        ASSERT_TRUE(i18n->SetCurrentLanguage(language));
        ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, "WeaponStoreScreen"));
        Seconds(0.8f);
        auto* open = screens::ScreenManager::Instance->currentScreen.Get();
        ASSERT_NE(open, nullptr);
        GameObject* store = &open->gameObject();
        std::vector<GameObject*> words;
        FindAll(*store, "DpsLabel", words);
        ASSERT_FALSE(words.empty());
        for (GameObject* word : words) {
            GameObject* row = &word->transform().parent()->gameObject();
            std::vector<GameObject*> values;
            FindAll(*row, "DpsText", values);
            ASSERT_EQ(values.size(), 1u);
            auto* label = word->GetComponent<ui::Label>();
            ASSERT_NE(label, nullptr);
            // Both are left-aligned in the row: the word's text ends its width after the word's left edge.
            const float wordEnds = ui::RectTransform::Of(*word)->offsetMin().x + label->preferredWidth();
            const float valueStarts = ui::RectTransform::Of(*values[0])->offsetMin().x;
            EXPECT_GE(valueStarts - wordEnds, 4.0f) << language << ": \"" << label->text << "\" ends at " << wordEnds
                                                    << ", the value starts at " << valueStarts;
        }
        screens::ScreenManager::Instance->HideAllScreens();
        Frames(2);
    }
}

} // namespace orrivex::scene::test
