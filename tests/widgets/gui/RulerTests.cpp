/*
 * Draws rulers onto a recording surface and checks the text and place of their labels against the
 * axis behind them: its number of positions, margin, default and zoom. The ruler moves the surface
 * origin to a label before drawing its text, so the recorder notes the origin at that moment and
 * ignores the rectangle. Settings go to the widget's config or its graphics, and a Draw after them
 * records onto a fresh surface. One test draws into a bitmap instead and looks for text pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/CParamValueToText.h"
#include "graphics/CDIBBitmap.h"
#include "tests/support/WorkCost.h"
#include "tests/widgets/gui/PlotTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/gui/CGUIRuler.h"

using namespace Orvex;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIRuler;
using DataModel::GUIWidgets::CGUIRulerGraphics;
using DataModel::GUIWidgets::CGUIYCurveRuler;

namespace {

/// One label as drawn: its text and the surface origin (its top-left corner) at that moment.
struct SLabel
{
    std::string text;
    C2DPoint corner;
};

/// Records the texts drawn with the origin then in force.
class CTextSurface : public WidgetsTest::CRecordingSurface
{
public:
    void DrawTextInRectangle(char const* text, Core::C2DRectangle const&, Graphics::CTextFormat const&) override
    {
        labels.push_back({text, GetOrigin()});
    }
    std::vector<SLabel> labels;
};

// Keeps the order of drawing, which the tests compare too.
std::vector<int> Xs(std::vector<SLabel> const& labels)
{
    std::vector<int> xs;
    for (auto const& l : labels)
        xs.push_back(l.corner.x);
    return xs;
}

/// A ruler on a 0..1 description with labels such as "0.5 " (the value, a space, no unit).
struct CRuler
{
    // The comma expression gives info its label format before the widget is built on it. The
    // default width of 101 puts the axis 0..1 on pixels 0..100, so a position of 0.25 is simply
    // pixel 25.
    explicit CRuler(float defaultValue = 0.0f, C2DSize size = C2DSize(101, 12))
        : info(PlotTest::Axis(0.0f, 1.0f, defaultValue)), widget((Format(info), info))
    {
        Graphics().SetSize(size);
        // Without centring, the recorded corner is the label's position itself.
        Graphics().SetCentered(false);
    }
    static void Format(DataModel::Objects::CParamInfo& info)
    {
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.1f", false, "{value}"), true);
    }
    CGUIRulerGraphics& Graphics() { return widget.GetRulerGraphics(); }
    std::vector<SLabel> Draw()
    {
        CTextSurface surface;
        Graphics().Draw(surface, nullptr);
        return surface.labels;
    }

    // Has to stay above widget: members are initialised in the order of declaration, and the
    // widget is built from info.
    DataModel::Objects::CParamInfo info;
    CGUIRuler widget;
};

} // namespace

TEST(CGUIRulerGraphics, PlacesLabelsAtThePositionsWithTheMarginFromTheDefaultOutward)
{
    const struct
    {
        char const* what;
        float defaultValue;
        int positions;
        int margin;
        // Position p lies at margin + p * (width - 1 - 2 * margin), so with margin 10 the second
        // of five is at 10 + 0.25 * 80 = 30. Labels come in the order of the walk: the default
        // first, then upward, then downward, hence 50, 100, 0 for a default in the middle. A
        // single position has no step to the next one, and nothing is drawn.
        std::vector<int> xs;
        // "%.1f" rounds an exact tie to the even digit, so 0.25 is printed as 0.2 but 0.75 as 0.8.
        std::vector<std::string> texts;
    } rows[] = {
        {"5 positions, default at the minimum",
         0.0f,
         5,
         0,
         {0, 25, 50, 75, 100},
         {"0.0 ", "0.2 ", "0.5 ", "0.8 ", "1.0 "}},
        {"margin 10", 0.0f, 5, 10, {10, 30, 50, 70, 90}, {"0.0 ", "0.2 ", "0.5 ", "0.8 ", "1.0 "}},
        {"default in the middle, 3 positions", 0.5f, 3, 0, {50, 100, 0}, {"0.5 ", "1.0 ", "0.0 "}},
        {"one position: nothing", 0.0f, 1, 0, {}, {}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.what);
        CRuler ruler(row.defaultValue);
        ruler.widget.GetConfig().SetPositionsCount(row.positions);
        ruler.Graphics().SetMargin(row.margin);
        auto labels = ruler.Draw();
        EXPECT_EQ(Xs(labels), row.xs);
        std::vector<std::string> texts;
        for (auto const& l : labels)
            texts.push_back(l.text);
        EXPECT_EQ(texts, row.texts);
        for (auto const& l : labels)
            EXPECT_EQ(l.corner.y, 0);
    }
}

TEST(CGUIRulerGraphics, CentresLabelsOnTheirPositionsAndRightAlignsVerticalOnes)
{
    CRuler ruler;
    ruler.widget.GetConfig().SetPositionsCount(5);
    ruler.Graphics().SetCentered(true);
    auto labels = ruler.Draw();
    ASSERT_EQ(labels.size(), 5u);
    const int half = ruler.Graphics().GetLabelDrawer().GetSize().width / 2;
    // Guards the checks below: with a half width of zero, labels that are not centred would pass
    // them too.
    ASSERT_GT(half, 0);
    // The first label starts left of the area; it is not pushed inside.
    EXPECT_EQ(labels[0].corner.x, -half);
    EXPECT_EQ(labels[4].corner.x, 100 - half);

    DataModel::Objects::CCaptureCurve curve;
    PlotTest::Describe(curve, [](float x) { return x; });
    CGUIYCurveRuler vertical(curve);
    vertical.GetRulerGraphics().SetSize(C2DSize(40, 101));
    vertical.GetRulerGraphics().SetCentered(false);
    // Two positions leave just the ends of the axis, so two labels are expected.
    vertical.GetViewer().GetYConfig().SetPositionsCount(2);
    CTextSurface surface;
    vertical.GetRulerGraphics().Draw(surface, nullptr);
    ASSERT_EQ(surface.labels.size(), 2u);
    // The right edge of both labels meets the last column, 40 - 1 = 39, so the corner lies one
    // label width to its left.
    const int labelWidth = vertical.GetRulerGraphics().GetLabelDrawer().GetSize().width;
    EXPECT_EQ(surface.labels[0].corner, C2DPoint(39 - labelWidth, 101)); // position 0, below the area
    EXPECT_EQ(surface.labels[1].corner, C2DPoint(39 - labelWidth, 1));   // position 1
}

TEST(CGUIRulerGraphics, LabelsEveryPixelOfAContinuousAxisAndOnlyThoseInsideHoweverFarTheZoom)
{
    CRuler ruler(0.0f, C2DSize(200, 12));
    // At zoom 1 the default is itself one of the 200 pixels and adds no label. Under the zoom
    // below it falls outside and is drawn in addition, which makes 201.
    EXPECT_EQ(ruler.Draw().size(), 200u);
    ruler.widget.GetConfig().SetZoom(1.0e6f);
    ruler.widget.GetConfig().SetZoomOffset(0.5f);
    auto labels = ruler.Draw();
    {
        // The walk starts inside the area: its cost does not grow with the distance to the
        // default (half a million positions here, five hundred at 1e3).
        CRuler near(0.0f, C2DSize(200, 12));
        near.widget.GetConfig().SetZoom(1.0e3f);
        near.widget.GetConfig().SetZoomOffset(0.5f);
        // The default is a thousand times farther away in the first ruler than in the second. A
        // walk that started there would cost about that much more and break the bound.
        EXPECT_LT(Orvex::Testing::CostRatio([&] { ruler.Draw(); }, [&] { near.Draw(); }),
                  Orvex::Testing::kLinearGrowthBound);
    }
    // The default's label far to the left, then one label per position inside.
    ASSERT_EQ(labels.size(), 201u);
    EXPECT_LT(labels[0].corner.x, -1000);
    // Starts at 1 because label 0 belongs to the default, which is drawn even when it lies
    // outside.
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_TRUE(labels[i].corner.x >= 0 && labels[i].corner.x < 200)
            << "label " << i << " at " << labels[i].corner.x;
}

TEST(CGUIRulerGraphics, FitsItsHeightToTheLabelText)
{
    // The height starts at zero, so whatever is found afterwards comes from the fitting, and the
    // width has to stay as it was.
    CRuler ruler(0.0f, C2DSize(101, 0));
    ruler.Graphics().FitHeightToText();
    EXPECT_EQ(ruler.Graphics().GetSize().width, 101);
    EXPECT_GT(ruler.Graphics().GetSize().height, 5);
}

TEST(CGUIRuler, WritesItsLabelsIntoABitmap)
{
    CRuler ruler(0.0f, C2DSize(160, 16));
    ruler.Graphics().SetTextColor(Graphics::CColor(255, 255, 255));
    ruler.widget.GetConfig().SetPositionsCount(5);
    ruler.Graphics().SetMargin(12);
    ruler.Graphics().SetCentered(true);
    Graphics::CDIBBitmap bitmap(C2DSize(160, 16), 32);
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        // The background has no red and the text is white, so the red byte tested below picks out
        // text pixels, including smoothed ones above half strength.
        surface->SetFillColor(Graphics::CColor(0, 0, 80));
        surface->FillRectangle(Core::C2DRectangle(0, 0, 160, 16));
        // Drawing labels moves the origin, so the state is saved around it.
        surface->SaveState();
        ruler.Graphics().Draw(*surface, nullptr);
        surface->RestoreState();
    }
    WidgetsTest::SavePicture(bitmap, "ruler-five-labels");
    // Some text pixel lies near each label's position, none midway between two labels.
    auto bright = [&](int x0, int x1) {
        for (int y = 0; y < 16; ++y)
            for (int x = x0; x < x1; ++x)
                if ((WidgetsTest::Word(bitmap, x, y) & 0xFF0000u) > 0x800000u)
                    return true;
        return false;
    };
    // The first label is centred on the margin, 12, and the middle one on 12 + 0.5 * 135 = 79.5.
    // Both windows reach about 8 pixels to either side.
    EXPECT_TRUE(bright(4, 20));
    EXPECT_TRUE(bright(72, 88));
    EXPECT_FALSE(bright(45, 47));
}
