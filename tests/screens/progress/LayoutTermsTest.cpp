#include "ProgressScreensFixture.h"
#include "core/data/StaticData.h"

#include "engine/GameObject.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/i18n/Localize.h"
#include "screens/progress/DailyRewardScreenController.h"
#include "screens/progress/DailySpinScreenController.h"

#include <gtest/gtest.h>

#include <set>

namespace orrivex::screens::test {
namespace {

using namespace engine;

// Every term the progression screens show, rows and days included, is translated in every shipped
// language: a missing one would show its bare name to the player.
TEST_F(ProgressScreensTest, EveryTermOnTheScreensIsTranslatedInEveryLanguage) {
    LocalizationManager languages;
    ASSERT_GE(languages.LoadFolder(std::filesystem::path(BRACKENLY_ASSETS_DIR) / "i18n"), 2);
    for (int i = 0; i < 8; ++i) {
        core::data::SpinRewardData r;
        r.typeId = core::data::RewardType(i % 4);
        r.weight = 0.125f;
        gd.staticData.spinRewards.push_back(r);
    }
    // Fill what is made on demand: the store's rows, the calendar's days, the wheel's slices, the
    // achievement rows and the statistics.
    rewards->GiveDailyReward(2);
    for (auto open : {+[](screens::ProgressScreenOpener& o) { o.OnWeaponStoreButtonClicked(); },
                      +[](screens::ProgressScreenOpener& o) { o.OnDailySpinButtonClicked(); },
                      +[](screens::ProgressScreenOpener& o) { o.ShowAchievementsScreen(); },
                      +[](screens::ProgressScreenOpener& o) { o.OnPlayerAvatarClicked(); }}) {
        open(*opener);
        Frames(20);
        manager->HideAllScreens();
        Frame();
    }
    std::set<std::string> terms;
    for (Localize* text : manager->gameObject().GetComponentsInChildren<Localize>(true))
        if (!text->Term().empty()) terms.insert(text->Term());
    for (const char* term : {"ErrorNoSpace", "Coins", "Crystal", "Speed", "DailyRewardLuckySpin", "Free"})
        terms.insert(term);
    ASSERT_GT(terms.size(), 30u);
    for (const std::string& language : languages.GetAllLanguages(false))
        for (const std::string& term : terms)
            EXPECT_TRUE(languages.TryGetTranslation(term, language).has_value()) << language << ": " << term;
}

} // namespace
} // namespace orrivex::screens::test
