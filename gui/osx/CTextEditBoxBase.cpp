#include "gui/osx/CTextEditBoxBase.h"

#include <cstring>

#include "graphics/IFont.h"
#include "gui/CCursor.h"
#include "gui/NativeServices.h"
#include "gui/osx/COSXEvents.h"
#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI::Widgets {

namespace {

char const kMember[] = "m_GUISysTextEditBoxBaseMember";
char const kMemberType[] = "^{CTextEditBoxBase=^^?}";
int const kIBeamCursor = 12;

SEL S(char const* name) { return sel_registerName(name); }

bool SameColor(Graphics::CColor const& a, Graphics::CColor const& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

SEL const kBegin = sel_registerName("textDidBeginEditing:");
SEL const kChange = sel_registerName("textDidChange:");
SEL const kEnd = sel_registerName("textDidEndEditing:");

CTextEditBoxBase* BoxOf(id view) { return static_cast<CTextEditBoxBase*>(GetPointerVariable(view, kMember)); }

/// The three text entries: the Cocoa method first, then the widget's handling.
void TextEntry(id self, SEL cmd, id notification)
{
    CTextEditBoxBase* box = BoxOf(self);
    if (box == nullptr)
        return;
    Private::COSXNativeNotificationEvent event(self, cmd, notification);
    box->WindowProc(event);
    if (cmd == kBegin)
        box->OnEditingBegan();
    else if (cmd == kChange)
        box->OnTextChanged();
    else if (cmd == kEnd)
        box->OnEditingEnded();
}

/// Sends the colour to the field with the selector, releasing the NSColor after use.
void SendColor(id view, char const* selector, Graphics::CColor const& color)
{
    if (view == nil)
        return;
    id native = ColorToNative(color);
    objc_msgSend(view, S(selector), native);
    objc_msgSend(native, S("release"));
}

/// Sets the field's string to the text; null gives "".
void SendString(id view, char const* text)
{
    CAutoreleasePoolScope pool;
    objc_msgSend(view, S("setStringValue:"), objc_msgSend<id>(StringToNative(text ? text : ""), S("autorelease")));
}

} // namespace

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<char const*>* textSource)
    : m_textSource(textSource), m_refreshConnection(this, &CTextEditBoxBase::Invalidate),
      m_textColor(GetSystemColor(0)), m_backgroundColor(GetSystemColor(1)), m_backgroundEditColor(GetSystemColor(1))
{
    m_textSource->GetValueChangedEvent().ConnectRef(m_refreshConnection);
    CCursor* cursor = CreateSystemCursor(kIBeamCursor);
    SetCursor(cursor); // keeps its own copy
    delete cursor;
    SetSize(Core::C2DSize(75, 23));
    SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    m_textSource->GetValueChangedEvent().Disconnect(&m_refreshConnection);
    // A view kept alive elsewhere must not reach this widget any more.
    SetPointerVariable(View(), kMember, nullptr);
    delete m_font;
    m_font = nullptr;
}

void CTextEditBoxBase::SetTextColor(Graphics::CColor color)
{
    if (SameColor(color, m_textColor))
        return;
    m_textColor = color;
    SendColor(View(), "setTextColor:", color);
}

void CTextEditBoxBase::SetBackgroundColor(Graphics::CColor color)
{
    if (SameColor(color, m_backgroundColor))
        return;
    m_backgroundColor = color;
    SendColor(View(), "setBackgroundColor:", color);
}

void CTextEditBoxBase::SetBackgroundEditColor(Graphics::CColor color)
{
    if (!SameColor(color, m_backgroundEditColor))
        m_backgroundEditColor = color;
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_bordered = bordered;
    objc_msgSend(View(), S("setBordered:"), BOOL(bordered ? YES : NO));
}

void CTextEditBoxBase::SetFont(Graphics::IFont const& font)
{
    // Clone first: the font given may be the one held.
    Graphics::IFont* copy = font.Clone();
    delete m_font;
    m_font = copy;
    ApplyFont();
}

