/*
 * Parses small skins with pads, joysticks, rulers, zoom selectors and parameter text controls and
 * checks what became of their attributes. Where a test needs the resulting widget, it writes a
 * PROBE inside the element; the callback in CPadSkin then records the widget and layout cell open
 * at that moment, and the test fetches them by index in the order of the skin text. ParseElements
 * puts the same model before the elements, so parameter ids can be used without declaring them.
 * Some tests go on to send hand-made mouse and wheel events to the recorded widget's mouse target
 * and read the parameters afterwards.
 */
#include "SkinEngine/LookupObject.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "tests/skin_ui/SkinUITestSupport.h"
#include "widgets/gui/CGUIImageParamJoystick.h"
#include "widgets/gui/CGUIParamMouseCoordinates.h"
#include "widgets/gui/CGUIParamTextControl.h"
#include "widgets/gui/CGUIRuler.h"
#include "widgets/gui/CGUIXYZoomSelector.h"
#include "widgets/gui/CParamScratchPad.h"
#include "widgets/gui/IParamFineEditDialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::Problems;
using SkinUITest::Rgb;

using DataModel::Controls::CParamControl;
using DataModel::GUIWidgets::CGUIImageParamJoystick;
using DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUIXYZoomSelector;
using DataModel::GUIWidgets::CParamScratchPad;

// Parameters for the controls; the sinks take the links that ask for published properties.
const char kModel[] = "<MODEL><PARAM id=\"a\" max=\"1\"/><PARAM id=\"b\" max=\"1\"/><PARAM id=\"c\" max=\"1\"/>"
                      "<PARAM id=\"d\" max=\"1\"/><PARAM id=\"e\" max=\"1\"/><PARAM id=\"f\" max=\"1\"/>"
                      "<PARAM id=\"sink\" max=\"2147483648\"/></MODEL>";

// Carries only a position. Whether it is a press, a drag or a release is decided by the handler
// method a test passes it to, which is why no button is reported as down.
struct CMouse : GUI::IMouseEvent
{
    CMouse(int x, int y) : point(x, y) {}
    bool IsModifierDown(int) const override { return false; }
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
    Core::C2DPoint GetPosition() const override { return point; }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    Core::C2DPoint point;
};

// A wheel step with no modifier held; the delta is the only thing a handler can read from it.
struct CWheel : GUI::IMouseWheelEvent
{
    explicit CWheel(int delta) : delta(delta) {}
    int GetDelta() const override { return delta; }
    bool IsModifierDown(int) const override { return false; }
    GUI::INativeEvent* GetNativeEvent() const override { return nullptr; }
    int delta;
};

