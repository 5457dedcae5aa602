/*
 * Parses small skin texts and checks that the plot and scale elements in them build widgets and
 * drawers with the expected settings. A PROBE child records the widget that is open while its
 * element is being read, and the test then inspects that widget, its drawer, the log, or the
 * parameter objects found by name in the model. Some properties exist as objects only because a
 * link or a description id in the skin text asks for them. Two tests go further and draw into a
 * 32-bit bitmap, then compare its pixels. Nothing is recorded until a skin has been parsed, so
 * Parse comes first in each test.
 */
#include "SkinEngine/LookupObject.h"
#include "core/CCharString.h"
#include "core/TIArgCommand.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "tests/skin_ui/SkinUITestSupport.h"
#include "widgets/gui/CGUIColorScaleViewer.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/CGUIGrid.h"
#include "widgets/gui/CGUIRuler.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/CXYCurvesViewer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::Problems;
using SkinUITest::Rgb;
using SkinUITest::Size;

using DataModel::GUIWidgets::CGUICurveGridViewer;
using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::GUIWidgets::CGUIGrid;
using DataModel::GUIWidgets::CGUISurfaceColorMap;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;

// A constant curve in the middle of its range, a second curve and a surface; the sinks take
// the links that ask for published properties.
const char kModel[] = "<MODEL><FORMULA_CURVE id=\"flat\" formula=\"0.5\" y_max=\"1\"/>"
                      "<FORMULA_CURVE id=\"ramp\" formula=\"x\"/><PARAM id=\"p\" max=\"10\"/>"
                      "<PARAM id=\"sink\" max=\"2147483648\"/><PARAM id=\"sink2\" max=\"2147483648\"/>"
                      "<PARAM id=\"sink3\" max=\"2147483648\"/></MODEL>";

