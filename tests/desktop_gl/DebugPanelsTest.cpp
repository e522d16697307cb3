// The debug overlay's panel hook: panels draw in the order they came, leave when removed (even while
// the overlay is drawing), and a panel added while drawing waits for the next frame.
#include "desktop/DebugPanels.h"

#include <gtest/gtest.h>

namespace orrivex::desktop::test {
namespace {

TEST(DebugPanelsTest, PanelsDrawInOrderUntilRemoved) {
    DebugPanels panels;
    EXPECT_EQ(DebugPanels::Instance, &panels);
    std::string drawn;
    const int a = panels.Add("A", [&] { drawn += "a"; });
    panels.Add("B", [&] { drawn += "b"; });
    EXPECT_EQ(panels.Add("Empty", nullptr), 0);
    panels.DrawAll();
    panels.Remove(a);
    panels.DrawAll();
    EXPECT_EQ(drawn, "abb");
    EXPECT_EQ(panels.Names(), std::vector<std::string>{"B"});
}

TEST(DebugPanelsTest, ChangesWhileDrawingAreSafe) {
    DebugPanels panels;
    std::string drawn;
    int second = 0;
    bool added = false;
    panels.Add("Adds", [&] {
        drawn += "1";
        if (!added) panels.Add("Late", [&] { drawn += "L"; });
        added = true;
        panels.Remove(second); // the next panel, not yet drawn this frame
    });
    second = panels.Add("Removed", [&] { drawn += "2"; });
    panels.DrawAll();
    EXPECT_EQ(drawn, "1");
    panels.DrawAll();
    EXPECT_EQ(drawn, "11L");
}

TEST(DebugPanelsTest, TheInstanceLeavesWithItsOwner) {
    {
        DebugPanels panels;
        EXPECT_EQ(DebugPanels::Instance, &panels);
    }
    EXPECT_EQ(DebugPanels::Instance, nullptr);
}

} // namespace
} // namespace orrivex::desktop::test
