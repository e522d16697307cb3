// The interface's pictures, drawn by code: one function per family. Each returns atlas entries named
// as the game looks them up; a 9-slice picture carries its borders. The look: flat colours with a
// light top and a darker bottom, a dark warm outline, a soft shadow below.
#pragma once

#include "engine/ui/SpriteAtlas.h"
#include "scene/sprites/Painter.h"

#include <string>
#include <vector>

namespace orrivex::scene::sprites {

using Entries = std::vector<engine::ui::SpriteAtlas::Entry>;

// The outline colour every picture shares.
Vec4 InkColour();
// The gold of coins, crowns and hubs: its face and its orange edge.
inline const Vec4 GoldFace = Rgb(255, 200, 61);
inline const Vec4 GoldEdge = Rgb(240, 140, 30);
// Fills a shape with an outline of `outline` pixels around it.
void Outlined(Painter& p, Vec2 min, Vec2 max, const Painter::Distance& distance, const Paint& fill, float outline);

// Buttons ("btnGreen", "btnRed", "btnBrown", "btnBlue", "btnYellow", "btnPurple", "btnGrey"), the
// neutral faces tinted by their users ("ButtonRound", "PanelPill", "Panel", "PanelInner", "BarTrack",
// "BarFill", "Badge", "Ripple", "Tab", "TabSelected", "Shine", "Ribbon", "Blank").
Entries PanelPictures();
// Currencies and rewards: "Gold0".."Gold6", "Crystal0".."Crystal6", "Speed", "LuckySpin".
Entries RewardPictures();
// Icons: "Trophy", "Settings", "Store", "Trash", "Plus", "Hand", "Avatar", "Character", "Boss", "Lock",
// "Check", "Close", "Star", "Level", "Arrow", "Sound", "Music", "Video", "Chest", "Crate", "Sword", and
// "Prestige" and "Tick", light for their users to tint.
Entries IconPictures();
// The lucky wheel of the spin screen: "Wheel", "WheelRim" and "WheelPointer".
Entries WheelPictures();
// Enemy portraits "Enemy1".."Enemy<count>".
Entries EnemyPortraits(int count);
// Ballista pictures "WeaponIcon1".."WeaponIcon<levels>".
Entries WeaponPictures(int levels);
// Flags "lang" + language code name, for the languages the game ships ("English", "German"); any
// other name gets a plain banner in a colour of its own, so a new language never lacks a picture.
Entries FlagPictures(const std::vector<std::string>& languages);

} // namespace orrivex::scene::sprites