/// A skin whose PROBE, written inside a plot element, records the plot's widget (the open
/// light widget there).
class CPlotSkin : public SkinUITest::CProbeSkin
{
public:
    // The callback captures this, so the object must stay where it was built. A copy would carry a
    // probe that still writes into the vectors of the original.
    CPlotSkin()
    {
        probe = [this](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
            GUI::ILightWidget* widget = handler.GetCurrentLightParent();
            // A null widget is recorded too. That keeps this vector and the sizes in step and
            // leaves the complaint to the test's own null check, since the probe reports success
            // either way.
            opened.push_back(widget);
            // The drawer's size while the element is open, before any layout.
            sizes.push_back(widget != nullptr && widget->GetGraphics() != nullptr
                                ? Size(widget->GetGraphics()->GetSize())
                                : std::string());
            return true;
        };
    }
    // The index counts PROBE elements in the order they were reached. Null comes back both when
    // fewer probes ran and when the recorded widget is of another type, because dynamic_cast gives
    // null for a mismatch and for a null input.
    template <class Widget>
    Widget* Opened(std::size_t index)
    {
        return index < opened.size() ? dynamic_cast<Widget*>(opened[index]) : nullptr;
    }
    // Looks the name up among all objects of the model, so it finds published properties as well
    // as declared parameters. The type is part of the question: a name ending in ".info" needs
    // IConstParamInfo, while the default suits values that a test wants to write. Tests rely on
    // null for a property that nobody requested.
    template <class Object = TParamObject>
    Object* Find(const char* name)
    {
        return LookupObject<Object>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
    std::vector<GUI::ILightWidget*> opened;
    // Runs parallel to the recorded widgets, as texts such as "40x30". An empty text means there
    // was no widget or no drawer, which differs from "0x0", a drawer without dimensions.
    std::vector<std::string> sizes;
};

// Counts redraw requests and ignores which rectangle they name. A test connects it by address from
// the stack, so it has to be disconnected before it goes out of scope.
struct CRedrawCounter : Core::TIArgCommand<Core::C2DRectangle const&>
{
    void Execute(Core::C2DRectangle const&) override { ++count; }
    int count = 0;
};

// Each row pairs an opening tag with a check on the resulting drawer. Many rows use a near miss,
// such as a capital letter, a plural or "no" for "false", to pin down that an unrecognised text
// leaves the default in place and does not fail the parse.
TEST(PlotElements, TheDrawerAttributesTakeOnlyTheirExactTextsAndTheirColourDefaults)
{
    struct CRow
    {
        const char* name;
        const char* element;
        // Runs after the parse, once the row's single widget is known not to be null.
        std::function<void(CPlotSkin&)> check;
    };
    const CRow rows[] = {
        {"CURVE_GRAPH \"bargraph\" is a bar graph", "<CURVE_GRAPH graph_style=\"bargraph\">",
         [](CPlotSkin& skin) { EXPECT_EQ(1, skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics().GetGraphStyle()); }},
        {"CURVE_GRAPH \"Bargraph\" is a curve", "<CURVE_GRAPH graph_style=\"Bargraph\">",
         [](CPlotSkin& skin) { EXPECT_EQ(0, skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics().GetGraphStyle()); }},
        {"CURVE_GRAPH \"anti_alias\" \"no\" keeps it on, colour from text_color, pen style",
         "<CURVE_GRAPH anti_alias=\"no\" text_color=\"#ff0000\" pen_style=\"dot\">",
         [](CPlotSkin& skin) {
             auto& graphics = skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics();
             // Only "false" switches anti-aliasing off, so "no" leaves it on. The same tag shows
             // that text_color supplies the line colour when color is absent.
             EXPECT_TRUE(graphics.GetAntiAlias());
             EXPECT_EQ("255,0,0", Rgb(graphics.GetColor()));
             EXPECT_EQ(2, graphics.GetPenStyle());
         }},
        {"CURVE_GRAPH \"anti_alias\" \"false\" turns it off, sample rate read",
         "<CURVE_GRAPH anti_alias=\"false\" sample_rate=\"4\" color=\"#00ff00\">",
         [](CPlotSkin& skin) {
             auto& graphics = skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics();
             EXPECT_FALSE(graphics.GetAntiAlias());
             EXPECT_FLOAT_EQ(4.0f, graphics.GetSampleRate());
             EXPECT_EQ("0,255,0", Rgb(graphics.GetColor()));
         }},
        {"XY_CURVES_GRAPH \"curves\" plots dots, 1024 positions",
         "<XY_CURVES_GRAPH graph_style=\"curves\" anti_alias=\"no\">",
         [](CPlotSkin& skin) {
             auto& graphics = skin.Opened<CXYCurvesViewer>(0)->GetCurvesGraphics();
             // The plural "curves" does not select the curve style, so the graph falls back to
             // dots. With positions_count absent, the count is 1024.
             EXPECT_EQ(CXYCurvesGraphics::kDots, graphics.GetGraphStyle());
             EXPECT_EQ(1024, graphics.GetPositionsCount());
             EXPECT_TRUE(graphics.GetAntiAlias());
         }},
        {"XY_CURVES_GRAPH \"curve\" plots a curve", "<XY_CURVES_GRAPH graph_style=\"curve\" positions_count=\"7\">",
         [](CPlotSkin& skin) {
             auto& graphics = skin.Opened<CXYCurvesViewer>(0)->GetCurvesGraphics();
             EXPECT_EQ(CXYCurvesGraphics::kCurve, graphics.GetGraphStyle());
             EXPECT_EQ(7, graphics.GetPositionsCount());
         }},
        {"CURVE_GRID subdivisions default to \"color\"", "<CURVE_GRID text_color=\"#0000ff\" color=\"#102030\">",
         [](CPlotSkin& skin) {
             auto& grid = skin.Opened<CGUICurveGridViewer>(0)->GetGridGraphics();
             EXPECT_EQ("16,32,48", Rgb(grid.GetColor()));
             // An absent subdivision colour follows color, here #102030, which reads back as
             // 16,32,48. The origin line does not follow it and takes text_color instead.
             EXPECT_EQ("16,32,48", Rgb(grid.GetSubdivColor()));
             EXPECT_EQ("0,0,255", Rgb(grid.GetOriginColor()));
         }},
        {"GRID without colours takes the text colour everywhere",
         "<GRID x_param_info_id=\"p.info\" text_color=\"#0000ff\" subdiv_pen_style=\"dash\">",
         [](CPlotSkin& skin) {
             auto& grid = skin.Opened<CGUIGrid>(0)->GetGridGraphics();
             // With no color attribute there is nothing for the subdivisions to follow, so the
             // text colour reaches all three kinds of line.
             EXPECT_EQ("0,0,255", Rgb(grid.GetColor()));
             EXPECT_EQ("0,0,255", Rgb(grid.GetSubdivColor()));
             EXPECT_EQ("0,0,255", Rgb(grid.GetOriginColor()));
         }},
        {"SURFACE_COLORMAP_2DPLOT runs from black to white by default", "<SURFACE_COLORMAP_2DPLOT>",
         [](CPlotSkin& skin) {
             auto& drawer = skin.Opened<CGUISurfaceColorMap>(0)->GetMapDrawer();
             EXPECT_EQ("0,0,0", Rgb(drawer.GetLowColor()));
             EXPECT_EQ("255,255,255", Rgb(drawer.GetHighColor()));
             EXPECT_TRUE(drawer.GetAntiAlias());
         }},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new skin for each row keeps ids, log and recorded widgets from carrying over; index 0
        // is then the row's own element.
        CPlotSkin skin;
        const std::string element(row.element);
        // Cuts the tag name out of the opening tag to build the closing one. In "<CURVE_GRID
        // text_color=..." the first space is at index 11, so 10 characters from index 1 give
        // CURVE_GRID. A tag without attributes ends at its '>' instead.
        const std::string name = element.substr(1, element.find_first_of(" >") - 1);
        // PROBE has to be a child, before the closing tag, because it records whatever widget is
        // open at that point.
        ASSERT_TRUE(skin.Parse(std::string(kModel) + element + "<PROBE/></" + name + ">")) << skin.Log();
        ASSERT_EQ(1u, skin.opened.size());
        ASSERT_NE(nullptr, skin.opened[0]);
        row.check(skin);
    }
}

// A grid connected to nothing is a warning, not an error: the parse succeeds, the widget exists
// and both sets of lines are off.
TEST(PlotElements, AGridWithoutAxisIdsWarnsDrawsNoLinesAndDoesNotFail)
{
    CPlotSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) + "<GRID width=\"40\" height=\"30\"><PROBE/></GRID>")) << skin.Log();
    CGUIGrid* grid = skin.Opened<CGUIGrid>(0);
    ASSERT_NE(nullptr, grid);
    EXPECT_FALSE(grid->GetGridGraphics().IsXGridEnabled());
    EXPECT_FALSE(grid->GetGridGraphics().IsYGridEnabled());
    // The whole problem text is compared, not searched, so a second message would fail the test as
    // well. The leading 1 marks a warning.
    const std::string expected =
        "1:" + skin.folder.File("skin.xml") + ", not connected to any parameter information (x or y)\n";
    EXPECT_EQ(expected, Problems(skin.log));
    // The size is taken from the attributes even though neither axis is connected.
    EXPECT_EQ("40x30", skin.sizes[0]);
}

