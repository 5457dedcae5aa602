/*
 * Puts a container inside a real Cocoa window, turns container coordinates into screen points and
 * records events as text. The fixture's constructor makes the pool and the screen before the
 * window, and its destructor closes the window first. Journal listeners append to a vector they
 * share, so its order is the order of the calls.
 */
#include "tests/widgets/support/NativeWidgetsSupport.h"

#include <cstdio>

namespace WidgetsTest {

CNativeWindowFixture::CNativeWindowFixture(int width, int height)
{
    NSApplicationLoad();
    // Created before the window, so objects autoreleased during the setup land in it.
    pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    OrvexModalScriptClear();
    window.SetPosition(Orvex::Core::C2DPoint(100, 100));
    window.SetSize(Orvex::Core::C2DSize(width, height + 22));
    window.CreateWithNativeParent(nullptr);
    container.SetSize(Orvex::Core::C2DSize(width, height));
    container.CreateIn(objc_msgSend<id>(NativeWindow(), S("contentView")));
    window.SetFocus(true);
}

CNativeWindowFixture::~CNativeWindowFixture()
{
    window.Destroy();
    // Released after Destroy, so objects autoreleased while the window closes go too.
    objc_msgSend(pool, S("release"));
    OrvexSetScreens(nullptr, 0);
    OrvexModalScriptClear();
}

NSPoint CNativeWindowFixture::ScreenPoint(int x, int y) { return ToScreen(x, y, 0); }

NSPoint CNativeWindowFixture::PixelScreenPoint(int x, int y) { return ToScreen(x, y, 1); }

NSPoint CNativeWindowFixture::ToScreen(int x, int y, int rowOffset)
{
    id view = static_cast<id>(container.GetNativeView());
    NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
    bool const flipped = objc_msgSend<BOOL>(view, S("isFlipped")) == YES;
    // In an unflipped view 100 high, y 10 gives 90 for ScreenPoint and 89 for PixelScreenPoint; a
    // flipped view keeps 10 for both.
    NSPoint const local =
        NSMakePoint(CGFloat(x), flipped ? CGFloat(y) : bounds.size.height - CGFloat(rowOffset) - CGFloat(y));
    NSPoint const inWindow = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), local, nil);
    return objc_msgSend<NSPoint>(NativeWindow(), S("convertBaseToScreen:"), inWindow);
}

void PumpMainLoop(double seconds)
{
    // Caps the wait: a request for 30 seconds runs the loop for 5.
    if (seconds > 5.0)
        seconds = 5.0;
    id date = objc_msgSend<id>(objc_getClass("NSDate"), S("dateWithTimeIntervalSinceNow:"), seconds);
    objc_msgSend(objc_msgSend<id>(objc_getClass("NSRunLoop"), S("currentRunLoop")), S("runUntilDate:"), date);
}

std::string FieldText(id control)
{
    id value = objc_msgSend<id>(control, S("stringValue"));
    // A nil value and a null UTF-8 pointer both end as "(nil)", since a std::string can't be built
    // from null.
    char const* text = value != nil ? objc_msgSend<char const*>(value, S("UTF8String")) : nullptr;
    return text != nullptr ? text : "(nil)";
}

CJournalListener::CJournalListener(Orvex::Core::IEventProvider& event, std::vector<std::string>& journal,
                                   std::string word)
    : m_event(event), m_journal(journal), m_word(std::move(word))
{
    m_event.ConnectRef(*this);
}

CJournalListener::~CJournalListener() { m_event.Disconnect(this); }

void CJournalListener::Execute() { m_journal.push_back(detail ? m_word + " " + detail(context) : m_word); }

namespace {

std::string ParamValue(void const* context)
{
    char text[32];
    // %g drops trailing zeros, so 0.5 is journalled as "set 0.5" and 1.0 as "set 1".
    std::snprintf(text, sizeof text, "%g",
                  double(static_cast<Orvex::DataModel::Objects::CCaptureParam const*>(context)->GetValue()));
    return text;
}

} // namespace

CJournalParam::CJournalParam()
    : m_begin(GetBeginCaptureEvent(), journal, "begin"), m_end(GetEndCaptureEvent(), journal, "end"),
      m_set(GetValueSetEvent(), journal, "set")
{
    m_set.detail = ParamValue;
    // Cast to the very type ParamValue casts back to; a void pointer made from another class of
    // the object could hold a different address.
    m_set.context = static_cast<Orvex::DataModel::Objects::CCaptureParam const*>(this);
}

CJournalString::CJournalString()
    : m_begin(GetBeginCaptureEvent(), journal, "begin"), m_end(GetEndCaptureEvent(), journal, "end")
{
}

CJournalString::~CJournalString() = default;

void CJournalString::SetValue(char const* text)
{
    // Written before the base call, so the entry precedes any that the call's own events add.
    journal.push_back(std::string("set ") + (text != nullptr ? text : "(null)"));
    CCaptureString::SetValue(text);
}

} // namespace WidgetsTest