void CTextEditBoxBase::SelectAllText() { objc_msgSend(View(), S("selectText:"), nil); }

void CTextEditBoxBase::Invalidate()
{
    CWidget::Invalidate();
    if (m_updating)
        return;
    m_updating = true;
    Core::CCharString shown;
    bool const hasString = ReadFieldText(shown);
    char const* value = m_textSource->GetValue();
    // One null and one not differ; two texts differ by their bytes.
    bool const differ =
        (value == nullptr || !hasString) ? (value == nullptr) != !hasString : std::strcmp(value, shown) != 0;
    if (differ && View() != nil)
        SendString(View(), value);
    m_updating = false;
}

bool CTextEditBoxBase::CreateNativeView(IWidget& parent)
{
    if (!CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSTextField"), "CTextEditBoxBase"))
        return false;
    id view = View();
    SetPointerVariable(view, kMember, this);
    if (m_bordered)
        objc_msgSend(view, S("setBordered:"), BOOL(YES));
    if (m_font != nullptr)
        ApplyFont();
    SendColor(view, "setTextColor:", m_textColor);
    SendColor(view, "setBackgroundColor:", m_backgroundColor);
    objc_msgSend(view, S("setBordered:"), BOOL(m_bordered ? YES : NO));
    // Longer text scrolls instead of wrapping.
    objc_msgSend(objc_msgSend<id>(view, S("cell")), S("setScrollable:"), BOOL(YES));
    SendString(view, m_textSource->GetValue());
    return true;
}

Class CTextEditBoxBase::SetupNativeClass(Class superclass, char const* name)
{
    Class cls = CWidget::SetupNativeClass(superclass, name);
    if (cls == Nil)
        return Nil;
    for (SEL selector : {kBegin, kChange, kEnd})
        ObjCAddMethod(cls, selector, objc_imp(TextEntry), kObjectArgumentMethodTypes);
    ObjCAddPointerVariable(cls, kMember, kMemberType);
    return cls;
}

void CTextEditBoxBase::OnNativeInputEvent(Private::COSXNativeNSEvent& event)
{
    CWidget::OnNativeInputEvent(event);
    id nsEvent = event.GetNSEvent();
    if (objc_msgSend<NSUInteger>(nsEvent, S("type")) != NSKeyUp)
        return;
    Private::COSXKeyEvent key(event);
    if (key.GetKeyCode() == kKeyReturn)
        m_returnKeyEvent.Notify();
}

void CTextEditBoxBase::OnEditingBegan() { m_textSource->BeginCapture(); }

void CTextEditBoxBase::OnTextChanged()
{
    if (!m_changeOnType)
        return;
    Core::CCharString text;
    bool const hasString = ReadFieldText(text);
    m_textSource->SetValue(hasString ? text.GetString() : nullptr);
}

void CTextEditBoxBase::OnEditingEnded()
{
    Core::CCharString text;
    bool const hasString = ReadFieldText(text);
    m_textSource->SetValue(hasString ? text.GetString() : nullptr);
    m_textSource->EndCapture();
}

bool CTextEditBoxBase::ReadFieldText(Core::CCharString& text) const
{
    CAutoreleasePoolScope pool;
    id string = objc_msgSend<id>(View(), S("stringValue"));
    char const* utf8 = objc_msgSend<char const*>(string, S("UTF8String"));
    text = utf8 ? utf8 : "";
    return utf8 != nullptr;
}

void CTextEditBoxBase::ApplyFont()
{
    id view = View();
    if (view == nil)
        return;
    id native = m_font ? AsNSFont(reinterpret_cast<id>(const_cast<OrvexCTFont*>(m_font->GetNativeFont()))) : nil;
    objc_msgSend(view, S("setFont:"), native);
}

} // namespace Orvex::GUI::Widgets