// The first grid sets a zoom for each axis and the second uses the name without a prefix.
// Different values for x and y, 2 and 4, would expose swapped axes.
TEST(PlotElements, AGridReadsItsPrefixedZoomsAndIgnoresAPlainOne)
{
    CPlotSkin skin;
    ASSERT_TRUE(skin.Parse(
        std::string(kModel) +
        "<GRID x_param_info_id=\"p.info\" y_param_info_id=\"p.info\" x_zoom=\"2\" y_zoom=\"4\"><PROBE/></GRID>"
        "<GRID x_param_info_id=\"p.info\" zoom=\"3\"><PROBE/></GRID>"))
        << skin.Log();
    CGUIGrid* both = skin.Opened<CGUIGrid>(0);
    CGUIGrid* plain = skin.Opened<CGUIGrid>(1);
    ASSERT_NE(nullptr, both);
    ASSERT_NE(nullptr, plain);
    EXPECT_FLOAT_EQ(2.0f, both->GetXConfig().GetZoom());
    EXPECT_FLOAT_EQ(4.0f, both->GetYConfig().GetZoom());
    EXPECT_TRUE(both->GetGridGraphics().IsXGridEnabled());
    EXPECT_TRUE(both->GetGridGraphics().IsYGridEnabled());
    // The plain zoom of 3 is not picked up, so the axis keeps a factor of 1.
    EXPECT_FLOAT_EQ(1.0f, plain->GetXConfig().GetZoom());
    // Only x is connected: y draws no lines, and one axis is enough to stay silent.
    EXPECT_TRUE(plain->GetGridGraphics().IsXGridEnabled());
    EXPECT_FALSE(plain->GetGridGraphics().IsYGridEnabled());
    EXPECT_EQ("", Problems(skin.log));
    // Compares addresses: the axis must refer to the model's own description object, so an equal
    // copy would not pass.
    EXPECT_EQ(skin.Find<DataModel::Objects::IConstParamInfo>("p.info"), &both->GetXConfig().GetParamInfo());
}