/// A skin whose PROBE, written inside an element, records the element's widget (the open
/// light widget there) and its layout cell (the open container).
class CPadSkin : public SkinUITest::CProbeSkin
{
public:
    // Each PROBE adds one entry to both vectors, so an index means the same element in opened and
    // in cells. The callback captures this, so a copy of the object would go on recording into the
    // original.
    CPadSkin()
    {
        probe = [this](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
            opened.push_back(handler.GetCurrentLightParent());
            cells.push_back(handler.GetCurrentContainer());
            return true;
        };
    }
    // The model is put in front so that the elements can refer to its parameters by id.
    bool ParseElements(std::string const& elements) { return Parse(std::string(kModel) + elements); }
    template <class Widget>
    Widget* Opened(std::size_t index)
    {
        // Null both for an index past the last PROBE and for a widget of another class, so one
        // check in a test covers both, and a test can also use it to find out which kind was
        // opened.
        return index < opened.size() ? dynamic_cast<Widget*>(opened[index]) : nullptr;
    }
    TParamObject* Find(const char* name)
    {
        // Finds the model's own parameters and also the properties an element publishes, such as
        // "pad.x_pixel_range".
        return LookupObject<TParamObject>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
    /// The id of the parameter a control is on, or "fallback".
    std::string BoundTo(CParamControl& control)
    {
        // Compares addresses, not values, since several parameters can hold the same number. The
        // fallback is tried first, then the ids a to f; a control on another parameter, sink for
        // instance, gives "?".
        TParamObject* param = &control.GetParam();
        if (param == &window.skinData.GetModel().GetFallbackParam())
            return "fallback";
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            if (param == Find(name))
                return name;
        return "?";
    }
    // Plain pointers to what was open at each PROBE; nothing here deletes them.
    std::vector<GUI::ILightWidget*> opened;
    std::vector<Layout::IGroupLayoutCell*> cells;
};

// Shows that an axis without its prefixed attribute ends up on the model's fallback parameter
// rather than on a neighbour's. The getters differ from class to class, so each row brings a
// function that lists its widget's bindings.
TEST(PadElements, EachAxisIsBoundOnlyWhenItsIdAttributeIsPresent)
{
    struct CRow
    {
        const char* name;
        // An opening tag with at least one attribute, left open. The loop adds the PROBE and the
        // closing tag, and finds the element's name by the first space.
        std::string markup;
        std::function<std::vector<std::string>(CPadSkin&)> bindings;
        std::vector<std::string> expected;
    };
    // Lists x, then y. It goes only with XY_PARAM_PAD rows, as the widget is cast to that
    // element's class and used directly.
    auto pad = [](CPadSkin& skin) {
        auto* widget = skin.Opened<CGUIParamMouseCoordinates>(0);
        return std::vector<std::string>{skin.BoundTo(widget->GetXControl()), skin.BoundTo(widget->GetYControl())};
    };
    auto joystick = [](CPadSkin& skin) {
        auto* widget = skin.Opened<CGUIImageParamJoystick>(0);
        return std::vector<std::string>{skin.BoundTo(widget->GetXControl()), skin.BoundTo(widget->GetYControl()),
                                        skin.BoundTo(widget->GetZControl())};
    };
    auto scratch = [](CPadSkin& skin) {
        auto* widget = skin.Opened<CParamScratchPad>(0);
        return std::vector<std::string>{skin.BoundTo(widget->GetXControl()), skin.BoundTo(widget->GetYControl()),
                                        skin.BoundTo(widget->GetZControl())};
    };
    // The expected lists follow this order: x and y, the two zooms, the two offsets.
    auto zoom = [](CPadSkin& skin) {
        auto* widget = skin.Opened<CGUIXYZoomSelector>(0);
        return std::vector<std::string>{
            skin.BoundTo(widget->GetXControl()),       skin.BoundTo(widget->GetYControl()),
            skin.BoundTo(widget->GetXZoomControl()),   skin.BoundTo(widget->GetYZoomControl()),
            skin.BoundTo(widget->GetXOffsetControl()), skin.BoundTo(widget->GetYOffsetControl())};
    };
    const CRow rows[] = {
        {"pad, x only", "<XY_PARAM_PAD x_param_id=\"a\">", pad, {"a", "fallback"}},
        {"pad, y only", "<XY_PARAM_PAD y_param_id=\"b\">", pad, {"fallback", "b"}},
        {"pad, unprefixed param_id binds nothing",
         "<XY_PARAM_PAD param_id=\"a\" y_param_id=\"b\">",
         pad,
         {"fallback", "b"}},
        {"joystick, x and z",
         "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"a\" z_param_id=\"c\">",
         joystick,
         {"a", "fallback", "c"}},
        {"scratch pad, y only", "<XYZ_PARAM_SCRATCH_PAD y_param_id=\"b\">", scratch, {"fallback", "b", "fallback"}},
        {"zoom selector, all six",
         "<XY_ZOOM_SELECT_PAD x_param_id=\"a\" y_param_id=\"b\" x_zoom_param_id=\"c\" y_zoom_param_id=\"d\" "
         "x_offset_param_id=\"e\" y_offset_param_id=\"f\">",
         zoom,
         {"a", "b", "c", "d", "e", "f"}},
        {"zoom selector, the zooms only",
         "<XY_ZOOM_SELECT_PAD x_zoom_param_id=\"c\" y_zoom_param_id=\"d\">",
         zoom,
         {"fallback", "fallback", "c", "d", "fallback", "fallback"}},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPadSkin skin;
        // Takes the text between "<" and the first space. For "<XY_PARAM_PAD x_param_id=..." the
        // space is at 13, so 12 characters from position 1 give "XY_PARAM_PAD".
        const std::string element = row.markup.substr(1, row.markup.find(' ') - 1);
        ASSERT_TRUE(skin.ParseElements(row.markup + "<PROBE/></" + element + ">")) << skin.Log();
        EXPECT_EQ(row.expected, row.bindings(skin));
        // Holds for the row with the plain param_id too: the attribute binds nothing and is not
        // reported either.
        EXPECT_EQ("", Problems(skin.log));
    }
}

// One bound axis is enough to silence the warning, but it must be an axis the element has: z on
// the two-axis pad does not count. The zoom selector says nothing even with no axis bound.
TEST(PadElements, ThePadsWarnWithTheSkinFileOnlyWhenNoAxisIsBound)
{
    struct CRow
    {
        const char* markup;
        const char* warning; // after the file's path; null: no message
    };
    const CRow rows[] = {
        {"<XY_PARAM_PAD/>", ", not connected to any parameter (x or y)"},
        {"<XY_PARAM_PAD x_param_id=\"a\"/>", nullptr},
        {"<XY_PARAM_PAD z_param_id=\"c\"/>", ", not connected to any parameter (x or y)"},
        {"<XYZ_IMAGE_PARAM_JOYSTICK/>", ", not connected to any parameter (x, y or z)"},
        {"<XYZ_IMAGE_PARAM_JOYSTICK z_param_id=\"c\"/>", nullptr},
        {"<XYZ_PARAM_SCRATCH_PAD/>", ", not connected to any parameter (x, y or z)"},
        {"<XYZ_PARAM_SCRATCH_PAD x_param_id=\"a\"/>", nullptr},
        {"<XY_ZOOM_SELECT_PAD/>", nullptr},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.markup);
        CPadSkin skin;
        // The warning does not fail the element.
        ASSERT_TRUE(skin.ParseElements(row.markup)) << skin.Log();
        // Built the way Problems prints a message: type, colon, text, line end. The text starts
        // with the full path of the skin file in the scratch folder.
        const std::string expected =
            row.warning != nullptr ? "1:" + skin.folder.File("skin.xml") + row.warning + "\n" : "";
        EXPECT_EQ(expected, Problems(skin.log));
    }
}

