/*
 * Builds the fight's widgets on the main screen and connects them to the enemy, the castle and the
 * camera, all in one pass of Start. The order matters: the castle bar comes first because it needs
 * neither the main screen nor the enemy, then the camera's top bar, and after that everything that
 * depends on the enemy. From then on the enemy drives the display through the widgets and hooks it
 * was given, while button clicks travel back to it. The callbacks hold Ref handles and check them
 * at each call, since the enemy or a stream may be gone by then.
 */
#include "scene/battlefield/BattlefieldInterface.h"
#include "scene/interface/MainInterface.h"
#include "scene/interface/WallFaceLayout.h"
#include "scene/battlefield/CameraFraming.h"

#include "battle/castle/CastleController.h"
#include "battle/effects/FloatingTextController.h"
#include "battle/enemy/CallBossButtonController.h"
#include "battle/enemy/EnemyController.h"
#include "core/util/SceneLookup.h"
#include "engine/Camera.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scene/interface/UiFactory.h"
#include "screens/base/AtlasRepository.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScrollingTextContainer.h"

namespace orrivex::scene {

using battle::CallBossButtonController;
using battle::CastleController;
using battle::EnemyController;
using battle::FightButtonsController;
using battle::FloatingTextController;
using battle::FloatingTextKind;
using battle::TextHorizontalDirection;
using battle::TextVerticalDirection;

using namespace engine;
using ui::Color;

namespace {

// The alpha of 0.72 lets the scene show through; where the track or the avatar frame lies over the
// panel, the two layers add up to a darker tone.
constexpr Color PanelDark{0.13f, 0.11f, 0.10f, 0.72f};
constexpr Color HealthRed{0.86f, 0.22f, 0.20f, 1.0f};
// Channels run from 0 to 1: 0xC8 is 200, giving about 0.78 green, and 0x3D is 61, giving about
// 0.24 blue. The float divisor matters, as integer division would yield 0.
constexpr Color GoldColor{1.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f};
constexpr Color TapYellow{1.0f, 0.93f, 0.35f, 1.0f};

const TextStyle Small{15.0f, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true};
const TextStyle Name{14.0f, true, ui::TextAnchor::MiddleLeft, ui::colors::White, true};

// Null without an atlas repository, so code that reads sprites from the result must check it.
const ui::SpriteAtlas* UiAtlas() {
    const screens::AtlasRepository* atlases = screens::AtlasRepository::Instance;
    return atlases ? atlases->UiAtlas : nullptr;
}

// A stream of floating numbers over the whole interface, placed from its lower-left corner.
screens::ScrollingTextContainer& TextStream(GameObject& hud, const std::string& name, Color color, float size,
                                            TextHorizontalDirection across, TextVerticalDirection upOrDown) {
    UiFactory f(hud.scene(), nullptr);
    ui::RectTransform& area = f.Fill(hud, name);
    auto& stream = area.gameObject().AddComponent<screens::ScrollingTextContainer>();
    // The template outlives this call, so it captures the settings by value; references to the
    // parameters would dangle.
    stream.textTemplate = [color, size, across, upOrDown](Scene& s) -> GameObject& {
        ui::RectTransform& rect = ui::RectTransform::Create(s, "FloatingText");
        rect.SetAnchors(anchor::BottomLeft, anchor::BottomLeft);
        rect.SetSizeDelta({220, 40});
        // Numbers drift across buttons and must not catch the taps meant for them.
        rect.gameObject().AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
        UiFactory factory(s, nullptr);
        ui::Label& label = factory.Label(rect.gameObject(), "Text", "",
                                         TextStyle{size, true, ui::TextAnchor::MiddleCenter, color, true});
        label.raycastTarget = false;
        auto& drift = rect.gameObject().AddComponent<FloatingTextController>();
        drift.HorizontalDirection = across;
        drift.VerticalDirection = upOrDown;
        return rect.gameObject();
    };
    return stream;
}

// Drops the oldest waiting texts until the new one fits. With a limit of 5 and 5 waiting, one
// leaves and the new one makes 5 again. The limit must be at least 1, or the loop would pop from
// an empty queue. A null stream, as from an expired Ref, is ignored.
void AddText(screens::ScrollingTextContainer* stream, const std::string& text) {
    if (!stream) return;
    while (stream->textQueue.size() >= BattlefieldInterfaceBinder::MaxPendingTexts) stream->textQueue.pop_front();
    stream->AddText(text);
}

} // namespace

void BattlefieldInterfaceBinder::Start() {
    Scene& s = scene();
    GameObject* hud = core::util::Require(s, "Canvas/MainScreen");
    GameObject* enemyObject = s.FindWithTag("Enemy");
    // Falls back to a search by name under each root when the tag finds nothing. The loop does not
    // stop at a match, so with several enemies the one under the last root wins.
    if (!enemyObject) {
        for (GameObject* root : s.Roots())
            if (GameObject* e = core::util::Optional(*root, "Enemy")) enemyObject = e;
    }
    EnemyController* enemy = enemyObject ? enemyObject->GetComponent<EnemyController>() : nullptr;

    if (GameObject* bar = s.FindWithTag("CastleHealthBar"))
        if (auto* castle = s.FindObjectOfType<CastleController>(true)) {
            // The fill must be assigned before the update, so that the update already has a bar to
            // work on.
            castle->CastleHealthProgressFill = bar->GetComponent<ui::Image>();
            castle->UpdateCastleHealth(0);
        }
    if (!hud) return;
    // The camera keeps the road's far end below the top bar.
    if (Camera* camera = Camera::Main(s))
        if (auto* framing = camera->GetComponent<CameraFraming>()) {
            // Emptied first, so the list holds only this screen's elements; names that are absent
            // or have no rectangle are skipped.
            framing->TopBar.clear();
            for (const char* name : TopBarElements)
                if (Transform* element = hud->transform().Find(name))
                    if (auto* rect = ui::RectTransform::Of(element->gameObject())) framing->TopBar.emplace_back(rect);
        }
    // Without an enemy there is no panel and no number stream, and the boss buttons get no
    // handlers.
    if (!enemy) return;

    UiFactory f(s, UiAtlas());
    // The enemy's panel, on the courtyard face of the wall under the platform ballistas, so it hides
    // neither them nor the road where the enemy comes.
    ui::Image& panel = f.Image(*hud, "EnemyPanel", anchor::Centre, {330, 76}, {0, 108}, "PanelPill", PanelDark);
    // The panel's parts all refuse raycasts, so a touch on them can reach the battlefield instead
    // of counting as a touch on the interface.
    panel.raycastTarget = false;
    // Without a WallFaceLayout on the main screen the panel simply keeps its fixed offset from the
    // centre.
    if (auto* band = hud->GetComponent<WallFaceLayout>())
        band->Add(*ui::RectTransform::Of(panel.gameObject()), WallTopAtReference);
    GameObject& p = panel.gameObject();
    ui::Image& frame = f.Image(p, "CurAvatar", anchor::Left, {64, 64}, {6, 0}, "ButtonRound", PanelDark);
    frame.raycastTarget = false;
    f.Image(frame.gameObject(), "Avatar", anchor::Centre, {56, 56}, {0, 0}, "Enemy1").raycastTarget = false;
    ui::Label& name = f.Label(p, "EnemyNameText", "", Name, anchor::TopLeft, {170, 22}, {76, -4});
    name.raycastTarget = false;
    ui::Label& wave = f.Label(p, "CurBossLevelText", "", Small, anchor::TopRight, {90, 22}, {-8, -4});
    wave.raycastTarget = false;
    ui::Image& track = f.Image(p, "EnemyHealth", anchor::BottomLeft, {244, 24}, {76, 8}, "BarTrack", PanelDark);
    track.raycastTarget = false;
    // Centred in the 244 by 24 track, the 240 by 20 fill leaves a rim of 2 units on each side.
    ui::Image& fill =
        f.Image(track.gameObject(), "EnemyHealthBar", anchor::Centre, {240, 20}, {0, 0}, "BarFill", HealthRed);
    // A filled image is cut off by its fill amount while its rectangle keeps its size: at 0.5, 120
    // of the 240 units are drawn.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    ui::Label& health = f.Label(track.gameObject(), "EnemyHealthText", "", Small, anchor::Centre, {240, 22}, {0, 0});
    health.raycastTarget = false;
    ui::Label& pack = f.Label(p, "PackProgressText", "", Small, anchor::TopRight, {120, 22}, {-8, -28});
    pack.raycastTarget = false;

    enemy->CurAvatar = &frame.gameObject();
    enemy->EnemyHealthBar = &fill;
    enemy->EnemyHealthText = &health;
    enemy->PackProgressText = &pack;
    // This is the main screen's rectangle, not that of the Canvas object above it.
    enemy->CanvasTransform = ui::RectTransform::Of(*hud);
    Localize& waveText = Localize::On(wave);
    waveText.SetTerm("WaveNum");
    enemy->CurBossLevelText = &waveText;
    // Unlike the wave text, the name gets no term here.
    enemy->EnemyNameText = &Localize::On(name);
    // The panel waits for the enemy, which shows it when it first wakes (while the tutorial holds the
    // enemy back the panel would have no name, health or wave to show).
    if (!enemy->gameObject().activeInHierarchy()) {
        wave.gameObject().SetActive(false);
        track.gameObject().SetActive(false);
        p.SetActive(false);
    }

    auto& gold = TextStream(*hud, "FloatingGoldTextContainer", GoldColor, 26.0f, TextHorizontalDirection::Center,
                            TextVerticalDirection::Up);
    // Gold rises from this fixed point, measured from the lower-left corner; the other two streams
    // ask the enemy for a position instead.
    gold.SpawnPos = {130.0f, 780.0f};
    auto& player = TextStream(*hud, "FloatingPlayerTextContainer", TapYellow, 24.0f, TextHorizontalDirection::Left,
                              TextVerticalDirection::Up);
    auto& weapon = TextStream(*hud, "FloatingWeaponTextContainer", ui::colors::White, 20.0f,
                              TextHorizontalDirection::Right, TextVerticalDirection::Up);
    // The numbers pass behind the currencies and the level as they rise, so those stay readable.
    RaiseTopBar(*hud);
    Ref<screens::ScrollingTextContainer> goldRef = &gold, playerRef = &player, weaponRef = &weapon;
    // Both log callbacks must be set on the binder before Start, which hands them over here.
    enemy->hooks.logWavePassed = logWavePassed;
    enemy->hooks.logWaveFailed = logWaveFailed;
    enemy->hooks.addFloatingText = [goldRef, playerRef, weaponRef](FloatingTextKind kind, const std::string& text) {
        // Any kind other than Gold and Player goes to the weapon stream.
        const Ref<screens::ScrollingTextContainer>& stream = kind == FloatingTextKind::Gold     ? goldRef
                                                             : kind == FloatingTextKind::Player ? playerRef
                                                                                                : weaponRef;
        AddText(stream.Get(), text);
    };
    // With the enemy gone, the streams get an empty position instead of a stale one.
    const Ref<EnemyController> damageFrom = enemy;
    for (auto* stream : {&player, &weapon})
        stream->spawnPosFrom = [damageFrom]() -> std::optional<Vec2> {
            EnemyController* e = damageFrom.Get();
            return e ? e->DamageTextPosition() : std::nullopt;
        };
    // The index counts from 0 but the sprite names from 1, so index 2 shows "Enemy3". Without an
    // atlas the avatar keeps its present sprite.
    enemy->hooks.showPortrait = [](ui::Image& avatar, int index) {
        if (const ui::SpriteAtlas* atlas = UiAtlas())
            avatar.sprite = atlas->GetSprite("Enemy" + std::to_string(index + 1));
    };

    // Both are built hidden and shown by the fight: found whether shown or not.
    GameObject* callBoss = core::util::Require(s, "Canvas/MainScreen/CallBossButton");
    GameObject* leaveFight = core::util::Require(s, "Canvas/MainScreen/LeaveFightButton");
    Ref<EnemyController> enemyRef = enemy;
    if (callBoss) {
        if (auto* button = callBoss->GetComponent<screens::GameButton>())
            button->onClick.AddListener([enemyRef] {
                if (EnemyController* e = enemyRef.Get()) e->OnCallBossClicked();
            });
        // Added even when the object has no GameButton, since it does not depend on the click
        // handler.
        callBoss->AddComponent<CallBossButtonController>();
    }
    if (leaveFight)
        if (auto* button = leaveFight->GetComponent<screens::GameButton>())
            button->onClick.AddListener([enemyRef] {
                if (EnemyController* e = enemyRef.Get()) e->OnLeaveFightClicked();
            });
    // Sits on the binder's object rather than on a button, so hiding the buttons does not switch
    // it off. Either button may be null here.
    auto& buttons = gameObject().AddComponent<FightButtonsController>();
    buttons.CallBossButton = callBoss;
    buttons.LeaveFightButton = leaveFight;
}

} // namespace orrivex::scene
