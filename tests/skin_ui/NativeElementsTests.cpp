// Elements seen through a loaded skin window: the native text edit boxes, typing into them, and
// the picture of a skin with a pad, a joystick and a parameter text control.

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "skin_ui/CGUISkinWindow.h"
#include "OnScreenSkin.h"
#include "SkinUITestSupport.h"
#include "datamodel/CCaptureParam.h"
#include "gui/NativeServices.h"
#include "gui/osx/CFrameWindow.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/foundation/Foundation.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"
#include "widgets/gui/CGUISysStringEditBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using GUI::Widgets::CTextEditBoxBase;
using SkinUITest::CTempFolder;
using SkinUITest::FormatLog;

namespace {

using SkinUITest::Rgb;

// Gives the selector for a name, registering the name with the runtime when it is not known yet.
SEL S(char const* name) { return sel_registerName(name); }

// Asks the native view itself for its text instead of the box object, so a test sees what the
// field holds on screen. A nil value or a null C string becomes "(nil)": a std::string must not be
// built from null, and the failed comparison then stays readable.
std::string FieldText(CTextEditBoxBase& box)
{
    id value = objc_msgSend<id>(static_cast<id>(box.GetNativeView()), S("stringValue"));
    char const* text = value != nil ? objc_msgSend<char const*>(value, S("UTF8String")) : nullptr;
    return text != nullptr ? text : "(nil)";
}

/// A key framework window of 300 x 200 on one 1280 x 800 screen that loads skins into a skin
/// window.
class NativeElements : public ::testing::Test
{
protected:
    // Wraps the body in a SKIN of 300 x 200, the size m_screen was made with, and loads it. A test
    // may call this again after destroying the skin, since the frame is created on the first call
    // and kept.
    bool Load(const std::string& body, const std::string& skinAttributes = "")
    {
        // m_screen.Load would create the frame too, but it has to exist already here because the
        // focus is set before the skin loads.
        if (!m_frame.IsCreated() && !m_frame.CreateWithNativeParent(nullptr))
            return false;
        m_frame.SetFocus(true);
        return m_screen.Load("<SKIN width=\"300\" height=\"200\" " + skinAttributes + ">" + body + "</SKIN>");
    }
    std::string Log() { return m_screen.Log(); }

    /// The edit boxes among the skin's native widgets, in skin order.
    std::vector<CTextEditBoxBase*> Boxes()
    {
        // The cast drops native widgets of other kinds. The pointers are only borrowed from the
        // loaded skin, so a test fetches them again after each Load and does not keep them past
        // Destroy.
        std::vector<CTextEditBoxBase*> boxes;
        for (GUI::IChildCreate* widget : m_skin.GetSkinData().GetWidgets())
            if (auto* box = dynamic_cast<CTextEditBoxBase*>(widget))
                boxes.push_back(box);
        return boxes;
    }
    template <class Object>
    Object* Find(const char* name)
    {
        return m_screen.Find<Object>(name);
    }