// The graph holds one viewer per curve. An attribute with the prefix "x_curve." reaches the x
// viewer alone, while a plain orientation applies to both, and each viewer publishes its
// orientation under its own prefix.
TEST(PlotElements, AnXYCurvesGraphConfiguresEachViewerUnderItsOwnPrefix)
{
    CPlotSkin skin;
    // The links stand before the graph they name. They only state which properties are wanted, and
    // the graph publishes those when it is read.
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"g.x_curve.orientation\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"g.y_curve.orientation\" to=\"sink2\"/>"
                           "<XY_CURVES_GRAPH id=\"g\" x_curve_id=\"ramp\" y_curve_id=\"flat\" x_curve.x_zoom=\"2\" "
                           "orientation=\"vertical\"><PROBE/></XY_CURVES_GRAPH>"))
        << skin.Log();
    CXYCurvesViewer* graph = skin.Opened<CXYCurvesViewer>(0);
    ASSERT_NE(nullptr, graph);
    EXPECT_FLOAT_EQ(2.0f, graph->GetXViewer().GetXConfig().GetZoom());
    // The y viewer stays at 1 although the x viewer got 2, which shows that the prefix separates
    // them.
    EXPECT_FLOAT_EQ(1.0f, graph->GetYViewer().GetXConfig().GetZoom());
    EXPECT_TRUE(graph->GetXViewer().IsVertical());
    EXPECT_TRUE(graph->GetYViewer().IsVertical());
    // "ramp" and "flat" are distinct objects, so comparing addresses also catches curves assigned
    // to the wrong viewer.
    EXPECT_EQ(&graph->GetXViewer().GetCurve(), skin.Find<TConstCurveObject>("ramp"));
    EXPECT_EQ(&graph->GetYViewer().GetCurve(), skin.Find<TConstCurveObject>("flat"));
    TParamObject* x = skin.Find("g.x_curve.orientation");
    TParamObject* y = skin.Find("g.y_curve.orientation");
    ASSERT_NE(nullptr, x);
    ASSERT_NE(nullptr, y);
    // Both viewers start vertical. Writing 0 to the y property must turn only the y viewer,
    // proving that the two published objects are not tied to one shared flag.
    y->SetValue(0.0f);
    EXPECT_FALSE(graph->GetYViewer().IsVertical());
    EXPECT_TRUE(graph->GetXViewer().IsVertical());
}