// Uses two joysticks on the same a and b. The first has no z and gets only a wheel step; the
// second has a z and a disabled x, and gets a wheel step and a drag.
TEST(PadElements, AJoystickWithoutZIgnoresTheWheelAndXEnabledFalseKeepsXFixed)
{
    CPadSkin skin;
    ASSERT_TRUE(skin.ParseElements("<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"a\" y_param_id=\"b\" width=\"100\" "
                                   "height=\"100\"><PROBE/></XYZ_IMAGE_PARAM_JOYSTICK>"
                                   "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"a\" y_param_id=\"b\" z_param_id=\"c\" "
                                   "x_enabled=\"false\" width=\"100\" height=\"100\"><PROBE/>"
                                   "</XYZ_IMAGE_PARAM_JOYSTICK>"))
        << skin.Log();
    auto* withoutZ = skin.Opened<CGUIImageParamJoystick>(0);
    auto* fixedX = skin.Opened<CGUIImageParamJoystick>(1);
    ASSERT_NE(nullptr, withoutZ);
    ASSERT_NE(nullptr, fixedX);
    TParamObject& fallback = skin.window.skinData.GetModel().GetFallbackParam();
    auto value = [&](const char* name) { return skin.Find(name)->GetValue(); };

    // An unbound z sits on the fallback parameter, so a wheel step that got through would change
    // this value.
    const float before = fallback.GetValue();
    EXPECT_FALSE(withoutZ->GetZControl().IsEnabled());
    withoutZ->GetMouseTarget()->OnMouseWheel(CWheel(3));
    EXPECT_EQ(before, fallback.GetValue()) << "the unbound z stays where it is";

    fixedX->GetMouseTarget()->OnMouseWheel(CWheel(3));
    EXPECT_GT(value("c"), 0.0f) << "a bound z follows the wheel";
    auto& mouse = *fixedX->GetMouseTarget();
    // The drag goes 20 pixels right and 20 up. Up raises y, so b gains 20 / 100 = 0.2, while the
    // same distance to the right leaves a at 0.
    mouse.OnLeftButtonDown(CMouse(50, 50));
    mouse.OnMouseDrag(CMouse(70, 30));
    mouse.OnLeftButtonUp(CMouse(70, 30));
    EXPECT_EQ(0.0f, value("a")) << "x is disabled";
    EXPECT_FLOAT_EQ(0.2f, value("b")) << "y follows the drag over its 100 pixels";
}

