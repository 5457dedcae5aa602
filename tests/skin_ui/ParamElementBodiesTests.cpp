/*
 * Checks how the parameter element bodies turn markup attributes into configured knobs, buttons,
 * meters, linear meters and sliders. A test binds a CBodySkin to one configure function, writes
 * the pictures it needs into the skin's folder, and then parses a markup string made of the shared
 * model and some PROBE elements. During the parse each PROBE creates a widget, hands it to the
 * skin data and lets the configure function fill it in. The test then reads sizes, position counts
 * and parameter links back from the collected widgets. Pictures have to exist before the parse,
 * and the widgets can be used only while their skin is alive.
 */
#include "skin_ui/elements/ParamElementBodies.h"

#include "SkinEngine/LookupObject.h"
#include "tests/skin_ui/SkinUITestSupport.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIImageParamLinearMeter.h"
#include "widgets/gui/CGUIImageParamMeter.h"
#include "widgets/gui/CSkinLinearParamSlider.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace Orvex::SkinEngine {
namespace {

using SkinUITest::Size;

using DataModel::GUIWidgets::CGUIImageParamButton;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CSkinLinearParamSlider;

// "g" for the widgets; the sinks take the links that refer to published properties.
const char kModel[] = "<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\"/><PARAM id=\"sink\" max=\"2147483648\"/>"
                      "<PARAM id=\"sink2\" max=\"2147483648\"/></MODEL>";

/// A skin whose PROBE elements each build one widget of type Widget on the model's fallback
/// parameter, hand it to the skin data (which owns it, as a placed widget) and run the
/// element body on it. widgets lists them in element order.
template <class Widget>
class CBodySkin : public SkinUITest::CProbeSkin
{
public:
    using TBody = bool (*)(CSkinUIElementsHandler&, Widget&, Containers::IConstNamedAttributes const&);
    // Sets up both passes over a PROBE: the collect callback asks for the parameter beforehand,
    // and the probe callback builds and configures the widget. This has to be done before Parse is
    // called. The probe callback keeps the address of this object, so a skin must stay where it
    // was constructed.
    explicit CBodySkin(TBody body)
    {
        // The pre-parse requests the parameter of "param_id", as for the real elements.
        CSkinUIElementsHandler::CExtraElement collector;
        collector.name = "PROBE";
        // Captures nothing and ignores the context pointer, since the handler and attributes are
        // all it needs. Without this request the parameter named by param_id would not be asked
        // for on behalf of a PROBE, which is not one of the real elements.
        collector.collect = [](void*, CSkinUIElementsHandler& handler,
                               Containers::IConstNamedAttributes const& attributes) {
            return handler.CollectParamId(attributes);
        };
        factory.GetElementsHandler().AddExtraElement(collector);
        probe = [this, body](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            // The widget starts on the fallback parameter, so a test that finds it on "g"
            // afterwards knows that the element body made the switch.
            auto* widget = new Widget(handler.GetSkinUI().GetModel().GetFallbackParam());
            // Ownership passes to the skin data before the body runs, so a body that returns false
            // leaves no widget without an owner.
            handler.GetSkinUI().AddLightWidget(widget);
            // Recorded ahead of the body's result, which keeps the list in step with the elements
            // even when a body fails.
            widgets.push_back(widget);
            return body(handler, *widget, attributes);
        };
    }
    // Looks a parameter up by its full name, such as "g" or "knob1.value", among the objects of
    // the model. It asks for the writable type, so a property published as read-only comes back as
    // null, which the meter test relies on.
    TParamObject* Find(const char* name)
    {
        return LookupObject<TParamObject>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
    // Borrowed pointers: the skin data owns the widgets, so none may be deleted here or used after
    // the skin is gone.
    std::vector<Widget*> widgets;
};

// The number of frames in the strip and the number of positions of the knob are separate values
// that usually agree. Giving positions_count changes the second and leaves the first as it was.
TEST(ParamElementBodies, AKnobsPositionsComeFromItsImagesCountUnlessAPositionsCountIsGiven)
{
    struct CRow
    {
        const char* name;
        const char* attributes;
        int positions;
    };
    // With neither attribute the knob gets two positions, while an explicit images_count of 0
    // gives one, so a missing count and a zero count are different cases.
    const CRow rows[] = {
        {"images_count 64", "images_count=\"64\"", 64},
        {"images_count 64 with positions_count 11", "images_count=\"64\" positions_count=\"11\"", 11},
        {"no images_count", "", 2},
        {"images_count 0, taken as one frame", "images_count=\"0\"", 1},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBodySkin<CGUIImageParamKnob> skin(&ParamElements::ConfigureImageParamKnob);
        skin.folder.WritePicture("knob.png", 20, 640);
        ASSERT_TRUE(
            skin.Parse(std::string(kModel) + "<PROBE param_id=\"g\" image=\"knob.png\" " + row.attributes + "/>"))
            << skin.Log();
        ASSERT_EQ(1u, skin.widgets.size());
        CGUIImageParamKnob& knob = *skin.widgets[0];
        EXPECT_EQ(row.positions, knob.GetControl().GetTotalPositionsCount());
        // The drawer is one frame of the strip (a strip of one frame with images_count 0).
        const int frames = row.positions == 11 ? 64 : row.positions;
        // The height of 640 divides exactly in each case: 64 frames are 10 high, 2 are 320 and 1
        // is 640. The row with 11 positions still has 64 frames, so its size is 20 by 10 and not
        // 640 / 11.
        EXPECT_EQ(Size(Core::C2DSize(20, 640 / frames)), Size(knob.GetKnobGraphics().GetSize()));
        // Compares addresses, so an equal but separate parameter would not pass.
        EXPECT_EQ(&knob.GetControl().GetParam(), skin.Find("g"));
    }
}

// Writing to a published property must reach the knob's control, the parameter behind it and the
// drawn frame alike.
TEST(ParamElementBodies, AKnobsPublishedPositionMovesTheKnobAndItsParameter)
{
    CBodySkin<CGUIImageParamKnob> skin(&ParamElements::ConfigureImageParamKnob);
    skin.folder.WritePicture("knob.png", 20, 220);
    // The links stand ahead of the probe that publishes their sources, so parsing succeeds only if
    // they are resolved after the elements have been built. The second probe has no id and must
    // still parse and give a widget.
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PARAM_LINK from=\"knob1.value\" to=\"sink\"/><PARAM_LINK from=\"knob1.positions_count\" "
                           "to=\"sink2\"/><PROBE id=\"knob1\" param_id=\"g\" image=\"knob.png\" images_count=\"11\"/>"
                           "<PROBE param_id=\"g\" image=\"knob.png\"/>"))
        << skin.Log();
    ASSERT_EQ(2u, skin.widgets.size());
    CGUIImageParamKnob& knob = *skin.widgets[0];
    TParamObject* value = skin.Find("knob1.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->GetInfo().GetType());
    EXPECT_EQ(0.0f, value->GetInfo().GetMin());
    EXPECT_EQ(1.0f, value->GetInfo().GetMax());
    EXPECT_EQ(0.0f, value->GetInfo().GetDefault());

    // The published value runs from 0 to 1 whatever the parameter's range is. Half of g's range 0
    // to 10 is 5, and half way through 11 positions, numbered 0 to 10, is frame 5.
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.5f, knob.GetControl().GetPosition());
    EXPECT_FLOAT_EQ(5.0f, skin.Find("g")->GetValue());
    EXPECT_EQ(5, knob.GetKnobGraphics().GetStripDrawer().GetFrame());