    // Declared ahead of the references below, which bind to its members; members are initialised
    // in the order of declaration.
    SkinUITest::COnScreenSkin m_screen{300, 200};
    CTempFolder& m_folder = m_screen.folder;
    GUI::CFrameWindow& m_frame = m_screen.frame;
    CGUISkinWindow& m_skin = m_screen.skin;
};

// The default of 1.5 tells the formats apart: two decimals show "1.50", one decimal "1.5". The
// maximum of 10 leaves room for the 7 that is typed later.
const char kModel[] = "<MODEL><STRING id=\"s\" value=\"\"/><PARAM id=\"g\" max=\"10\" default=\"1.5\"/></MODEL>";

// Loads one box per row and compares everything its attributes can set. The two switches take only
// their exact word: show_edges must be "false" to remove the border and change_on_type must be
// "true" to turn on, while "no" and "yes" leave the defaults in place.
TEST_F(NativeElements, EditBoxesAreNativeFieldsSizedAndStyledByTheirAttributes)
{
    struct CRow
    {
        const char* name;
        const char* markup;
        // Width and height joined by an "x", as the check below builds it from GetSize.
        const char* size;
        bool bordered;
        bool changeOnType;
        // Decimal red, green and blue as Rgb writes them, so #102030 is "16,32,48".
        std::string textColor;
        std::string background; // empty: the field's own default
    };
    // Width and height default separately: the last row gives only a height of 24 and keeps the
    // width of 100. The row with the enclosing ROW shows that a box without a text_color of its
    // own inherits one.
    const CRow rows[] = {
        {"defaults", "<TEXT_EDIT_BOX string_id=\"s\"/>", "100x20", true, false, "0,0,0", ""},
        {"show_edges \"no\" keeps the border", "<TEXT_EDIT_BOX show_edges=\"no\"/>", "100x20", true, false, "0,0,0",
         ""},
        {"show_edges \"false\" removes it", "<TEXT_EDIT_BOX show_edges=\"false\"/>", "100x20", false, false, "0,0,0",
         ""},
        {"change_on_type \"true\"", "<TEXT_EDIT_BOX change_on_type=\"true\"/>", "100x20", true, true, "0,0,0", ""},
        {"change_on_type \"yes\" stays off", "<TEXT_EDIT_BOX change_on_type=\"yes\"/>", "100x20", true, false, "0,0,0",
         ""},
        {"size and colours", "<TEXT_EDIT_BOX width=\"60\" height=\"30\" background_color=\"#102030\"/>", "60x30", true,
         false, "0,0,0", "16,32,48"},
        {"text colour of the enclosing row", "<ROW text_color=\"#00ff00\"><TEXT_EDIT_BOX/></ROW>", "100x20", true,
         false, "0,255,0", ""},
        {"parameter box defaults", "<PARAM_TEXT_EDIT_BOX param_id=\"g\"/>", "100x20", true, false, "0,0,0", ""},
        {"parameter box attributes",
         "<PARAM_TEXT_EDIT_BOX param_id=\"g\" text_color=\"#ff0000\" show_edges=\"false\" change_on_type=\"true\" "
         "height=\"24\"/>",
         "100x24", false, true, "255,0,0", ""},
    };
    // Asked from the system colours rather than written as numbers, so rows with no background
    // follow whatever the platform layer reports.
    const std::string fieldBackground = Rgb(GUI::GetSystemColor(1));
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The model comes first in the skin text and supplies the s and g that the rows refer to.
        // A failed assertion leaves the test at once; the fixture's destructor then destroys a
        // skin that is still created.
        ASSERT_TRUE(Load(std::string(kModel) + row.markup)) << Log();
        const std::vector<CTextEditBoxBase*> boxes = Boxes();
        ASSERT_EQ(1u, boxes.size()) << "the box itself is the native widget, not an adapter around it";
        CTextEditBoxBase& box = *boxes[0];
        EXPECT_TRUE(box.IsCreated());
        EXPECT_NE(nullptr, box.GetNativeView());
        EXPECT_EQ(row.size, std::to_string(box.GetSize().width) + "x" + std::to_string(box.GetSize().height));
        EXPECT_EQ(row.bordered, box.IsBordered());
        EXPECT_EQ(row.changeOnType, box.IsChangeOnType());
        EXPECT_EQ(row.textColor, Rgb(box.GetTextColor()));
        EXPECT_EQ(row.background.empty() ? fieldBackground : row.background, Rgb(box.GetBackgroundColor()));
        EXPECT_NE(nullptr, box.GetFont());
        // The next row loads into the same skin window. The box reference above must not be used
        // after this.
        m_skin.Destroy();
    }
}

