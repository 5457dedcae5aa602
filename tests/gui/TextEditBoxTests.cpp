/*
 * Drives a native text box from both of its ends, the user's keyboard and the text source, and
 * checks what arrives at the other. RecordingText is the source and logs captures and writes; the
 * native field is read back through Objective-C messages. The fixture builds the box over that
 * source, but there is no view until a test calls Create, so settings made before and after
 * creation can be told apart. Tests that care how often the field is written put a CountingField
 * over the view after Create and read the counts from the global gFieldSends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeyWindowTest.h"
#include "WidgetsSupport.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "datamodel/TICaptureValue.h"
#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "platform/coregraphics/CoreText.h"
#include "gui/ICursor.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "gui/osx/OSXSystemServices.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;
using namespace WidgetsSupport;

namespace {

/// A text value that may be null and logs what is done to it: "begin", "end", "set:<text>"
/// ("set:(null)" for null). Every SetValue notifies.
class RecordingText : public DataModel::TICaptureValue<char const*>
{
public:
    char const* GetValue() const override { return null ? nullptr : text.GetString(); }
    void SetValue(char const* value) override
    {
        null = value == nullptr;
        text = value ? value : "";
        log.push_back(std::string("set:") + (value ? value : "(null)"));
        changed.Notify();
    }
    Core::IEventProvider& GetValueChangedEvent() override { return changed; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return began; }
    Core::IEventProvider& GetEndCaptureEvent() override { return ended; }
    bool IsCaptured() const override { return captured; }
    // Flags and logs but does not notify began; a listener on GetBeginCaptureEvent hears nothing
    // from this source, and EndCapture treats ended the same way.
    void BeginCapture() override
    {
        captured = true;
        log.push_back("begin");
    }
    void EndCapture() override
    {
        captured = false;
        log.push_back("end");
    }

    Core::CCharString text;
    bool null = false;
    bool captured = false;
    std::vector<std::string> log;
    Core::CEventProvider changed, began, ended;
};

// Counts by selector name. The counting functions are plain method implementations with no room
// for test state, hence the global; a selector that was not sent reads as 0 through operator[].
std::map<std::string, int> gFieldSends;

void CountingSetString(id self, SEL cmd, id value)
{
    ++gFieldSends["setStringValue:"];
    // The super call starts above the object's current class, so the view must belong directly to
    // the counting class; below a further subclass it would find this function again and recurse.
    objc_super super{self, class_getSuperclass(object_getClass(self))};
    objc_msgSendSuper(&super, cmd, value);
}

void CountingSetColor(id self, SEL cmd, id color)
{
    ++gFieldSends[sel_getName(cmd)];
    objc_super super{self, class_getSuperclass(object_getClass(self))};
    objc_msgSendSuper(&super, cmd, color);
}

/// While it lives, the field view belongs to a subclass of its own class that counts the sends
/// the widget must keep to a minimum; it gives the view its class back and disposes of the
/// subclass afterwards.
class CountingField
{
public:
    explicit CountingField(id view) : view(view), base(object_getClass(view))
    {
        std::string const name = std::string(class_getName(base)) + "_Counting";
        // The runtime returns Nil for a name already taken, so two of these cannot live at once
        // over views of one class.
        counting = objc_allocateClassPair(base, name.c_str(), 0);
        class_addMethod(counting, S("setStringValue:"), objc_imp(CountingSetString), "v@:@");
        class_addMethod(counting, S("setTextColor:"), objc_imp(CountingSetColor), "v@:@");
        class_addMethod(counting, S("setBackgroundColor:"), objc_imp(CountingSetColor), "v@:@");
        objc_registerClassPair(counting);
        // Works on a live object because the subclass adds no instance variables and the memory
        // layout stays the same.
        object_setClass(view, counting);
        gFieldSends.clear();
    }
    ~CountingField()
    {
        // The view leaves first; an instance of a disposed class would keep a dangling class
        // pointer.
        object_setClass(view, base);
        objc_disposeClassPair(counting);
    }

private:
    id view;
    Class base;
    Class counting;
};

// Copies the text, since the UTF8String buffer belongs to the Objective-C side. A nil view or nil
// string ends as a null pointer, because messages to nil answer zero, and comes out as "(nil)".
std::string FieldText(id view)
{
    char const* text = objc_msgSend<char const*>(objc_msgSend<id>(view, S("stringValue")), S("UTF8String"));
    return text ? text : "(nil)";
}

class TextEditBoxTest : public KeyWindowTest
{
protected:
    TextEditBoxTest() : KeyWindowTest(300, 200) { source.text = "start"; }
    ~TextEditBoxTest() override
    {
        box.reset();
        // The view may outlive its widget in the pool; it must not call back.
    }

    id Create()
    {
        box->SetPosition(Core::C2DPoint(10, 10));
        EXPECT_TRUE(box->CreateInWidget(parent));
        return static_cast<id>(box->GetNativeView());
    }

    // Declared before box, which is built with its address and is destroyed first.
    RecordingText source;
    std::unique_ptr<CTextEditBoxBase> box = std::make_unique<CTextEditBoxBase>(&source);
};

TEST_F(TextEditBoxTest, ANewBoxIs75By23BorderedWithTheIBeamAndShowsItsSource)
{
    EXPECT_EQ(box->GetSize().width, 75);
    EXPECT_EQ(box->GetSize().height, 23);
    ASSERT_NE(box->GetCursor(), nullptr);
    EXPECT_STREQ(OrvexCursorName(static_cast<NSCursor*>(box->GetCursor()->GetNativeCursor())), "IBeam");
    EXPECT_EQ(box->GetTextSource(), &source);

    id view = Create();
    ASSERT_NE(view, nil);
    EXPECT_TRUE(box->CanBecomeKeyView());
    EXPECT_TRUE(objc_msgSend<BOOL>(view, S("isBordered")));
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_msgSend<id>(view, S("cell")), S("isScrollable")));
    EXPECT_EQ(FieldText(view), "start");
    EXPECT_TRUE(source.log.empty()) << "creating writes nothing to the source";
}

TEST_F(TextEditBoxTest, TypingWritesEveryTextWithChangeOnTypeAndOnlyTheLastWithout)
{
    struct Row
    {
        bool changeOnType;
        std::vector<std::string> log;
    };
    // With change on type the three keys write "a", "ab" and "abc", and leaving the field writes
    // "abc" once more; without it the write on leaving is the only one. One capture encloses it
    // all in both modes.
    Row const rows[] = {
        {true, {"begin", "set:a", "set:ab", "set:abc", "set:abc", "end"}},
        {false, {"begin", "set:abc", "end"}},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.changeOnType ? "change on type" : "at the end only");
        box = std::make_unique<CTextEditBoxBase>(&source);
        box->SetChangeOnType(row.changeOnType);
        // The first round leaves "abc" in the source; resetting it before Create gives both rounds
        // the same start.
        source.text = "";
        id view = Create();
        box->SelectAllText();
        EXPECT_EQ(objc_msgSend<id>(window, S("firstResponder")), view);
        source.log.clear();
        OrvexUserTypeText("abc");
        OrvexUserLeaveField();
        EXPECT_EQ(source.log, row.log);
        EXPECT_FALSE(source.captured);
        EXPECT_EQ(FieldText(view), "abc");
    }
}

TEST_F(TextEditBoxTest, TheFieldFollowsTheSourceAndIsLeftAloneWhenItAlreadyShowsTheText)
{
    id view = Create();
    CountingField counting(view);
    struct Row
    {
        char const* name;
        char const* value;
        int sends;
        char const* shown;
    };
    // The rows build on each other: the second expects 0 sends because the first left "other" in
    // the field, and the fourth needs the empty text of the third. Reordering them changes the
    // counts.
    Row const rows[] = {
        {"another text", "other", 1, "other"}, {"the text shown", "other", 0, "other"},
        {"the empty text", "", 1, ""},         {"null while the field shows the empty text", nullptr, 1, ""},
        {"null again", nullptr, 1, ""}, // the field always has a string, the source none
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        gFieldSends.clear();
        source.SetValue(row.value);
        EXPECT_EQ(gFieldSends["setStringValue:"], row.sends);
        EXPECT_EQ(FieldText(view), row.shown);
    }
}

TEST_F(TextEditBoxTest, ReleasingReturnNotifiesOnceAndOtherKeysNothing)
{
    Create();
    int returns = 0;
    struct CountReturns : Core::ICommand
    {
        int* count;
        void Execute() override { ++*count; }
    } listener;
    listener.count = &returns;
    box->GetReturnKeyEvent().Connect(&listener);
    box->SelectAllText();

    OrvexUserTypeText("ab");
    EXPECT_EQ(returns, 0);
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_EQ(returns, 0) << "pressing is not releasing";
    OrvexUserKeyUp("\r", nullptr, 36);
    EXPECT_EQ(returns, 1);
    OrvexUserKeyUp("x", nullptr, 7);
    EXPECT_EQ(returns, 1);
    // The listener is a local while the box lives until the fixture ends, so it must be
    // disconnected here.
    box->GetReturnKeyEvent().Disconnect(&listener);
}

TEST_F(TextEditBoxTest, ColoursAreKeptBeforeCreationAndSentOnlyWhenTheyChange)
{
    box->SetTextColor(Graphics::CColor(255, 0, 0));
    box->SetBackgroundColor(Graphics::CColor(0, 0, 255));
    box->SetBordered(false);
    id view = Create();
    EXPECT_FALSE(objc_msgSend<BOOL>(view, S("isBordered")));
    Graphics::CColor const text = ColorFromNative(objc_msgSend<id>(view, S("textColor")));
    Graphics::CColor const back = ColorFromNative(objc_msgSend<id>(view, S("backgroundColor")));
    EXPECT_EQ(text.r, 255);
    EXPECT_EQ(text.b, 0);
    EXPECT_EQ(back.b, 255);
    EXPECT_EQ(back.r, 0);

    // Installed after Create, so the sends that brought the kept colours to the field are not
    // counted.
    CountingField counting(view);
    box->SetTextColor(Graphics::CColor(255, 0, 0));
    box->SetBackgroundColor(Graphics::CColor(0, 0, 255));
    box->SetBackgroundEditColor(Graphics::CColor(9, 9, 9));
    EXPECT_EQ(gFieldSends["setTextColor:"] + gFieldSends["setBackgroundColor:"], 0) << "the kept colours";
    box->SetTextColor(Graphics::CColor(0, 128, 0));
    EXPECT_EQ(gFieldSends["setTextColor:"], 1);
    EXPECT_EQ(ColorFromNative(objc_msgSend<id>(view, S("textColor"))).g, 128);
}

TEST_F(TextEditBoxTest, AFontSetBeforeOrAfterCreationReachesTheField)
{
    Graphics::CFont big{Graphics::CFontDescription()};
    big.SetHeight(20);
    Graphics::CFont small{Graphics::CFontDescription()};
    small.SetHeight(9);
    CGFloat const bigSize = CTFontGetSize(big.GetNativeFont());
    CGFloat const smallSize = CTFontGetSize(small.GetNativeFont());
    // With equal sizes the last check would pass even if the second SetFont did nothing.
    ASSERT_NE(bigSize, smallSize);

    box->SetFont(big);
    id view = Create();
    id font = objc_msgSend<id>(view, S("font"));
    ASSERT_NE(font, nil);
    // NSFont and CTFont are toll-free bridged, so Core Text can measure the field's font directly.
    EXPECT_FLOAT_EQ(CTFontGetSize(reinterpret_cast<CTFontRef>(font)), bigSize);
    box->SetFont(small);
    EXPECT_FLOAT_EQ(CTFontGetSize(reinterpret_cast<CTFontRef>(objc_msgSend<id>(view, S("font")))), smallSize);
}

TEST_F(TextEditBoxTest, ADestroyedBoxLeavesNoListenerOnItsSource)
{
    Create();
    box.reset();
    source.SetValue("after"); // must reach no freed widget
    // Shows that the write was logged; the notification comes after the log entry, so a listener
    // left behind would be called before this line.
    EXPECT_EQ(source.log.back(), "set:after");
}

} // namespace
