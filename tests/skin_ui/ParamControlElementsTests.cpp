/*
 * Parses small skins with parameter controls in them and checks which properties the controls put
 * into the model under "id.property" names, with what range, and whether they can be written. A
 * test writes its pictures into the skin's folder first, then parses a model followed by elements
 * inside ROOT, and last looks the names up in the loaded model. PARAM_LINK elements ask for the
 * names, and the sink parameters give those links a target. Writes go through the found objects
 * and are checked on parameter "g", whose range of 0 to 10 turns a position of 0.5 into a value of
 * 5.
 */
#include "SkinEngine/LookupObject.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "tests/skin_ui/SkinUITestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Orvex::SkinEngine {
namespace {

// "g" for the widgets; the sinks take the links that ask for published properties.
const char kModel[] = "<MODEL><PARAM id=\"g\" min=\"0\" max=\"10\"/><PARAM id=\"sink\" max=\"2147483648\"/>"
                      "<PARAM id=\"sink2\" max=\"2147483648\"/></MODEL>";

/// A skin window's factory whose skins put their elements in ROOT, a root cell that the skin
/// data owns, as the window's own cell will be.
class CElementSkin : public SkinUITest::CProbeSkin
{
public:
    // ROOT has to be known to the factory before Parse, which wraps the elements in it.
    CElementSkin()
    {
        factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement());
    }
    // The model text stays outside ROOT and comes first. A caller may append a second MODEL
    // element to it, as the text element test does to add a string.
    bool Parse(std::string const& model, std::string const& elements)
    {
        return CProbeSkin::Parse(model + "<ROOT>" + elements + "</ROOT>");
    }
    // Gives null for a name that exists but is published read-only, because the lookup asks for
    // the writable type. Tests pair it with FindConst to tell "read-only" from "absent".
    TParamObject* Find(const char* name)
    {
        return LookupObject<TParamObject>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
    // Finds read-only objects, which Find does not return.
    TConstParamObject* FindConst(const char* name)
    {
        return LookupObject<TConstParamObject>(window.skinData.GetModel().GetAllObjects(), name, false);
    }
};

TEST(ParamControlElements, AKnobsPublishedPositionIsReadWriteAndMovesItsParameter)
{
    CElementSkin skin;
    skin.folder.WritePicture("knob.png", 20, 220);
    ASSERT_TRUE(skin.Parse(kModel,
                           "<PARAM_LINK from=\"knob1.value\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"knob1.positions_count\" to=\"sink2\"/>"
                           "<IMAGE_PARAM_KNOB id=\"knob1\" param_id=\"g\" image=\"knob.png\" images_count=\"11\"/>"
                           "<IMAGE_PARAM_KNOB param_id=\"g\" image=\"knob.png\"/>"))
        << skin.Log();
    TParamObject* value = skin.Find("knob1.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->GetInfo().GetType());
    EXPECT_EQ(0.0f, value->GetInfo().GetMin());
    EXPECT_EQ(1.0f, value->GetInfo().GetMax());
    // Half of the knob's travel over the 0 to 10 range of "g" is 5, and reading the position back
    // gives the 0.5 that was written.
    value->SetValue(0.5f);
    EXPECT_FLOAT_EQ(5.0f, skin.Find("g")->GetValue());
    EXPECT_FLOAT_EQ(0.5f, value->GetValue());

    TParamObject* positions = skin.Find("knob1.positions_count");
    ASSERT_NE(nullptr, positions);
    // The count starts as the images_count of the element, here 11.
    EXPECT_EQ(11.0f, positions->GetValue());
    // 2147483648 is one more than INT_MAX, so the count has to saturate. A float cannot hold
    // INT_MAX exactly: float(INT_MAX) rounds up to 2147483648, which makes the two sides equal
    // here. The exact integer is checked on a control in the display binding tests.
    positions->SetValue(2147483648.0f);
    EXPECT_EQ(float(INT_MAX), positions->GetValue());
}

TEST(ParamControlElements, EveryFilmStripElementLoadsWithAnImagesCountOfZero)
{
    for (const char* element : {"IMAGE_PARAM_KNOB", "IMAGE_PARAM_METER", "IMAGE_PARAM_BUTTON"})
    {
        SCOPED_TRACE(element);
        // A new skin for each element lets all three use the id "w" without their names meeting in
        // one model.
        CElementSkin skin;
        skin.folder.WritePicture("strip.png", 20, 40);
        ASSERT_TRUE(skin.Parse(kModel, std::string("<PARAM_LINK from=\"w.positions_count\" to=\"sink2\"/><") + element +
                                           " id=\"w\" param_id=\"g\" image=\"strip.png\" images_count=\"0\"/>"))
            << skin.Log();
        ASSERT_NE(nullptr, skin.Find("w.positions_count"));
        // An images_count of 0 does not fail the element and does not reach the published count,
        // which is 1 instead.
        EXPECT_EQ(1.0f, skin.Find("w.positions_count")->GetValue());
    }
}

TEST(ParamControlElements, TheControlsPublishPushedReadOnlyAndTheMetersTheirDisplayValue)
{
    CElementSkin skin;
    skin.folder.WritePicture("strip.png", 20, 40);
    skin.folder.WritePicture("track.png", 10, 100);
    // Several links may share one sink: six published names lead to it here, and the skin still
    // loads.
    ASSERT_TRUE(skin.Parse(kModel,
                           "<PARAM_LINK from=\"k.pushed\" to=\"sink\"/><PARAM_LINK from=\"b.pushed\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"t.pushed\" to=\"sink\"/><PARAM_LINK from=\"m.value\" to=\"sink\"/>"
                           "<PARAM_LINK from=\"l.value\" to=\"sink\"/><PARAM_LINK from=\"s.value\" to=\"sink\"/>"
                           "<IMAGE_PARAM_KNOB id=\"k\" param_id=\"g\" image=\"strip.png\"/>"
                           "<IMAGE_PARAM_BUTTON id=\"b\" param_id=\"g\" image=\"strip.png\"/>"
                           "<IMAGE_PARAM_TOGGLE_SWITCH id=\"t\" param_id=\"g\" image=\"strip.png\"/>"
                           "<IMAGE_PARAM_METER id=\"m\" param_id=\"g\" image=\"strip.png\"/>"
                           "<IMAGE_PARAM_LINEAR_METER id=\"l\" param_id=\"g\" image=\"track.png\"/>"
                           "<IMAGE_PARAM_SLIDER id=\"s\" param_id=\"g\" image=\"track.png\"/>"))
        << skin.Log();
    for (const char* name : {"k.pushed", "b.pushed", "t.pushed"})
    {
        SCOPED_TRACE(name);
        // Null from the writable lookup together with a hit from the constant one shows that the
        // flag exists and is read-only.
        EXPECT_EQ(nullptr, skin.Find(name));
        ASSERT_NE(nullptr, skin.FindConst(name));
        EXPECT_STREQ("Pushed", skin.FindConst(name)->GetInfo().GetName());
    }
    for (const char* name : {"m.value", "l.value"})
    {
        SCOPED_TRACE(name);
        // A meter only displays its parameter, so its position cannot be written, unlike the
        // position of the slider below.
        EXPECT_EQ(nullptr, skin.Find(name));
        ASSERT_NE(nullptr, skin.FindConst(name));
    }
    // The slider's position is the control's, writable.
    ASSERT_NE(nullptr, skin.Find("s.value"));
    // Position 1 is the end of the range, so "g" goes to its maximum of 10.
    skin.Find("s.value")->SetValue(1.0f);
    EXPECT_FLOAT_EQ(10.0f, skin.Find("g")->GetValue());
    skin.Find("g")->SetValue(5.0f);
}

TEST(ParamControlElements, AKnobWithoutIdPublishesNothingAndItsElementSucceeds)
{
    CElementSkin skin;
    skin.folder.WritePicture("knob.png", 20, 40);
    ASSERT_TRUE(skin.Parse(kModel, "<IMAGE_PARAM_KNOB param_id=\"g\" image=\"knob.png\"/>")) << skin.Log();
    // Joining an empty id with the property could give the name with or without its dot, so both
    // spellings are looked up.
    EXPECT_EQ(nullptr, skin.Find(".value"));
    EXPECT_EQ(nullptr, skin.Find("value"));
}

TEST(ParamControlElements, AMenuButtonWithAnInvalidValueFormatWarnsAndStillLoads)
{
    for (const char* element : {"IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON"})
    {
        SCOPED_TRACE(element);
        CElementSkin skin;
        skin.folder.WritePicture("menu.png", 20, 10);
        // Two elements of the same kind differ only in their format, so the log shows that "x" is
        // refused and ".1" accepted. The refused format costs a warning and not the load.
        ASSERT_TRUE(skin.Parse(kModel, std::string("<") + element +
                                           " param_id=\"g\" image=\"menu.png\" value_format=\"x\"/><" + element +
                                           " param_id=\"g\" image=\"menu.png\" value_format=\".1\"/>"))
            << skin.Log();
        // The message names the element that had the bad format, so the expected text is built
        // anew for each of the two kinds.
        const std::string warning = std::string("1:") + element + ", 'x' : Invalid value format. Using default.\n";
        EXPECT_NE(std::string::npos, skin.Log().find(warning)) << skin.Log();
        EXPECT_EQ(std::string::npos, skin.Log().find("'.1'")) << skin.Log();
    }
}

TEST(ParamControlElements, TheInvisibleControlsPublishTheirPositionAndLoadWithAnySize)
{
    CElementSkin skin;
    // The sizes are partly left out and one width is negative; neither stops the load. No picture
    // is written, as these elements name none.
    ASSERT_TRUE(skin.Parse(kModel, "<PARAM_LINK from=\"b.value\" to=\"sink\"/>"
                                   "<PARAM_LINK from=\"t.value\" to=\"sink\"/>"
                                   "<PARAM_LINK from=\"m.value\" to=\"sink\"/>"
                                   "<INVISIBLE_PARAM_BUTTON id=\"b\" param_id=\"g\" width=\"40\"/>"
                                   "<INVISIBLE_PARAM_TOGGLE_SWITCH id=\"t\" param_id=\"g\" width=\"-5\"/>"
                                   "<INVISIBLE_PARAM_MENU_BUTTON id=\"m\" param_id=\"g\" height=\"12\"/>"))
        << skin.Log();
    for (const char* name : {"b.value", "t.value", "m.value"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(nullptr, skin.Find(name));
    }
    // Writing the toggle's position moves the shared parameter: 1 maps to the maximum of 10.
    skin.Find("t.value")->SetValue(1.0f);
    EXPECT_FLOAT_EQ(10.0f, skin.Find("g")->GetValue());
}
TEST(ParamControlElements, ImageAndActionButtonElementsLoadAndTheImageButtonPublishesPushed)
{
    CElementSkin skin;
    skin.folder.WritePicture("picture.png", 20, 10);
    skin.folder.WritePicture("corner.png", 4, 4);
    // The skin must load although one picture is missing, the group box has only one of its corner
    // pictures and a button has a negative width.
    ASSERT_TRUE(skin.Parse(kModel, "<PARAM_LINK from=\"a.pushed\" to=\"sink\"/>"
                                   "<IMAGE image=\"picture.png\" repeat=\"true\" stretch=\"true\"/>"
                                   "<IMAGE image=\"missing.png\"/>"
                                   "<IMAGE_GROUP_BOX image_top_left=\"corner.png\" width=\"30\"/>"
                                   "<IMAGE_ACTION_BUTTON id=\"a\" image=\"picture.png\"/>"
                                   "<INVISIBLE_ACTION_BUTTON width=\"-5\"/>"))
        << skin.Log();
    EXPECT_EQ(nullptr, skin.Find("a.pushed"));
    TConstParamObject* pushed = skin.FindConst("a.pushed");
    ASSERT_NE(nullptr, pushed);
    EXPECT_STREQ("Pushed", pushed->GetInfo().GetName());
    // The flag is 0 because nothing has pressed the button since the load.
    EXPECT_EQ(0.0f, pushed->GetValue());
}
TEST(ParamControlElements, TextElementsLoadAndAParamTextWithAnInvalidValueFormatWarns)
{
    CElementSkin skin;
    // The second MODEL adds string "s", which the elements with string_id refer to. Word breaking
    // is tried both with a width and without one.
    ASSERT_TRUE(skin.Parse(std::string(kModel) + "<MODEL><STRING id=\"s\" value=\"hello\"/></MODEL>",
                           "<TEXT value=\"fixed\" word_break=\"true\"/>"
                           "<TEXT string_id=\"s\" width=\"100\" word_break=\"true\"/>"
                           "<TEXT_FIELD string_id=\"s\"/>"
                           "<PARAM_TEXT param_id=\"g\" value_format=\"%d\"/>"
                           "<PARAM_TEXT param_id=\"g\" height=\"20\" value_format=\".1\"/>"))
        << skin.Log();
    // "%d" is refused with a warning and the element falls back to the default format, while ".1"
    // leaves no trace in the log.
    EXPECT_NE(std::string::npos, skin.Log().find("1:PARAM_TEXT, '%d' : Invalid value format. Using default.\n"))
        << skin.Log();
    EXPECT_EQ(std::string::npos, skin.Log().find("'.1'")) << skin.Log();
}
} // namespace
} // namespace Orvex::SkinEngine