    // The published maximum gives the largest count, never a negative one.
    TParamObject* positions = skin.Find("knob1.positions_count");
    ASSERT_NE(nullptr, positions);
    EXPECT_EQ(11.0f, positions->GetValue());
    // 2147483648 is one more than INT_MAX and is held exactly by a float. Converting it straight
    // to int would be out of range, so the count has to be limited first.
    positions->SetValue(2147483648.0f);
    EXPECT_EQ(INT_MAX, knob.GetControl().GetTotalPositionsCount());
}

// The three files have different widths, so the width of a state's strip tells which file it came
// from. All are 40 high, and with no images_count they hold two frames of 20, which gives the 40
// by 20 size checked at the end.
TEST(ParamElementBodies, EachStateTakesItsOwnStripElseTheSuffixedSiblingElseTheBaseFile)
{
    CBodySkin<CGUIImageParamKnob> skin(&ParamElements::ConfigureImageParamKnob);
    skin.folder.WritePicture("knob.png", 20, 40);
    // The hover strip is found next to the base file; the pushed one is named; the others
    // fall back to the base file.
    skin.folder.WritePicture("knob_hover.png", 30, 40);
    skin.folder.WritePicture("down.png", 40, 40);
    ASSERT_TRUE(
        skin.Parse(std::string(kModel) + "<PROBE param_id=\"g\" image=\"knob.png\" image_pushed=\"down.png\"/>"))
        << skin.Log();
    // Indexed by the state numbers used in the table below, not by the order in which the files
    // were written.
    auto& strips = skin.widgets[0]->GetKnobGraphics().GetStripDrawer().GetStrips();
    struct CRow
    {
        const char* name;
        int state;
        int width;
    };
    // Focus and disabled have neither an attribute nor a sibling file, so they show the base width
    // of 20. In particular, focus does not borrow the hover strip.
    for (CRow const& row : {CRow{"normal", 1, 20}, CRow{"disabled", 0, 20}, CRow{"hover", 3, 30}, CRow{"focus", 2, 20},
                            CRow{"pushed", 4, 40}})
    {
        SCOPED_TRACE(row.name);
        // A state that uses the base file must still have an element of its own; a missing one
        // ends the test before its size is read.
        ASSERT_NE(nullptr, strips.GetElement(row.state));
        EXPECT_EQ(row.width, strips.GetImageSize(row.state).width);
    }
    // The drawer takes the largest frame.
    EXPECT_EQ(Size(Core::C2DSize(40, 20)), Size(skin.widgets[0]->GetKnobGraphics().GetSize()));
}

