// A disabled game button shows the brown face as it is with grey text; enabled again it is saturated.
#include "GameSceneFixture.h"
#include "core/data/PersistentData.h"

#include "core/data/GameDataController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/GameButton.h"

namespace orrivex::scene::test {

using core::GameDataController;

using namespace engine;

// Takes the buy button through both states in one scene: first with no gold, then after a large
// gold update. In each state it checks interactability, the face's sprite and the colour the face
// is drawn with, and the label colour while disabled. The frames run after each change let the
// button settle before it is examined.
TEST_F(GameSceneTest, DisabledButtonsAreGreyOnTheBrownFaceAndEnabledOnesKeepTheirColour) {
    // No gold: the game disables the buy button.
    Build(540, 960, [] { GameDataController::Instance->persistentData.playerData.playerGold = 0; });
    GameObject* object = Object("Canvas/MainScreen/BuyWeaponButton");
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<screens::GameButton>();
    auto* face = object->GetComponent<ui::Image>();
    ASSERT_TRUE(button && face);
    Frames(12);
    ASSERT_FALSE(button->interactable());
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->name, "btnBrown");
    // Tint and colour multiply, so a white product leaves the sprite's own colours unaltered.
    EXPECT_EQ(face->tint() * face->color, ui::colors::White) << "the brown face is tinted";
    for (ui::Label* label : object->GetComponentsInChildren<ui::Label>(true))
        EXPECT_EQ(label->color, ui::Color(0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f, 1.0f))
            << label->gameObject().name;

    GameDataController::Instance->UpdateGold(1e9);
    Frames(12);
    ASSERT_TRUE(button->interactable());
    EXPECT_EQ(face->sprite->name, "btnGreen");
    const ui::Color shown = face->tint() * face->color;
    // A white or grey result has equal green and red and would fail; green must lead by more than
    // 0.2.
    EXPECT_GT(shown.g, shown.r + 0.2f) << "the enabled face is no longer green";
}

} // namespace orrivex::scene::test