// Counts the value dialogs asked for and makes none.
int gDialogsAsked = 0;
// Receives nothing but the control, so it has no way to reach a test's local variables and counts
// in the global instead.
DataModel::GUIWidgets::IParamFineEditDialog* CountDialog(DataModel::Controls::IParamControl&)
{
    ++gDialogsAsked;
    return nullptr;
}

// Double-clicks each widget and counts the requests for a dialog. Rows with x and y but no z must
// give 0, which shows that those two axes do not open one.
TEST(PadElements, OnlyABoundZOpensItsValueDialogOnADoubleClick)
{
    struct CRow
    {
        const char* markup;
        int dialogs;
    };
    const CRow rows[] = {
        {"<XYZ_PARAM_SCRATCH_PAD x_param_id=\"a\" z_param_id=\"c\">", 1},
        {"<XYZ_PARAM_SCRATCH_PAD x_param_id=\"a\" y_param_id=\"b\">", 0},
        {"<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"a\" z_param_id=\"c\">", 1},
        {"<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"a\" y_param_id=\"b\">", 0},
    };
    // Setting a maker returns the one before it, which the destructor puts back. That also happens
    // when an assertion leaves the test early, so later tests do not run with CountDialog
    // installed.
    struct CMakerScope
    {
        CMakerScope() : previous(DataModel::GUIWidgets::SetParamFineEditDialogMaker(&CountDialog)) {}
        ~CMakerScope() { DataModel::GUIWidgets::SetParamFineEditDialogMaker(previous); }
        DataModel::GUIWidgets::TParamFineEditDialogMaker previous;
    } scope;
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.markup);
        CPadSkin skin;
        const std::string markup = row.markup;
        const std::string element = markup.substr(1, markup.find(' ') - 1);
        ASSERT_TRUE(skin.ParseElements(markup + "<PROBE/></" + element + ">")) << skin.Log();
        ASSERT_NE(nullptr, skin.opened.at(0));
        // Cleared for each row, as the global would otherwise carry over the count of the rows
        // before.
        gDialogsAsked = 0;
        skin.opened[0]->GetMouseTarget()->OnLeftDoubleClick(CMouse(5, 5));
        EXPECT_EQ(row.dialogs, gDialogsAsked);
    }
}

// Follows margin attributes to two places, the drawer and the layout cell. For the cell, h_margin
// and v_margin win over margin, which fills in whichever of them is absent.
TEST(PadElements, TheMarginsOfAJoystickOrRulerGoToItsDrawerAndItsCellTheCellAlsoTakingMargin)
{
    struct CRow
    {
        const char* name;
        const char* element;
        const char* attributes;
        std::string drawer; // the drawer's margins as it keeps them
        int cellH, cellV;
    };
    // The joystick's drawer ignores a plain margin: with margin 3 it stays at 0,0 although the
    // cell takes 3,3. The ruler's drawer does use it, unless the specific one is given: margin 10
    // with h_margin 3 leaves 3 in the drawer and 3 and 10 in the cell.
    const CRow rows[] = {
        {"joystick, h_margin and v_margin", "XYZ_IMAGE_PARAM_JOYSTICK",
         "x_param_id=\"a\" h_margin=\"5\" v_margin=\"7\" margin=\"3\"", "5,7", 5, 7},
        {"joystick, margin alone", "XYZ_IMAGE_PARAM_JOYSTICK", "x_param_id=\"a\" margin=\"3\"", "0,0", 3, 3},
        {"horizontal ruler, h_margin", "RULER", "margin=\"10\" h_margin=\"3\"", "3", 3, 10},
        {"vertical ruler, margin alone", "RULER", "orientation=\"vertical\" margin=\"4\"", "4", 4, 4},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPadSkin skin;
        ASSERT_TRUE(skin.ParseElements(std::string("<") + row.element + " " + row.attributes + "><PROBE/></" +
                                       row.element + ">"))
            << skin.Log();
        ASSERT_NE(nullptr, skin.cells.at(0));
        // Filled by whichever cast below succeeds, as "h,v" for a joystick and a single number for
        // a ruler. If neither does, it stays empty and matches no row.
        std::string drawer;
        if (auto* joystick = skin.Opened<CGUIImageParamJoystick>(0))
            drawer = std::to_string(joystick->GetJoystickGraphics().GetHMargin()) + "," +
                     std::to_string(joystick->GetJoystickGraphics().GetVMargin());
        else if (auto* ruler = skin.Opened<DataModel::GUIWidgets::CGUIRuler>(0))
            drawer = std::to_string(ruler->GetRulerGraphics().GetMargin());
        EXPECT_EQ(row.drawer, drawer);
        EXPECT_EQ(row.cellH, skin.cells[0]->GetHMargin());
        EXPECT_EQ(row.cellV, skin.cells[0]->GetVMargin());
    }
}