TEST(ParamElementBodies, AParamButtonHasItsImagesCountAsPositionsAndLoopsUnlessLoopIsFalse)
{
    CBodySkin<CGUIImageParamButton> skin(&ParamElements::ConfigureImageParamButton);
    skin.folder.WritePicture("button.png", 10, 30);
    // The two buttons differ only in the loop attribute, so a difference in GetLoop comes from
    // that attribute alone.
    ASSERT_TRUE(skin.Parse(std::string(kModel) + "<PROBE param_id=\"g\" image=\"button.png\" images_count=\"3\"/>" +
                           "<PROBE param_id=\"g\" image=\"button.png\" images_count=\"3\" loop=\"false\"/>"))
        << skin.Log();
    ASSERT_EQ(2u, skin.widgets.size());
    for (CGUIImageParamButton* button : skin.widgets)
    {
        EXPECT_EQ(3, button->GetControl().GetTotalPositionsCount());
        // A strip 30 high with 3 frames gives a button of 10 by 10; loop has no effect on the
        // size.
        EXPECT_EQ(Size(Core::C2DSize(10, 10)), Size(button->GetButtonGraphics().GetSize()));
    }
    // The stepping itself is the button's own (its tests click through the positions).
    EXPECT_TRUE(skin.widgets[0]->GetUserControl().GetLoop());
    EXPECT_FALSE(skin.widgets[1]->GetUserControl().GetLoop());
}

TEST(ParamElementBodies, AMeterShowsOneFrameOfItsStripAndPublishesItsDisplayPositionReadOnly)
{
    CBodySkin<CGUIImageParamMeter> skin(&ParamElements::ConfigureImageParamMeter);
    skin.folder.WritePicture("meter.png", 30, 400);
    skin.folder.WritePicture("wide.png", 400, 30);
    // Four meters cover the ways to cut a strip: no orientation, vertical, horizontal, and a count
    // of 0. The link to "m.value" asks for the property of the first one.
    ASSERT_TRUE(skin.Parse(std::string(kModel) + "<PARAM_LINK from=\"m.value\" to=\"sink\"/>" +
                           "<PROBE id=\"m\" param_id=\"g\" image=\"meter.png\" images_count=\"4\"/>" +
                           "<PROBE param_id=\"g\" image=\"meter.png\" images_count=\"4\" "
                           "image_orientation=\"vertical\"/>" +
                           "<PROBE param_id=\"g\" image=\"wide.png\" images_count=\"4\" "
                           "image_orientation=\"horizontal\"/>" +
                           "<PROBE param_id=\"g\" image=\"meter.png\" images_count=\"0\"/>"))
        << skin.Log();
    ASSERT_EQ(4u, skin.widgets.size());
    // The first two sizes agree because frames are stacked vertically when no orientation is
    // given: 400 / 4 is 100 high. The horizontal strip is divided by width instead, 400 / 4 being
    // 100 wide, and a count of 0 keeps the whole picture as one frame.
    EXPECT_EQ(Size(Core::C2DSize(30, 100)), Size(skin.widgets[0]->GetMeterGraphics().GetSize()));
    EXPECT_EQ(Size(Core::C2DSize(30, 100)), Size(skin.widgets[1]->GetMeterGraphics().GetSize()));
    EXPECT_EQ(Size(Core::C2DSize(100, 30)), Size(skin.widgets[2]->GetMeterGraphics().GetSize()));
    EXPECT_EQ(Size(Core::C2DSize(30, 400)), Size(skin.widgets[3]->GetMeterGraphics().GetSize()));
    EXPECT_EQ(4, skin.widgets[0]->GetViewer().GetTotalPositionsCount());

    // "value" is the display position of the meter, not the parameter's value.
    EXPECT_EQ(nullptr, skin.Find("m.value"));
    // The same name is found once the read-only type is asked for, so the null above means not
    // writable and not absent.
    auto* value = LookupObject<TConstParamObject>(skin.window.skinData.GetModel().GetAllObjects(), "m.value", false);
    ASSERT_NE(nullptr, value);
    skin.Find("g")->SetValue(10.0f);
    // The viewer is updated between the change of the parameter and the reading of its position.
    // The value 10 is the top of g's range, so the position is 1; publishing the parameter's own
    // value would give 10 here.
    skin.widgets[0]->GetViewer().Update();
    EXPECT_EQ(1.0f, value->GetValue());
}

