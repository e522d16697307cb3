// The moments at which the game writes its saved game. Every save names one, so the list below is the
// whole answer to "when does the game save?".
#pragma once

namespace orrivex::core::data {

enum class SaveMoment {
    BoardChanged,  // a ballista bought, moved, swapped, merged or opened, a crate placed, slots unlocked
    WaveChanged,   // the enemy reset (start, resume, prestige), or a boss fight lost or left
    Experience,    // experience gained (a won wave's boss experience too), or a level bought
    RewardClaimed, // a reward credited (daily gift, wheel, welcome back, level-up, achievement)
    SpinTaken,     // a turn of the wheel paid for: the day's free spin, a won spin or crystals
    Prestige,      // the run traded for the prestige bonus
    Lifecycle,     // the game paused, quit or sent to the background
};

} // namespace orrivex::core::data