// Writes to the published parameters and reads the pad's own integers back, which shows that the
// two stay tied together in both directions.
TEST(PadElements, TheScratchPadPublishesItsPixelRangesAndTheTwoToTheThirtyFirstStoresIntMax)
{
    CPadSkin skin;
    // The links come before the pad in the text and name its properties by the pad's id, so they
    // are asked for before the element that publishes them is parsed.
    ASSERT_TRUE(skin.ParseElements("<PARAM_LINK from=\"pad.x_pixel_range\" to=\"sink\"/>"
                                   "<PARAM_LINK from=\"pad.y_pixel_range\" to=\"sink\"/>"
                                   "<PARAM_LINK from=\"pad.z_pixel_range\" to=\"sink\"/>"
                                   "<PARAM_LINK from=\"pad.x_positions_count\" to=\"sink\"/>"
                                   "<XYZ_PARAM_SCRATCH_PAD id=\"pad\" x_param_id=\"a\" y_param_id=\"b\" "
                                   "y_pixel_range=\"120\"><PROBE/></XYZ_PARAM_SCRATCH_PAD>"))
        << skin.Log();
    auto* pad = skin.Opened<CParamScratchPad>(0);
    ASSERT_NE(nullptr, pad);
    // The attribute and the pad's own range, then what the wrappers read at first.
    EXPECT_EQ(120, pad->GetYPixelRange());
    // Only y_pixel_range is given in the markup, so z shows the pad's own default.
    EXPECT_EQ(40, pad->GetZPixelRange());
    struct CRow
    {
        const char* name;
        // Reads the integer straight from the pad, not through the published parameter.
        std::function<int()> stored;
    };
    const CRow rows[] = {
        {"pad.x_pixel_range", [pad] { return pad->GetXPixelRange(); }},
        {"pad.y_pixel_range", [pad] { return pad->GetYPixelRange(); }},
        {"pad.z_pixel_range", [pad] { return pad->GetZPixelRange(); }},
        {"pad.x_positions_count", [pad] { return pad->GetXControl().GetTotalPositionsCount(); }},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        TParamObject* value = skin.Find(row.name);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(1, value->GetInfo().GetType());
        EXPECT_EQ(2147483648.0f, value->GetInfo().GetMax());
        EXPECT_EQ(float(row.stored()), value->GetValue());
        value->SetValue(200.0f);
        EXPECT_EQ(200, row.stored());
        // This is 2 to the 31st, one more than the 2147483647 an int can hold, and it is still
        // within the parameter's maximum. The value stored must be INT_MAX and not a wrapped
        // negative number.
        value->SetValue(2147483648.0f);
        EXPECT_EQ(INT_MAX, row.stored());
        // INT_MAX has no exact float and rounds up to 2147483648, so the parameter reads back just
        // what was written.
        EXPECT_EQ(float(INT_MAX), value->GetValue());
    }
}

// The second selector also sets text_color, to green, so its red outline shows that only color is
// used.
TEST(PadElements, TheZoomSelectorsOutlineIsWhiteUnlessColorSaysOtherwise)
{
    CPadSkin skin;
    ASSERT_TRUE(skin.ParseElements("<XY_ZOOM_SELECT_PAD><PROBE/></XY_ZOOM_SELECT_PAD>"
                                   "<XY_ZOOM_SELECT_PAD color=\"#ff0000\" text_color=\"#00ff00\"><PROBE/>"
                                   "</XY_ZOOM_SELECT_PAD>"))
        << skin.Log();
    ASSERT_NE(nullptr, skin.Opened<CGUIXYZoomSelector>(1));
    EXPECT_EQ("255,255,255", Rgb(skin.Opened<CGUIXYZoomSelector>(0)->GetBandGraphics().GetOutline().GetColor()));
    EXPECT_EQ("255,0,0", Rgb(skin.Opened<CGUIXYZoomSelector>(1)->GetBandGraphics().GetOutline().GetColor()));
}

