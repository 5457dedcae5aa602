#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LightWidgetsSupport.h"
#include "gui/CCoverIndex.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace LightWidgetsTest;

namespace {

// Covers filed under ranks 1 to n, in the order given, each a widget of its own.
struct Covers
{
    explicit Covers(std::vector<C2DRectangle> const& list) : rectangles(list)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            widgets.push_back(std::make_unique<FillWidget>(list[i]));
            index.Set(i + 1, widgets.back()->widget, list[i]);
        }
    }
    ~Covers()
    {
        for (auto& w : widgets)
            delete w->widget;
    }
    /// The widgets a walk visits, in order.
    std::vector<ILightWidget*> Walk(unsigned long long above, C2DRectangle const& r)
    {
        std::vector<ILightWidget*> seen;
        index.Walk(above, r, [&seen](ILightWidget& w) {
            seen.push_back(&w);
            return true;
        });
        return seen;
    }
    /// What the plain walk over the covers above visits: each one meeting the rectangle.
    std::vector<ILightWidget*> Plain(unsigned long long above, C2DRectangle const& r) const
    {
        std::vector<ILightWidget*> seen;
        for (std::size_t i = above; i < rectangles.size(); ++i)
            if (CCoverIndex::Meet(rectangles[i], r))
                seen.push_back(widgets[i]->widget);
        return seen;
    }

    std::vector<C2DRectangle> rectangles;
    std::vector<std::unique_ptr<FillWidget>> widgets;
    CCoverIndex index;
};

std::vector<C2DRectangle> Medium(int n)
{
    std::vector<C2DRectangle> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(i % 40 * 16, i / 40 % 40 * 16, 64, 64);
    return list;
}

std::vector<C2DRectangle> Tiny(int n)
{
    std::vector<C2DRectangle> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(i % 100 * 6, i / 100 * 6, 4, 4);
    return list;
}

// Strips 3,000 pixels wide, 600 apart.
std::vector<C2DRectangle> Wide(int n)
{
    std::vector<C2DRectangle> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(-1000, i * 600, 3000, 20);
    return list;
}

std::vector<C2DRectangle> Mixed(int n)
{
    std::vector<C2DRectangle> list;
    int const far = std::numeric_limits<int>::min() / 2;
    for (int i = 0; i < n; ++i)
    {
        switch (i % 4)
        {
        case 0: list.emplace_back(i % 37 * 16, i % 29 * 16, 64, 64); break;
        case 1: list.emplace_back(i % 97 * 6, i % 89 * 6, 4, 4); break;
        case 2: list.emplace_back(-500, i * 40, 2000, 10); break;
        default:
            if (i % 200 == 3)
                list.emplace_back(far, far, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
            else
                list.emplace_back(i % 13 * 50, i % 11 * 50, 200, 120);
        }
    }
    return list;
}

// The plain walk looks at every cover above; the index may look up fewer cells than that
// and look at no more entries, or walk plainly.
TEST(CCoverIndex, AWalkVisitsWhatThePlainWalkDoesAndNeverCostsMoreWhateverTheShape)
{
    struct Row
    {
        char const* name;
        std::function<std::vector<C2DRectangle>(int)> shape;
        bool pays; // the walks of many covers cost much less than the plain ones
    } const rows[] = {
        {"many medium opaque siblings", Medium, true},
        {"many tiny siblings", Tiny, true},
        {"few wide covers", Wide, false},
        {"mixed", Mixed, false},
    };
    for (Row const& row : rows)
        for (int n : {8, 250, 2000})
        {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(n));
            Covers covers(row.shape(n));
            int costlier = 0, wrong = 0;
            std::size_t work = 0, plainWork = 0;
            std::string first;
            // Each cover invalidated in its own rectangle, as a child does, and a small
            // rectangle anywhere under them all.
            for (int i = 0; i < n; i += n > 100 ? 7 : 1)
                for (C2DRectangle const& r :
                     {covers.rectangles[std::size_t(i)], C2DRectangle(i * 13 % 700, i * 31 % 700, 8, 8)})
                {
                    unsigned long long const above = r.width == 8 ? 0 : std::size_t(i) + 1;
                    if (covers.Walk(above, r) != covers.Plain(above, r))
                        ++wrong;
                    std::size_t const plain = n - above;
                    std::size_t const visits = covers.index.GetLastWalkVisits();
                    std::size_t const lookups = covers.index.GetLastWalkLookups();
                    work += visits + lookups;
                    plainWork += plain;
                    if (visits > plain || (lookups > 0 && lookups >= plain))
                    {
                        if (costlier++ == 0)
                            first = "above " + std::to_string(above) + ": " + std::to_string(visits) +
                                    " entries and " + std::to_string(lookups) + " cells against " +
                                    std::to_string(plain);
                    }
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(costlier, 0) << "first: " << first;
            if (n == 2000 && row.pays)
            {
                EXPECT_LT(work * 5, plainWork) << "the index pays: " << work << " of " << plainWork;
            }
        }
}

TEST(CCoverIndex, WideCoversApartFromAWalkCostItNothing)
{
    // Below every strip, far from all of them: 32 or 256 strips make no difference.
    C2DRectangle const r(100, -5000, 10, 10);
    Covers few(Wide(32)), many(Wide(256));
    EXPECT_TRUE(few.Walk(0, r).empty());
    EXPECT_TRUE(many.Walk(0, r).empty());
    EXPECT_EQ(many.index.GetLastWalkVisits(), few.index.GetLastWalkVisits());
}

} // namespace
