#include "scene/interface/MainInterface.h"
#include "scene/interface/HandLayerOrder.h"
#include "scene/interface/WallFaceLayout.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "scene/interface/RisingText.h"
#include "scene/interface/UiFactory.h"
#include "screens/base/AtlasRepository.h"
#include "screens/hand/HandController.h"

namespace orrivex::scene {

using namespace engine;
using ui::Color;

namespace {

constexpr Color Gold{1.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f};    // #FFC83D
constexpr Color Crystal{0x7D / 255.0f, 0xEB / 255.0f, 1.0f, 1.0f}; // #7DEBFF
constexpr Color PanelDark{0.13f, 0.11f, 0.10f, 0.72f};
constexpr Color ButtonGreen{0.36f, 0.70f, 0.28f, 1.0f};
constexpr Color ButtonBlue{0.27f, 0.50f, 0.86f, 1.0f};
constexpr Color ButtonPlum{0.55f, 0.36f, 0.75f, 1.0f};
constexpr Color HealthRed{0.86f, 0.22f, 0.20f, 1.0f};

const TextStyle Numbers{24.0f, true, ui::TextAnchor::MiddleLeft, ui::colors::White, true};
const TextStyle Small{15.0f, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true};
const TextStyle ButtonText{20.0f, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true};

// A round side button with an icon.
screens::GameButton& SideButton(UiFactory& f, GameObject& parent, const std::string& name, Vec2 offset,
                                const std::string& icon, Color face) {
    screens::GameButton& b = f.Button(parent, name, anchor::Right, {76, 76}, offset, "ButtonRound", face);
    f.Image(b.gameObject(), "Icon", anchor::Centre, {52, 52}, {0, 0}, icon).raycastTarget = false;
    return b;
}

// A currency counter: a dark pill with the currency's icon and its number.
ui::Label& Counter(UiFactory& f, GameObject& parent, const std::string& name, Vec2 at, Vec2 offset,
                   const std::string& icon, Color tint, const std::string& textName) {
    ui::Image& pill = f.Image(parent, name, at, {176, 50}, offset, "PanelPill", PanelDark);
    f.Image(pill.gameObject(), "Icon", anchor::Left, {46, 46}, {2, 0}, icon, icon.empty() ? tint : ui::colors::White);
    TextStyle style = Numbers;
    style.color = tint;
    ui::Label& label = f.Label(pill.gameObject(), textName, "0", style);
    ui::RectTransform::Of(label.gameObject())->Stretch({54, 0, 8, 0});
    return label;
}

// The pointing hand with its tap ripple: a ring that grows and fades once per "Tap" cue.
void BuildPointingHand(UiFactory& f, GameObject& overlay) {
    ui::RectTransform& layer = f.Fill(overlay, "HandLayer");
    auto& group = layer.gameObject().AddComponent<ui::CanvasGroup>();
    group.blocksRaycasts = false;
    ui::Image& ripple =
        f.Image(layer.gameObject(), "TapAnim", anchor::BottomLeft, {90, 90}, {0, 0}, "Ripple", {1, 1, 1, 0.8f});
    ripple.raycastTarget = false;
    ui::RectTransform::Of(ripple.gameObject())->SetPivot({0.5f, 0.5f});
    auto& animator = ripple.gameObject().AddComponent<Animator>();
    animator.SetController(AnimatorControllerBuilder("TapRipple")
                               .State("Idle", 0.1f, true)
                               .Curve("", CurveProperty::LocalScale, {{0.0f, Vec3(0.0f)}})
                               .State("Ripple", 0.35f)
                               .Curve("", CurveProperty::LocalScale, {{0.0f, Vec3(0.2f)}, {0.35f, Vec3(1.3f)}})
                               .Transition("Idle", "Ripple")
                               .OnTrigger("Tap")
                               .Transition("Ripple", "Ripple")
                               .OnTrigger("Tap")
                               .ToSelf()
                               .Transition("Ripple", "Idle")
                               .ExitTime(1.0f)
                               .Build());
    ui::Image& hand = f.Image(layer.gameObject(), "Hand", anchor::BottomLeft, {72, 88}, {0, 0}, "Hand");
    hand.raycastTarget = false;
    // The fingertip is the point the hand shows.
    ui::RectTransform::Of(hand.gameObject())->SetPivot({0.35f, 0.95f});
    layer.gameObject().AddComponent<screens::HandController>();
}

} // namespace

void RaiseTopBar(GameObject& hud) {
    for (const char* name : TopBarElements)
        if (Transform* element = hud.transform().Find(name)) element->SetAsLastSibling();
}

MainInterface BuildMainInterface(Scene& scene, const InterfaceAtlases& atlases) {
    MainInterface ui;
    UiFactory f(scene, atlases.ui);

    GameObject& events = scene.CreateObject("EventSystem");
    events.AddComponent<ui::EventSystem>();

    GameObject& canvasObject = ui::RectTransform::Create(scene, "Canvas").gameObject();
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.referenceResolution = {540, 960};
    // The whole 540 x 960 layout fits every window: a tall phone gets more height, a wide window more width.
    canvas.scaleMode = ui::Canvas::ScaleMode::Expand;
    auto& atlasRepository = canvasObject.AddComponent<screens::AtlasRepository>();
    atlasRepository.ScreenAtlas = atlases.screen;
    atlasRepository.UiAtlas = atlases.ui;
    ui.canvas = canvasObject;

    // Safe area: clear of the notch and the gesture bar.
    ui::RectTransform& hud = ui::RectTransform::Create(scene, "MainScreen", &canvasObject);
    hud.Stretch({0, 29, 0, 48});
    GameObject& h = hud.gameObject();
    ui.hud = h;

    // Top left and right: the currencies; under the gold, the ballistas' damage per second.
    ui.GoldText = &Counter(f, h, "Gold", anchor::TopLeft, {10, 0}, "Gold0", Gold, "GoldText");
    ui.CrystalText = &Counter(f, h, "Crystals", anchor::TopRight, {-10, 0}, "Crystal0", Crystal, "CrystalText");
    // The "+" is 40 units wide; its target, clear around it, is as big as a thumb.
    ui::Image& plusTarget =
        f.Image(h, "CurrencyStoreButton", anchor::TopRight, {64, 64}, {0, 7}, "", ui::colors::Clear);
    f.Image(plusTarget.gameObject(), "Plus", anchor::Centre, {40, 40}, {0, 0}, "Plus").raycastTarget = false;
    ui.CurrencyStoreButton = &plusTarget.gameObject().AddComponent<screens::GameButton>();
    ui.WeaponsDpsText = &f.Label(h, "WeaponsDpsText", "0 DPS", Small, anchor::TopLeft, {176, 26}, {10, -54});

    // Top centre: the player's avatar with the level, or the level-up button in its place, and the
    // experience bar under it.
    ui.CharacterButton = &f.Button(h, "CharacterButton", anchor::Top, {84, 84}, {0, 4}, "Avatar", ButtonPlum);
    ui.LevelText = &f.Label(ui.CharacterButton->gameObject(), "LevelText", "1",
                            {30.0f, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true});
    ui.LevelUpButton =
        &f.Button(h, "LevelUpButton", anchor::Top, {84, 84}, {0, 4}, "ButtonRound", Gold, "UP!", ButtonText);
    ui.LevelUpButton->gameObject().SetActive(false);
    ui::Image& xpTrack = f.Image(h, "XpBar", anchor::Top, {150, 14}, {0, -84}, "BarTrack", PanelDark);
    ui::Image& xp = f.Image(xpTrack.gameObject(), "XpImage", anchor::Centre, {146, 10}, {0, 0}, "BarFill", Crystal);
    xp.type = ui::Image::Type::Filled;
    xp.fillMethod = ui::Image::FillMethod::Horizontal;
    xp.fillAmount = 0.0f;
    ui.XpImage = &xp;

    // The right edge, under the platform ballistas and the bonus boosts' place: spin, achievements and
    // settings. Call-boss and leave-fight on the wall's face at the left, under the speed panel.
    ui.SpinButton = &SideButton(f, h, "SpinButton", {-8, 50}, "LuckySpin", ButtonBlue);
    ui.AchievementsButton = &SideButton(f, h, "AchievementsButton", {-8, -36}, "Trophy", ButtonBlue);
    ui.AchievementsBadge =
        &f.Image(ui.AchievementsButton->gameObject(), "Badge", anchor::TopRight, {24, 24}, {2, 2}, "Badge", HealthRed);
    ui.AchievementsBadge->gameObject().SetActive(false);
    ui.SettingsButton = &SideButton(f, h, "SettingsButton", {-8, -122}, "Settings", ButtonBlue);
    // Wide enough for the longest translation of their words ("ENDBOSS") clear of the rounded ends.
    ui.CallBossButton =
        &f.Button(h, "CallBossButton", anchor::Left, {136, 56}, {8, -32}, "btnRed", HealthRed, "BOSS", ButtonText);
    ui.LeaveFightButton = &f.Button(h, "LeaveFightButton", anchor::Left, {136, 56}, {8, -32}, "btnBrown",
                                    {0.55f, 0.40f, 0.28f, 1.0f}, "LEAVE", ButtonText);
    ui.LeaveFightButton->gameObject().SetActive(false);
    // The buttons' words in the player's language.
    for (auto [button, term] :
         {std::pair{ui.CallBossButton.Get(), "CallBoss"}, std::pair{ui.LeaveFightButton.Get(), "LeaveFight"},
          std::pair{ui.LevelUpButton.Get(), "LevelUpShort"}})
        if (auto* label = button ? button->gameObject().GetComponentInChildren<ui::Label>(true) : nullptr)
            Localize::On(*label).SetTerm(term);

    // On the wall's face under the enemy's panel: the castle's health and the damage meter.
    ui::Image& healthTrack = f.Image(h, "CastleHealth", anchor::Centre, {240, 16}, {0, 50}, "BarTrack", PanelDark);
    ui::Image& health =
        f.Image(healthTrack.gameObject(), "CastleHealthBar", anchor::Centre, {236, 12}, {0, 0}, "BarFill", HealthRed);
    health.type = ui::Image::Type::Filled;
    health.fillMethod = ui::Image::FillMethod::Horizontal;
    health.gameObject().tag = "CastleHealthBar";
    ui.CastleHealthBar = &health;
    ui.DamageMeterText = &f.Label(h, "DamageMeter", "0", Small, anchor::Centre, {200, 24}, {0, 28});

    // The left edge: the speed-boost panel; the right edge: where bonus boosts slide in.
    // The panel rests on the wall's face at the left, beside the castle's health, with its left 30 units
    // behind the screen's edge (it slides in to x -30).
    ui::Image& speed = f.Image(h, "SpeedBoostPanel", anchor::Left, {180, 64}, {-30, 35}, "PanelPill", PanelDark);
    f.Image(speed.gameObject(), "Icon", anchor::Left, {44, 44}, {36, 0}, "Speed");
    ui.SpeedBoostText =
        &f.Label(speed.gameObject(), "SpeedBoostText", "x2", Small, anchor::TopRight, {92, 30}, {-6, -2});
    ui.SpeedBoostDurationText =
        &f.Label(speed.gameObject(), "SpeedBoostDurationText", "", Small, anchor::BottomRight, {92, 28}, {-6, 2});
    ui.SpeedBoostPanel = &speed.gameObject();
    ui.BonusPanel = &f.Group(h, "BonusPanel", anchor::Right, {96, 240}, {0, 375}).gameObject();

    // The bottom: the buy button in the thumb's place, the trash in its place while dragging, the store
    // beside it.
    ui.BuyWeaponButton = &f.Button(h, "BuyWeaponButton", anchor::Bottom, {200, 100}, {0, 12}, "btnGreen", ButtonGreen);
    GameObject& buy = ui.BuyWeaponButton->gameObject();
    ui.BuyWeaponNameText = &f.Label(buy, "BuyWeaponNameText", "Level 1", Small, anchor::Top, {190, 30}, {0, -8});
    ui::RectTransform& panel = f.Group(buy, "Panel", anchor::Bottom, {180, 48}, {0, 10});
    ui.BuyWeaponGoldIcon = &f.Image(panel.gameObject(), "GoldIcon", anchor::Left, {40, 40}, {6, 0}, "Gold0");
    ui.BuyWeaponGoldIcon->raycastTarget = false;
    ui.BuyWeaponCostText = &f.Label(panel.gameObject(), "BuyWeaponCostText", "0", Numbers);
    ui::RectTransform::Of(ui.BuyWeaponCostText->gameObject())->Stretch({50, 0, 6, 0});
    ui.DeleteWeaponButton =
        &f.Button(h, "TrashButton", anchor::Bottom, {200, 100}, {0, 12}, "btnRed", HealthRed, "", ButtonText);
    f.Image(ui.DeleteWeaponButton->gameObject(), "Icon", anchor::Centre, {60, 60}, {0, 0}, "Trash").raycastTarget =
        false;
    ui.DeleteWeaponButton->gameObject().SetActive(false);
    ui.WeaponStoreButton =
        &f.Button(h, "WeaponStoreButton", anchor::BottomLeft, {92, 92}, {20, 16}, "ButtonRound", ButtonBlue);
    f.Image(ui.WeaponStoreButton->gameObject(), "Icon", anchor::Centre, {60, 60}, {0, 0}, "Store").raycastTarget =
        false;

    // The middle band follows the wall's face as the camera shows it; at 540 x 960 the wall's top edge
    // stands WallTopAtReference units above the display's middle.
    auto& wallFace = h.AddComponent<WallFaceLayout>();
    for (GameObject* element :
         {&ui.SpinButton->gameObject(), &ui.AchievementsButton->gameObject(), &ui.SettingsButton->gameObject(),
          &ui.CallBossButton->gameObject(), &ui.LeaveFightButton->gameObject(), &healthTrack.gameObject(),
          &ui.DamageMeterText->gameObject(), ui.SpeedBoostPanel.Get(), ui.BonusPanel.Get()})
        if (auto* rect = ui::RectTransform::Of(*element)) wallFace.Add(*rect, WallTopAtReference);

    // The modal layer: the blocker behind the open screen, then the screens (children of the manager).
    ui::Image& blocker = f.Image(canvasObject, "Blocker", anchor::Centre, {0, 0}, {0, 0}, "", {0, 0, 0, 0});
    ui::RectTransform::Of(blocker.gameObject())->Stretch();
    blocker.gameObject().SetActive(false);
    ui.Blocker = &blocker.gameObject();
    ui::RectTransform& screens = f.Fill(canvasObject, "Screens");
    auto& manager = screens.gameObject().AddComponent<screens::ScreenManager>();
    manager.Blocker = &blocker.gameObject();
    ui.screens = &manager;

    ui.overlay = &f.Fill(canvasObject, "Overlay").gameObject();
    BuildPointingHand(f, *ui.overlay.Get());
    auto& handOrder = ui.overlay->AddComponent<HandLayerOrder>();
    handOrder.Blocker = &blocker.gameObject();
    handOrder.Screens = &screens.gameObject();
    ui::RectTransform& errors = f.Fill(canvasObject, "ErrorTexts");
    auto& scrolling = errors.gameObject().AddComponent<screens::ScrollingTextContainer>();
    scrolling.SpawnPos = {0, 120};
    scrolling.textTemplate = [](Scene& s) -> GameObject& {
        ui::RectTransform& rect = ui::RectTransform::Create(s, "ErrorText");
        rect.Place(anchor::Centre, {460, 40});
        auto& label = rect.gameObject().AddComponent<ui::Label>();
        label.fontSize = 22;
        label.bold = true;
        label.alignment = ui::TextAnchor::MiddleCenter;
        label.color = {1.0f, 0.42f, 0.36f, 1.0f};
        label.outline.enabled = true;
        label.raycastTarget = false;
        rect.gameObject().AddComponent<RisingText>();
        return rect.gameObject();
    };
    ui.errors = &errors.gameObject().AddComponent<screens::ErrorTextController>();
    return ui;
}

} // namespace orrivex::scene
