/*
 * Checks the size and redraw announcements that a drawer inherits from its base class. A minimal
 * drawer is resized or told to repaint while one listener sits on each of its two events, so a
 * notification on the wrong event is caught as well as a missing one. The listeners are locals
 * declared after the drawer and are destroyed before it, so each case disconnects them at its end.
 */
#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "graphics/C2DGraphicsBase.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex;
using GraphicsTest::CRedraws;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace {

/// The smallest concrete drawer; Repaint lets a test announce an area as a drawer would.
class CPlainDrawer : public Graphics::C2DGraphicsBase
{
public:
    void Draw(Graphics::IDrawSurface&, Graphics::ISimple2DRegion const*) override {}
    bool HitTest(Core::C2DPoint const&) override { return false; }
    bool IsTransparent() const override { return false; }

    void Repaint(C2DRectangle const& area) { redrawEvent.Notify(area); }
};

// Counts size notifications, which carry no data.
struct CCounting : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace

TEST(C2DGraphicsBase, StoresSizesWithoutNegativeSidesAndNotifiesOnlyTheSizeChangedEvent)
{
    struct Row
    {
        const char* name;
        C2DSize start;
        C2DSize requested;
        C2DSize stored;
        int sizeNotifications;
    };
    // The start size is set first and then the requested one. A request of {-5, 10} is stored as
    // {0, 10}: a negative side becomes 0 and the other side is kept.
    const Row rows[] = {
        {"negative width on a new drawer", {0, 0}, {-5, 10}, {0, 10}, 1},
        {"the stored size again", {0, 10}, {0, 10}, {0, 10}, 0},
        {"a new drawer's own size", {0, 0}, {0, 0}, {0, 0}, 0},
        {"one side changed", {5, 5}, {7, 5}, {7, 5}, 1},
        {"both sides negative on a sized drawer", {3, 4}, {-1, -2}, {0, 0}, 1},
        // The request, not the clamped result, is compared with the stored size.
        {"negative sides on a 0 by 0 drawer", {0, 0}, {-5, -5}, {0, 0}, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPlainDrawer drawer;
        EXPECT_EQ(0, drawer.GetSize().width);
        EXPECT_EQ(0, drawer.GetSize().height);
        // Set before the listeners are connected, so its own notification is not counted.
        drawer.SetSize(row.start);

        // Listen and resize through the interfaces the holders use, the virtual base included.
        Graphics::I2DGraphics& graphics = drawer;
        Graphics::I2DSize& sized = drawer;
        CCounting sizeChanges;
        CRedraws redraws;
        sized.GetSizeChangedEvent().ConnectRef(sizeChanges);
        graphics.GetRedrawEvent().ConnectRef(redraws);

        sized.SetSize(row.requested);

        EXPECT_EQ(row.stored.width, graphics.GetSize().width);
        EXPECT_EQ(row.stored.height, graphics.GetSize().height);
        EXPECT_EQ(row.sizeNotifications, sizeChanges.count);
        // A new size does not ask for a redraw; whoever resizes a drawer has to see to that.
        EXPECT_EQ(0, redraws.count);
        sized.GetSizeChangedEvent().Disconnect(&sizeChanges);
        graphics.GetRedrawEvent().Disconnect(&redraws);
    }
}

TEST(C2DGraphicsBase, AnnouncesRepaintsOnTheProviderItHandsOut)
{
    CPlainDrawer drawer;
    CRedraws redraws;
    CCounting sizeChanges;
    drawer.GetRedrawEvent().ConnectRef(redraws);
    drawer.GetSizeChangedEvent().ConnectRef(sizeChanges);

    // Four different numbers, so a swapped coordinate or side would show.
    drawer.Repaint(C2DRectangle(1, 2, 3, 4));

    EXPECT_EQ(1, redraws.count);
    EXPECT_EQ(1, redraws.last.x);
    EXPECT_EQ(2, redraws.last.y);
    EXPECT_EQ(3, redraws.last.width);
    EXPECT_EQ(4, redraws.last.height);
    EXPECT_EQ(0, sizeChanges.count);
    drawer.GetRedrawEvent().Disconnect(&redraws);
    drawer.GetSizeChangedEvent().Disconnect(&sizeChanges);
}