// Each side is settled by itself: a given width or height replaces the computed one, and the other
// side keeps the size worked out from the pictures.
TEST(ParamElementBodies, ALinearMeterIsSizedFromItsImagesWithWidthAndHeightOverIt)
{
    struct CRow
    {
        const char* name;
        const char* attributes;
        // The expected axis of the track, false in every row. The row in capitals shows that the
        // orientation is matched with regard to case.
        bool horizontal;
        Core::C2DSize size;
    };
    // A track of 20 by 100 and a thumb of 30 by 10 on a vertical axis: 30 wide, and 100 long
    // plus the thumb's overhang around its centre row 4: 4 before and 5 after its travel.
    const CRow rows[] = {
        {"no size", "", false, Core::C2DSize(30, 109)},
        {"Horizontal in capitals stays vertical", "orientation=\"Horizontal\"", false, Core::C2DSize(30, 109)},
        {"explicit -1 on both sides", "width=\"-1\" height=\"-1\"", false, Core::C2DSize(30, 109)},
        {"height alone", "height=\"50\"", false, Core::C2DSize(30, 50)},
        {"width alone", "width=\"40\"", false, Core::C2DSize(40, 109)},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new skin for each row, so widgets[0] is the meter of that row and nothing carries
        // over.
        CBodySkin<CGUIImageParamLinearMeter> skin(&ParamElements::ConfigureImageParamLinearMeter);
        skin.folder.WritePicture("track.png", 20, 100);
        skin.folder.WritePicture("thumb.png", 30, 10);
        ASSERT_TRUE(skin.Parse(std::string(kModel) + "<PROBE param_id=\"g\" image=\"track.png\" " +
                               "thumb_image=\"thumb.png\" " + row.attributes + "/>"))
            << skin.Log();
        auto& graphics = skin.widgets[0]->GetMeterGraphics();
        EXPECT_EQ(row.horizontal, graphics.GetTrackDrawer().IsHorizontal());
        // A given height of 50 is used as it stands, though it is shorter than the 100 of the
        // track picture; it is neither raised to fit nor added to the overhang.
        EXPECT_EQ(Size(row.size), Size(graphics.GetSize()));
    }
}

TEST(ParamElementBodies, ASliderKeepsItsComputedHeightWithOnlyAWidthAndTakesItsPositionsCountDirectly)
{
    CBodySkin<CSkinLinearParamSlider> skin(&ParamElements::ConfigureImageParamSlider);
    skin.folder.WritePicture("track.png", 10, 100);
    skin.folder.WritePicture("thumb.png", 16, 8);
    // The first slider is the reference with nothing given. The second adds a width and a
    // positions count, so each difference between them can be traced to an attribute.
    ASSERT_TRUE(skin.Parse(std::string(kModel) +
                           "<PROBE param_id=\"g\" image=\"track.png\" thumb_image=\"thumb.png\"/>" +
                           "<PROBE param_id=\"g\" image=\"track.png\" thumb_image=\"thumb.png\" width=\"20\" "
                           "positions_count=\"5\"/>"))
        << skin.Log();
    ASSERT_EQ(2u, skin.widgets.size());
    const Core::C2DSize computed = skin.widgets[0]->GetSliderGraphics().GetSize();
    // Rules out an empty size first, as otherwise the next check could pass with two heights of 0.
    EXPECT_LT(0, computed.height);
    EXPECT_EQ(Size(Core::C2DSize(20, computed.height)), Size(skin.widgets[1]->GetSliderGraphics().GetSize()));
    // -1 keeps the float parameter continuous.
    EXPECT_EQ(-1, skin.widgets[0]->GetControl().GetTotalPositionsCount());
    // The count comes from positions_count as it is; there is no images_count here to derive it
    // from.
    EXPECT_EQ(5, skin.widgets[1]->GetControl().GetTotalPositionsCount());
}

} // namespace
} // namespace Orvex::SkinEngine