// Covers both ways to request a property, by a link to its value and by the id of its description.
// Then it writes through the published objects and reads the drawer, to show that they act on the
// drawer and do not hold a separate value.
TEST(PlotElements, PublishedDrawerPropertiesAreMadeOnRequestAndWriteThroughTheDrawer)
{
    CPlotSkin skin;
    // The grid asks only for the description of "c.x_extra_pixels".
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"c.anti_alias\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"xy.positions_count\" to=\"sink2\"/>"
                           "<PARAM_LINK from=\"xy.graph_style\" to=\"sink3\"/>"
                           "<CURVE_GRAPH id=\"c\" curve_id=\"flat\" width=\"100\" height=\"50\"><PROBE/></CURVE_GRAPH>"
                           "<XY_CURVES_GRAPH id=\"xy\"><PROBE/></XY_CURVES_GRAPH>"
                           "<CURVE_GRAPH curve_id=\"flat\"><PROBE/></CURVE_GRAPH>"
                           "<GRID x_param_info_id=\"c.x_extra_pixels.info\"/>"))
        << skin.Log();
    auto& graphics = skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics();
    EXPECT_EQ("100x50", skin.sizes[0]);
    // An absent dimension is 0 and automatic.
    EXPECT_EQ("0x0", skin.sizes[1]);
    // Asked for by its description only, the property exists with that form.
    DataModel::Objects::IConstParamInfo const* info =
        skin.Find<DataModel::Objects::IConstParamInfo>("c.x_extra_pixels.info");
    ASSERT_NE(nullptr, info);
    // The upper limit is 2 to the power 31, since a float cannot hold INT_MAX exactly and the
    // nearest value is one above it.
    EXPECT_EQ(2147483648.0f, info->GetMax());
    // Nobody asked for the y counterpart or for the anti_alias of "xy", so neither object may
    // exist.
    EXPECT_EQ(nullptr, skin.Find<DataModel::Objects::IConstParamInfo>("c.y_extra_pixels.info"));
    EXPECT_EQ(nullptr, skin.Find<TConstParamObject>("xy.anti_alias"));

    TParamObject* antiAlias = skin.Find("c.anti_alias");
    ASSERT_NE(nullptr, antiAlias);
    // The property starts from the drawer's current state, which is on because the element does
    // not set anti_alias.
    EXPECT_EQ(1.0f, antiAlias->GetValue());
    CRedrawCounter redraws;
    // Connected after the parse so that only redraws caused by the write below are counted, and
    // disconnected right after it because the counter is a local object.
    graphics.GetRedrawEvent().Connect(&redraws);
    antiAlias->SetValue(0.0f);
    graphics.GetRedrawEvent().Disconnect(&redraws);
    EXPECT_FALSE(graphics.GetAntiAlias());
    EXPECT_EQ(0.0f, antiAlias->GetValue());
    // At least one redraw is required; a write that triggers several is also accepted.
    EXPECT_GE(redraws.count, 1);

    // Index 1 is the second PROBE in the text, the one inside XY_CURVES_GRAPH.
    auto& curves = skin.Opened<CXYCurvesViewer>(1)->GetCurvesGraphics();
    TParamObject* positions = skin.Find("xy.positions_count");
    ASSERT_NE(nullptr, positions);
    EXPECT_EQ(2147483648.0f, positions->GetInfo().GetMax());
    // This value is one more than an int can hold, and a plain cast from float would be undefined
    // behaviour. The drawer must end up at INT_MAX, 2147483647.
    positions->SetValue(2147483648.0f);
    EXPECT_EQ(INT_MAX, curves.GetPositionsCount());
    TParamObject* style = skin.Find("xy.graph_style");
    ASSERT_NE(nullptr, style);
    style->SetValue(1.0f);
    EXPECT_EQ(CXYCurvesGraphics::kCurve, curves.GetGraphStyle());
}

// One refused publication makes the parse fail as a whole, but the remaining requested properties
// are still published. The graph is opened and its PROBE runs even so, which is why the widget can
// be checked after a failed parse.
TEST(PlotElements, APlotWhoseFirstPublicationFailsStillTriesTheOthers)
{
    CPlotSkin skin;
    // The model already holds "c.x_extra_pixels", so that publication is refused.
    ASSERT_FALSE(skin.Parse("<MODEL><PARAM id=\"c.x_extra_pixels\"/><PARAM id=\"sink\"/><PARAM id=\"sink2\"/></MODEL>"
                            "<PARAM_LINK from=\"c.x_extra_pixels\" to=\"sink\"/>"
                            "<PARAM_LINK from=\"c.anti_alias\" to=\"sink2\"/>"
                            "<CURVE_GRAPH id=\"c\"><PROBE/></CURVE_GRAPH>"));
    ASSERT_NE(nullptr, skin.Opened<CGUICurveViewer>(0));
    // This request is unrelated to the name clash, so it must have been served.
    EXPECT_NE(nullptr, skin.Find("c.anti_alias"));
}