// Types "abc" into a box on the string s and reads the string twice, before and after leaving the
// field. Only the first reading depends on change_on_type; in both rows the skin is captured while
// editing and released afterwards, and the string ends as "abc".
TEST_F(NativeElements, WithoutChangeOnTypeTheStringChangesOnlyWhenEditingEnds)
{
    struct CRow
    {
        const char* attributes;
        const char* whileTyping;
    };
    const CRow rows[] = {{"", ""}, {"change_on_type=\"true\"", "abc"}};
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        ASSERT_TRUE(Load(std::string(kModel) + "<TEXT_EDIT_BOX string_id=\"s\" " + row.attributes + "/>")) << Log();
        ASSERT_EQ(1u, Boxes().size());
        // Besides giving access to the box, the cast checks that TEXT_EDIT_BOX makes the string
        // kind of edit box and not the parameter kind.
        auto* box = dynamic_cast<DataModel::GUIWidgets::CGUISysStringEditBox*>(Boxes()[0]);
        ASSERT_NE(nullptr, box);
        TStringObject* string = Find<TStringObject>("s");
        ASSERT_NE(nullptr, string);
        box->SelectAllText();
        OrvexUserTypeText("abc");
        EXPECT_STREQ(row.whileTyping, string->GetValue());
        EXPECT_TRUE(m_skin.GetSkinData().IsCaptured()) << "the box's edit counts among the skin's gestures";
        // Leaving the field is what ends the edit, so the checks on the unfinished state have to
        // come before it.
        OrvexUserLeaveField();
        EXPECT_STREQ("abc", string->GetValue());
        EXPECT_FALSE(m_skin.GetSkinData().IsCaptured());
        m_skin.Destroy();
    }
}

// Puts three boxes on one parameter that differ only in value_format. A format of ".2" gives two
// decimals, while ".2x" is refused for its letter and shows the same text as no format at all.
TEST_F(NativeElements, AParamTextEditBoxShowsItsValueFormatAndALetterKeepsTheDefault)
{
    // "{value}" is the number in the value format; the box's own template shows the
    // description's text instead.
    ASSERT_TRUE(Load(std::string(kModel) +
                     "<PARAM_TEXT_EDIT_BOX param_id=\"g\" content=\"{value}\" value_format=\".2\"/>"
                     "<PARAM_TEXT_EDIT_BOX param_id=\"g\" content=\"{value}\" value_format=\".2x\"/>"
                     "<PARAM_TEXT_EDIT_BOX param_id=\"g\" content=\"{value}\"/>"))
        << Log();
    const std::vector<CTextEditBoxBase*> boxes = Boxes();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("1.50", FieldText(*boxes[0]));
    EXPECT_EQ("1.5", FieldText(*boxes[1])) << "the default \"%.1f\"";
    EXPECT_EQ("1.5", FieldText(*boxes[2]));

    // Typing writes the parameter when editing ends, inside a gesture of the skin.
    boxes[0]->SelectAllText();
    // With the whole "1.50" selected, the 7 replaces it instead of being added to it.
    OrvexUserTypeText("7");
    EXPECT_TRUE(m_skin.GetSkinData().IsCaptured());
    OrvexUserLeaveField();
    EXPECT_FALSE(m_skin.GetSkinData().IsCaptured());
    EXPECT_FLOAT_EQ(7.0f, Find<TParamObject>("g")->GetValue());
    // The box writes its text anew after the edit, in its own format: the typed "7" comes back as
    // "7.00".
    EXPECT_EQ("7.00", FieldText(*boxes[0]));
}

