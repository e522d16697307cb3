// Where the session's gold came from and where it went, counted by UpdateGold for the balance lab's
// samples (and anyone else who wants to see the economy's flows). Never saved: it counts from the
// start of the process.
#pragma once

#include <array>
#include <string_view>

namespace orrivex::core {

enum class GoldFlow : int {
    Enemies,   // ordinary enemies killed
    Bosses,    // bosses killed
    Rewards,   // daily rewards, wheel, gift chests, achievements paid in gold
    Offline,   // offline earnings collected on the welcome-back screen
    Ballistas, // ballistas bought with gold
    Prestige,  // gold given up by a prestige
    Other,
    Count
};

struct GoldLedger {
    static constexpr std::array<std::string_view, size_t(GoldFlow::Count)> Names = {
        "enemies", "bosses", "rewards", "offline", "ballistas", "prestige", "other"};

    // A positive amount is gold gained from the flow, a negative one gold spent on it.
    std::array<double, size_t(GoldFlow::Count)> gained{};
    std::array<double, size_t(GoldFlow::Count)> spent{};

    void Record(GoldFlow flow, double amount) {
        if (amount >= 0) gained[size_t(flow)] += amount;
        else spent[size_t(flow)] -= amount;
    }
};

} // namespace orrivex::core