// The rows together give the order: pushed falls back to focus, focus to hover, hover to normal,
// and normal to black, while disabled goes straight to normal. With only hover red over a grey
// text_color, focus and pushed turn red and disabled stays grey.
TEST(ParamTextControlElement, EachStateColourFallsBackAlongTheChain)
{
    struct CRow
    {
        const char* attributes;
        // disabled, normal, focus, hover, pushed
        std::vector<std::string> colours;
    };
    const std::string red = "255,0,0", green = "0,255,0", blue = "0,0,255", grey = "16,16,16", black = "0,0,0";
    const CRow rows[] = {
        {"", {black, black, black, black, black}},
        {"text_color=\"#101010\" text_color_hover=\"#ff0000\"", {grey, grey, red, red, red}},
        {"text_color_focus=\"#00ff00\"", {black, black, green, black, green}},
        {"text_color_disabled=\"#0000ff\" text_color_pushed=\"#ff0000\"", {blue, black, black, black, red}},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        CPadSkin skin;
        ASSERT_TRUE(skin.ParseElements(std::string("<PARAM_TEXT_CONTROL param_id=\"a\" ") + row.attributes +
                                       "><PROBE/></PARAM_TEXT_CONTROL>"))
            << skin.Log();
        auto* control = skin.Opened<CGUIParamTextControl>(0);
        ASSERT_NE(nullptr, control);
        std::vector<std::string> colours;
        // State numbers 0 to 4 run in the order of the expected lists, from disabled to pushed.
        for (int state = 0; state < 5; ++state)
            colours.push_back(Rgb(control->GetTextControlGraphics().GetStateTextColor(state)));
        EXPECT_EQ(row.colours, colours);
        EXPECT_EQ("a", skin.BoundTo(control->GetControl()));
    }
}

// Two controls show the same text on the same parameter, and only the first has a width. The
// second therefore serves as the measure of a single unwrapped line.
TEST(ParamTextControlElement, AGivenWidthStaysWhileWithoutOneTheSizeFollowsTheText)
{
    CPadSkin skin;
    const std::string content = "content=\"{value} and a tail of several words\" word_break=\"true\"";
    ASSERT_TRUE(skin.ParseElements("<PARAM_TEXT_CONTROL param_id=\"sink\" width=\"50\" " + content +
                                   "><PROBE/></PARAM_TEXT_CONTROL>"
                                   "<PARAM_TEXT_CONTROL param_id=\"sink\" " +
                                   content + "><PROBE/></PARAM_TEXT_CONTROL>"))
        << skin.Log();
    auto* limited = skin.Opened<CGUIParamTextControl>(0);
    auto* free = skin.Opened<CGUIParamTextControl>(1);
    ASSERT_NE(nullptr, limited);
    ASSERT_NE(nullptr, free);
    // Asks the drawer anew on each call, so the same helper shows the sizes before and after the
    // value changes.
    auto size = [](CGUIParamTextControl* control) { return control->GetTextControlGraphics().GetSize(); };
    // A copy taken before the value changes, needed as the old width for the last comparison.
    const Core::C2DSize line = size(free);
    EXPECT_GT(line.width, 50) << "without width the text does not wrap";
    EXPECT_EQ(50, size(limited).width);
    // Within the width the words wrap: the height of several lines.
    EXPECT_GT(line.height, 0);
    EXPECT_GT(size(limited).height, line.height);
    // The wrapped text must be a whole number of lines high: with lines of 12, for example, 36
    // passes and 40 does not.
    EXPECT_EQ(0, size(limited).height % line.height);

    // Changes the parameter and not the controls, so both have to pick up the longer number by
    // themselves. The large maximum of sink leaves room for it.
    skin.Find("sink")->SetValue(123456.0f);
    EXPECT_EQ(50, size(limited).width);
    EXPECT_GT(size(free).width, line.width) << "a longer text widens the automatic width";
}

} // namespace
} // namespace Orvex::SkinEngine