// Renders the skin and sorts each pixel by colour into thumb, background or anything else, then
// works out from the bounds where the elements were placed.
TEST_F(NativeElements, APadAJoystickAndAParameterTextControlOnScreen)
{
    // The picture has to be in the skin's folder before the load, because thumb_image names it
    // there.
    m_folder.WritePicture("thumb.png", 20, 20);
    ASSERT_TRUE(Load("<MODEL><PARAM id=\"g\" max=\"10\" default=\"5\"/><PARAM id=\"h\" max=\"1\"/></MODEL>"
                     "<ROW>"
                     "<XY_PARAM_PAD x_param_id=\"g\" width=\"60\" height=\"60\"/>"
                     "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"g\" y_param_id=\"h\" width=\"80\" height=\"80\" "
                     "thumb_image=\"thumb.png\" h_margin=\"10\" v_margin=\"10\"/>"
                     "<PARAM_TEXT_CONTROL param_id=\"g\" text_color=\"#ffffff\" value_format=\".1\" "
                     "content=\"{value} dB\"/></ROW>",
                     "background_color=\"#102030\""))
        << Log();
    const OrvexTest::CRgbaImage image = m_screen.Render("pads.png");
    ASSERT_EQ(300, image.width);
    // The bounds start inside out, so the first matching pixel sets them all. With no thumb found,
    // right minus left stays at -1 - 300 = -301 and cannot pass for 19.
    int thumb = 0, thumbLeft = image.width, thumbRight = -1, thumbTop = image.height, thumbBottom = -1;
    int text = 0, textLeft = image.width, textTop = image.height, textBottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] == 200 && p[1] == 100 && p[2] == 50)
            {
                ++thumb;
                thumbLeft = std::min(thumbLeft, x);
                thumbRight = std::max(thumbRight, x);
                thumbTop = std::min(thumbTop, y);
                thumbBottom = std::max(thumbBottom, y);
            }
            else if (!(p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30))
            {
                // A pixel that is neither thumb nor background counts as text. Anything drawn by
                // the pad or the joystick would therefore land here and pull textLeft to the left
                // of the thumb.
                ++text;
                textLeft = std::min(textLeft, x);
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
        }
    EXPECT_EQ(400, thumb);
    // Both bounds are inclusive, so 20 pixels across differ by 19.
    EXPECT_EQ(19, thumbRight - thumbLeft) << "one 20 x 20 thumb";
    EXPECT_EQ(19, thumbBottom - thumbTop);
    EXPECT_GT(text, 50) << "the text control's text";
    EXPECT_LT(textBottom - textTop, 20) << "one line of text";
    EXPECT_GT(textLeft, thumbRight) << "nothing drawn but the thumb and, right of the joystick, the text";
    // x at the middle of its range centres the thumb in the 80 pixels; y at 0 puts it on the
    // bottom margin of 10 (the window's rows run top down); the thumb is centred on that point.
    const int joystickLeft = (thumbLeft + thumbRight + 1) / 2 - 40;
    // The added 1 makes up for the inclusive bounds. A thumb on rows 120 to 139 has its centre at
    // (120 + 139 + 1) / 2 = 130, and the margin of 10 puts the joystick's bottom at 140, which is
    // also (200 - 80) / 2 + 80.
    const int joystickBottom = (thumbTop + thumbBottom + 1) / 2 + 10;
    EXPECT_EQ((200 - 80) / 2 + 80, joystickBottom) << "the 80-pixel joystick centred in the window";
    EXPECT_GE(joystickLeft, 60) << "room for the pad on its left";
}

// Parses without a window on screen and looks at the log alone: the faulty format is reported, yet
// parsing succeeds.
TEST(TextEditBoxElements, ALetterInTheValueFormatOnlyWarnsAndTheBoxesLoad)
{
    SkinUITest::CProbeSkin skin;
    ASSERT_TRUE(skin.Parse(std::string(kModel) + "<PARAM_TEXT_EDIT_BOX param_id=\"g\" value_format=\".2x\"/>"
                                                 "<PARAM_TEXT_EDIT_BOX param_id=\"g\" value_format=\".2\"/>"
                                                 "<TEXT_EDIT_BOX string_id=\"s\"/>"))
        << skin.Log();
    std::string problems;
    // Keeps messages of type 0 and 1 and drops the higher types. The single line expected below
    // thus also shows that the ".2" box and the string box reported nothing of that kind.
    for (int i = 0; i < skin.log.GetCount(); ++i)
        if (skin.log.GetMessage(i).type < 2)
            problems +=
                std::to_string(skin.log.GetMessage(i).type) + ":" + skin.log.GetMessage(i).text.GetString() + "\n";
    EXPECT_EQ("1:PARAM_TEXT_EDIT_BOX, '.2x' : Invalid value format. Using default.\n", problems);
}

} // namespace
