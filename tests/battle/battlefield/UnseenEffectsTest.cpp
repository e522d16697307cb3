// A run that shows nothing skips the work that only shows; the game it plays must not notice.
#include "battle/battlefield/BattlefieldFixture.h"

#include "core/data/PersistentDataFile.h"
#include "engine/render/Renderer.h"

#include <string>

namespace orrivex::battle::test {

using namespace engine;

namespace {

// One autoplayed battlefield from a fresh save, on a set date.
class AutoplayRun : public BattlefieldTest {
public:
    AutoplayRun() { rt.clock.Set(DateTime(2027, 1, 5, 10, 0, 0, DateTimeKind::Utc)); }
    void TestBody() override {}
    // The saved game after `minutes` of autoplay in frames of 1/60 s.
    std::string SaveAfter(int minutes) {
        Build({}, true);
        rt.RunFrames(minutes * 60 * 60, Dt);
        return core::data::v2::PersistentDataFile::ToText(gd().persistentData);
    }
};

} // namespace

TEST(AutoplayUnseen, PlaysTheSameGameAsWithEverythingShown) {
    std::string shown;
    {
        AutoplayRun run;
        shown = run.SaveAfter(4);
    }
    std::string unseen;
    {
        Renderer::visualsShown = false;
        AutoplayRun run;
        unseen = run.SaveAfter(4);
        Renderer::visualsShown = true;
    }
    ASSERT_GT(shown.size(), 1000u);
    EXPECT_EQ(unseen, shown);
}

} // namespace orrivex::battle::test
