/*
 * Moves an object along a spline frame by frame and checks its position, its facing and the
 * announcements at the end of the road. The fixture makes one walker with a follower; a test gives
 * it a road and a speed, calls Restart and then runs frames, counting 60 of them to a second. The
 * last test asks the Spline itself about roads with too few or repeated points.
 */
#include "EngineFixture.h"

#include "engine/SplineFollower.h"

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

// The enemy's road: from the far end (+z) towards the castle wall near z = 0.
std::shared_ptr<Spline> StraightRoad() {
    return std::make_shared<Spline>(std::vector<Vec3>{{0, 0, 40}, {0, 0, 30}, {0, 0, 5}});
}

class SplineFollowerTest : public EngineTest {
protected:
    // Members are initialised in the order they are declared, so the walker must stay above the
    // follower that is added to it.
    GameObject& walker = scene.CreateObject("EnemyModels");
    SplineFollower& follower = walker.AddComponent<SplineFollower>();
};

} // namespace

TEST_F(SplineFollowerTest, ReachesTheEndOfTheRoadInLengthOverSpeedAndRestarts) {
    follower.spline = StraightRoad();
    follower.followSpeed = 5.0f;
    int ends = 0;
    follower.AddEndListener([&] { ++ends; });
    // Puts the walker at the start of the road straight away, without waiting for a frame.
    follower.Restart();
    EXPECT_EQ(walker.transform().position(), Vec3(0, 0, 40));
    EXPECT_NEAR(follower.spline->length(), 35.0f, 1e-3f);

    // The road is 10 + 25 = 35 long, which takes 7 seconds or 420 frames at speed 5. Stopping two
    // frames short and then running four leaves room for rounding on either side of the end.
    Frames(60 * 7 - 2);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(follower.percent(), 1.0f, 0.01f);
    Frames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(follower.AtEnd());
    EXPECT_NEAR(glm::distance(walker.transform().position(), Vec3(0, 0, 5)), 0.0f, 1e-3f);
    // Facing the wall, the way it walked.
    EXPECT_NEAR(walker.transform().forward().z, -1.0f, 1e-4f);
    Frames(60);
    EXPECT_EQ(ends, 1) << "the end is announced once";

    follower.Restart();
    EXPECT_EQ(follower.distance(), 0.0f);
    EXPECT_EQ(walker.transform().position(), Vec3(0, 0, 40));
    // The listener stays registered over a Restart, so the second walk raises the same counter to
    // 2.
    Frames(60 * 7 + 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineFollowerTest, ClearingTheRunningFlagStopsItWhereItIs) {
    follower.spline = StraightRoad();
    follower.followSpeed = 10.0f;
    follower.Restart();
    Frames(60);
    follower.follow = false;
    // One second at speed 10, so about 10 along the road.
    float stoppedAt = follower.distance();
    Frames(60);
    EXPECT_EQ(follower.distance(), stoppedAt);
    EXPECT_NEAR(stoppedAt, 10.0f, 0.01f);
    // Places the walker at once and leaves the follower stopped. Half of 35 is 17.5, so z becomes
    // 22.5.
    follower.SetPercent(0.5f);
    EXPECT_NEAR(walker.transform().position().z, 40.0f - 17.5f, 1e-3f);
    EXPECT_FALSE(follower.follow);
}

TEST_F(SplineFollowerTest, MovesAtAnEvenSpeedOnABendWithUnevenPoints) {
    auto road =
        std::make_shared<Spline>(std::vector<Vec3>{{0, 0, 40}, {1, 0, 39}, {12, 0, 20}, {0, 0, 10}, {0, 0, 9.5f}});
    follower.spline = road;
    follower.followSpeed = 6.0f;
    follower.Restart();
    // The road passes through every control point.
    for (const Vec3& p : road->points())
        EXPECT_LT(glm::distance(road->PositionAtDistance(road->NearestDistance(p)), p), 0.05f);
    Vec3 last = walker.transform().position();
    while (!follower.AtEnd()) {
        Frame();
        Vec3 now = walker.transform().position();
        // The last step is cut short by the end of the road, so it is not measured.
        if (!follower.AtEnd()) {
            // At speed 6 a frame covers 0.1 along the road. The straight distance is slightly less
            // on a bend, which the tolerance allows for.
            EXPECT_NEAR(glm::distance(last, now), 6.0f / 60.0f, 0.003f);
        }
        last = now;
    }
}

TEST_F(SplineFollowerTest, LoopingStartsOverAndAnnouncesEveryLap) {
    follower.spline = std::make_shared<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 3}});
    follower.followSpeed = 3.0f;
    follower.endMode = SplineFollower::EndMode::Loop;
    int laps = 0;
    follower.AddEndListener([&] { ++laps; });
    follower.Restart();
    // The road is 3 long at speed 3, so a lap takes one second. 210 frames make three and a half
    // laps: three announcements and half a lap in progress.
    Frames(60 * 3 + 30);
    EXPECT_EQ(laps, 3);
    EXPECT_NEAR(follower.percent(), 0.5f, 0.02f);
}

TEST(SplineTest, DegenerateRoadsAreSafe) {
    Spline none;
    EXPECT_EQ(none.length(), 0.0f);
    EXPECT_EQ(none.PositionAtPercent(0.5f), Vec3(0));
    Spline one({{1, 2, 3}});
    // A single point has no length, so a distance beyond it still gives that point.
    EXPECT_EQ(one.PositionAtDistance(4.0f), Vec3(1, 2, 3));
    // The doubled first point makes a piece of zero length, where a division by the length would
    // give NaN.
    Spline repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}});
    EXPECT_NEAR(repeated.length(), 2.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(repeated.PositionAtPercent(0.3f).z));
    EXPECT_EQ(repeated.DirectionAtDistance(1.0f), Vec3(0, 0, 1));
}
