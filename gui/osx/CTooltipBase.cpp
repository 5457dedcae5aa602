/*
 * Keeps one AppKit tool-tip rectangle registered in the parent's native view and answers the
 * request for its text. The owner object handed to AppKit belongs to a class set up at run time;
 * the request brings the CTooltipBase back as user data and goes through a free function to the
 * member. m_tag stands for the registration, -1 meaning none. Size changes of the parent run
 * Refresh through m_geometryCommand, which removes the rectangle and registers a new one.
 */
#include "gui/osx/CTooltipBase.h"

#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "gui/IWidget.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI::Widgets {

namespace {

char const kOwnerClass[] = "CTooltipBase_COSXTooltipOwner";
char const kCallbackDataMember[] = "m_CallbackDataMember";
char const kTooltipType[] = "^{CTooltipBase=^^?}";
// - (NSString*)view:(NSView*) stringForToolTip:(NSToolTipTag) point:(NSPoint) userData:(void*)
char const kStringForToolTipTypes[] = "@@:@q{_NSPoint=ff}^v";

SEL S(char const* name) { return sel_registerName(name); }

id StringForToolTip(id, SEL, id view, NSToolTipTag, NSPoint point, void* userData)
{
    // The user data of every rectangle is the tool tip.
    auto* tooltip = static_cast<CTooltipBase*>(userData);
    return tooltip ? tooltip->StringForToolTip(view, point) : nil;
}

Class OwnerClass()
{
    return GetCallbackClass(kOwnerClass, nullptr, [](Class cls) {
        ObjCAddMethod(cls, S("view:stringForToolTip:point:userData:"), objc_imp(StringForToolTip),
                      kStringForToolTipTypes);
        ObjCAddPointerVariable(cls, kCallbackDataMember, kTooltipType);
    });
}

} // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<char const*>* textSource)
    : m_textSource(textSource), m_font(new Graphics::CFont(Graphics::CFontDescription())),
      m_geometryCommand(this, &CTooltipBase::Refresh)
{
    m_owner = class_createInstance(OwnerClass(), 0);
    SetPointerVariable(m_owner, kCallbackDataMember, this);
}

CTooltipBase::~CTooltipBase()
{
    delete m_font;
    m_font = nullptr;
    // Has to come before the release: the rectangle it removes still names m_owner as its owner.
    Detach();
    SetPointerVariable(m_owner, kCallbackDataMember, nullptr);
    objc_msgSend(m_owner, S("release"));
}

bool CTooltipBase::CreateInWidget(IWidget& parent)
{
    // Creating again moves the tool tip: the former parent loses its rectangle and its size
    // connection while the pointers still name it.
    Detach();
    m_parentWidget = &parent;
    Register();
    parent.GetSizeChangedEvent().ConnectRef(m_geometryCommand);
    return true;
}

void CTooltipBase::Detach()
{
    // Goes first, because the view to remove from is found through the parent pointers that are
    // cleared below.
    RemoveRectangle();
    if (m_parentWidget != nullptr)
        m_parentWidget->GetSizeChangedEvent().Disconnect(&m_geometryCommand);
    DetachLightWidget();
    m_parentWidget = nullptr;
    m_parentLightWidget = nullptr;
}

void CTooltipBase::Refresh()
{
    RemoveRectangle();
    Register();
}

void CTooltipBase::SetFont(Graphics::IFont const& font)
{
    // Clone first: the font given may be the one held.
    Graphics::IFont* copy = font.Clone();
    delete m_font;
    m_font = copy;
}

void CTooltipBase::SetBackgroundColor(Graphics::CColor) {}
void CTooltipBase::SetTextColor(Graphics::CColor) {}
void CTooltipBase::SetDelay(int) {}
void CTooltipBase::SetShowTime(int) {}
void CTooltipBase::SetShowOnClick(bool) {}

id CTooltipBase::StringForToolTip(id view, NSPoint point)
{
    Core::C2DPoint const at = ViewPointFromNative(view, point);
    CTooltipBase* tip = nullptr;
    if (m_parentWidget != nullptr)
        tip = m_parentWidget->HitTest(at) ? this : nullptr;
    else if (m_parentLightWidget != nullptr)
        // The rectangles of light widgets overlap in their host: the one asked is the last
        // registered, not the one over the widget drawn on top.
        tip = LightWidgetTipOnTop(at);
    if (tip == nullptr)
        return nil;
    // Read from tip, not from this: where light widgets overlap, the answer may be another tool
    // tip's text.
    char const* text = tip->m_textSource ? tip->m_textSource->GetValue() : nullptr;
    return objc_msgSend<id>(StringToNative(text ? text : ""), S("autorelease"));
}

id CTooltipBase::NativeParentView() const
{
    if (m_parentWidget != nullptr)
        return static_cast<id>(m_parentWidget->GetNativeView());
    return static_cast<id>(LightWidgetHostView());
}

void CTooltipBase::RemoveRectangle()
{
    // Nothing is registered, so a repeated removal or one after a failed Register ends here.
    if (m_tag == -1)
        return;
    objc_msgSend(NativeParentView(), S("removeToolTip:"), m_tag);
    m_tag = -1;
}

void CTooltipBase::Register()
{
    Core::C2DRectangle area;
    // A widget is covered from its own origin, so only its size counts; a light widget's area is
    // already in host coordinates.
    if (m_parentWidget != nullptr)
    {
        Core::C2DSize const size = m_parentWidget->GetSize();
        area = Core::C2DRectangle(0, 0, size.width, size.height);
    }
    else if (!LightWidgetArea(area))
        return;
    id view = NativeParentView();
    // m_tag stays -1 here, and a later Refresh tries again.
    if (view == nil)
        return;
    // Overwrites m_tag, so each caller removes the old rectangle first; its tag would otherwise be
    // lost and the rectangle could not be taken off the view.
    m_tag = objc_msgSend<NSToolTipTag>(view, S("addToolTipRect:owner:userData:"), ViewRectangleToNative(view, area),
                                       m_owner, static_cast<void*>(this));
}

} // namespace Orvex::GUI::Widgets