// The curve is 0.5 on a scale up to 1, so in a graph 61 pixels high it belongs on the middle row,
// 30. Without anti-aliasing the line has no blended edges and each pixel is either exactly yellow
// or not part of it.
TEST(PlotElements, AConstantCurveWithoutAntiAliasingIsOneRowAcrossTheGraph)
{
    CPlotSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<CURVE_GRAPH curve_id=\"flat\" anti_alias=\"false\" color=\"#ffff00\" width=\"120\" "
                           "height=\"61\"><PROBE/></CURVE_GRAPH>"))
        << skin.Log();
    auto& graphics = skin.Opened<CGUICurveViewer>(0)->GetCurveGraphics();
    Graphics::CDIBBitmap bitmap(Core::C2DSize(120, 61), 32);
    {
        // The inner scope destroys the surface before the pixels are read, so that drawing has
        // ended by then.
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        // A known black background is needed, because the test later demands that pixels off the
        // curve are not yellow.
        surface->SetFillColor(Graphics::CColor(0, 0, 0));
        surface->FillRectangle(Core::C2DRectangle(0, 0, 120, 61));
        graphics.Draw(*surface, nullptr);
    }
    // Writes the picture for viewing only when the variable names a folder; unset or empty skips
    // it. The result does not affect the test.
    if (const char* folder = std::getenv("ORVEX_GUI_PICTURES"); folder != nullptr && *folder != '\0')
        OrvexCGBitmapContextWritePNG(bitmap.GetNativeContext(),
                                     (std::string(folder) + "/curve-graph-flat.png").c_str());
    CGContextRef context = bitmap.GetNativeContext();
    auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(context));
    // Rows can be padded, so the stride is asked for and not assumed to be 4 * 120 = 480 bytes.
    const std::size_t stride = CGBitmapContextGetBytesPerRow(context);
    // Copies the four bytes out with memcpy to avoid aliasing and alignment problems. The mask
    // drops the top byte, so alpha plays no part, and yellow reads as 0xFFFF00 with blue in the
    // low byte.
    auto isCurve = [&](int x, int y) {
        std::uint32_t word;
        std::memcpy(&word, bytes + std::size_t(y) * stride + 4 * std::size_t(x), 4);
        return (word & 0xFFFFFFu) == 0xFFFF00u;
    };
    // Searches the middle column from the top and stops at the first hit. If nothing is found, -1
    // fails the lower bound below.
    int curveRow = -1;
    for (int y = 0; y < 61 && curveRow < 0; ++y)
        if (isCurve(60, y))
            curveRow = y;
    // One row of tolerance on either side of 30 leaves room for rounding in the mapping from value
    // to pixel.
    ASSERT_GE(curveRow, 29);
    ASSERT_LE(curveRow, 31);
    // Checks both directions at once: the found row must be yellow over its full width, and no
    // other row may contain a yellow pixel.
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(y == curveRow, isCurve(x, y)) << x << "," << y;
}

// A ruler prefers the margin named after its own axis and otherwise takes the plain one. The curve
// scales accept only the prefixed margin. Centring likewise comes from the alignment of the
// element's own axis, and the attributes of the other axis are present as decoys.
TEST(ScaleElements, EachScaleReadsOnlyTheMarginAndAlignmentOfItsOwnAxis)
{
    using DataModel::GUIWidgets::CGUIRulerGraphics;
    struct CRow
    {
        const char* name;
        const char* element;
        // Compared for RULER rows only; in the curve scale rows the 0 is just a filler.
        int vertical;
        int margin;
        bool centered;
    };
    // In the first row h_margin 7 belongs to the other axis of a vertical ruler, so the plain 10
    // wins. In the second, v_margin 4 replaces the 10. "Vertical" with a capital is not
    // recognised, so that ruler stays horizontal and obeys text_h_align.
    const CRow rows[] = {
        {"vertical RULER, margin", "<RULER orientation=\"vertical\" margin=\"10\" h_margin=\"7\">", 1, 10, false},
        {"vertical RULER, v_margin over margin",
         "<RULER orientation=\"vertical\" margin=\"10\" v_margin=\"4\" text_v_align=\"center\">", 1, 4, true},
        {"horizontal RULER, h_margin over margin",
         "<RULER margin=\"10\" h_margin=\"3\" v_margin=\"4\" text_v_align=\"center\">", 0, 3, false},
        {"RULER \"Vertical\" stays horizontal", "<RULER orientation=\"Vertical\" margin=\"5\" text_h_align=\"center\">",
         0, 5, true},
        {"CURVE_YSCALE ignores margin", "<CURVE_YSCALE margin=\"10\" text_h_align=\"center\">", 0, 0, false},
        {"CURVE_YSCALE v_margin", "<CURVE_YSCALE v_margin=\"6\" h_margin=\"2\" text_v_align=\"center\">", 0, 6, true},
        {"CURVE_XSCALE text_v_align is not its alignment", "<CURVE_XSCALE text_v_align=\"center\" v_margin=\"3\">", 0,
         0, false},
        {"CURVE_XSCALE h_margin and text_h_align", "<CURVE_XSCALE text_h_align=\"center\" h_margin=\"3\">", 0, 3, true},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPlotSkin skin;
        const std::string element(row.element);
        const std::string name = element.substr(1, element.find_first_of(" >") - 1);
        ASSERT_TRUE(skin.Parse(std::string(kModel) + element + "<PROBE/></" + name + ">")) << skin.Log();
        ASSERT_EQ(1u, skin.opened.size());
        // The cast is made on the drawer, not the widget, so one check serves all three element
        // names.
        auto* graphics = dynamic_cast<CGUIRulerGraphics*>(skin.opened[0]->GetGraphics());
        ASSERT_NE(nullptr, graphics);
        if (name == "RULER")
        {
            EXPECT_EQ(row.vertical, graphics->GetVertical());
        }
        EXPECT_EQ(row.margin, graphics->GetMargin());
        EXPECT_EQ(row.centered, graphics->IsCentered());
    }
}

// Without a height, a ruler takes the height of its label drawer while its width stays 0, even
// when it is vertical. Explicit dimensions replace both.
TEST(ScaleElements, ARulerIsOneLabelLineHighUnlessAHeightIsGiven)
{
    CPlotSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<RULER param_info_id=\"p.info\" orientation=\"vertical\" color=\"#ff0000\"><PROBE/></RULER>"
                           "<RULER width=\"30\" height=\"12\"><PROBE/></RULER>"))
        << skin.Log();
    auto* fitted = dynamic_cast<DataModel::GUIWidgets::CGUIRuler*>(skin.opened.at(0));
    ASSERT_NE(nullptr, fitted);
    // Reads the line height from the label drawer itself, which keeps the expectation independent
    // of the font metrics on the machine.
    const int line = fitted->GetRulerGraphics().GetLabelDrawer().GetSize().height;
    EXPECT_GT(line, 0);
    EXPECT_EQ("0x" + std::to_string(line), skin.sizes[0]);
    EXPECT_EQ("255,0,0", Rgb(fitted->GetRulerGraphics().GetLabelDrawer().GetTextColor()));
    EXPECT_EQ(skin.Find<DataModel::Objects::IConstParamInfo>("p.info"), &fitted->GetConfig().GetParamInfo());
    EXPECT_EQ("30x12", skin.sizes[1]);
}

// The first scale has a misspelt orientation and must be horizontal, which the pixel checks then
// confirm; the second uses the exact text.
TEST(ScaleElements, AColorScaleRunsFromBlackToWhiteAndTakesOnlyTheExactVertical)
{
    CPlotSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<COLOR_SCALE param_info_id=\"p.info\" orientation=\"Vertical\" width=\"64\" height=\"8\"><PROBE/></COLOR_SCALE>"
                           "<COLOR_SCALE orientation=\"vertical\" low_color=\"#ff0000\"><PROBE/></COLOR_SCALE>"))
        << skin.Log();
    auto* scale = dynamic_cast<DataModel::GUIWidgets::CGUIColorScaleViewer*>(skin.opened.at(0));
    auto* vertical = dynamic_cast<DataModel::GUIWidgets::CGUIColorScaleViewer*>(skin.opened.at(1));
    ASSERT_NE(nullptr, scale);
    ASSERT_NE(nullptr, vertical);
    EXPECT_EQ(0, scale->GetScaleGraphics().GetVertical());
    // Any value other than zero counts as vertical.
    EXPECT_NE(0, vertical->GetScaleGraphics().GetVertical());
    EXPECT_EQ("64x8", skin.sizes[0]);
    EXPECT_EQ("0x0", skin.sizes[1]);

    Graphics::CDIBBitmap bitmap(Core::C2DSize(64, 8), 32);
    {
        // As with the curve graph, the surface must be gone before the bitmap is read.
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        scale->GetScaleGraphics().Draw(*surface, nullptr);
    }
    CGContextRef context = bitmap.GetNativeContext();
    auto const* bytes = static_cast<std::uint8_t const*>(CGBitmapContextGetData(context));
    auto rgb = [&](int x, int y) {
        std::uint32_t word;
        std::memcpy(&word, bytes + std::size_t(y) * CGBitmapContextGetBytesPerRow(context) + 4 * std::size_t(x), 4);
        return word & 0xFFFFFFu;
    };
    // The first and the last column must hit the end colours exactly: over 64 columns, x = 0 is
    // pure black and x = 63 pure white.
    EXPECT_EQ(0x000000u, rgb(0, 4));
    EXPECT_EQ(0xFFFFFFu, rgb(63, 4));
    // Horizontal: the colour changes along x only.
    EXPECT_EQ(rgb(32, 0), rgb(32, 7));
}

} // namespace
} // namespace Orvex::SkinEngine
