#include "gui/osx/CScrollablePane.h"

#include "gui/osx/OSXSystemServices.h"

namespace Orvex::GUI::Widgets {

namespace {

SEL S(char const* name) { return sel_registerName(name); }

} // namespace

CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget())
{
}

CScrollablePane::~CScrollablePane()
{
    // The scroll view lets go of the content's view before an owned content goes with it.
    objc_msgSend(View(), S("setDocumentView:"), nil);
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    // The new document view first: an owned content deleted while its view is still the
    // document view would leave the clip view pointing at a freed view.
    id view = View();
    if (view != nil)
        objc_msgSend(view, S("setDocumentView:"), content ? static_cast<id>(content->GetNativeView()) : nil);
    if (content == m_content.GetPointer())
        m_content.Release(); // the same widget again: only its flag changes
    m_content.Set(content, owned ? 1 : 0);
}

void CScrollablePane::SetHorizontalLineScroll(int pixels)
{
    m_horizontalLineScroll = pixels;
    objc_msgSend(View(), S("setHorizontalLineScroll:"), static_cast<CGFloat>(pixels));
}

void CScrollablePane::SetVerticalLineScroll(int pixels)
{
    m_verticalLineScroll = pixels;
    objc_msgSend(View(), S("setVerticalLineScroll:"), static_cast<CGFloat>(pixels));
}

void CScrollablePane::ShowHorizontalScroller(bool show)
{
    objc_msgSend(View(), S("setHasHorizontalScroller:"), BOOL(show ? YES : NO));
}

void CScrollablePane::ShowVerticalScroller(bool show)
{
    objc_msgSend(View(), S("setHasVerticalScroller:"), BOOL(show ? YES : NO));
}

Core::C2DSize CScrollablePane::GetVisibleSize()
{
    id view = View();
    if (view == nil)
        return Core::C2DSize(0, 0);
    // The scroll view places its scrollers only after telling of its new frame.
    objc_msgSend(view, S("tile"));
    const NSSize visible = objc_msgSend<NSSize>(view, S("contentSize"));
    return Core::C2DSize(int(visible.width), int(visible.height));
}

bool CScrollablePane::CreateNativeView(IWidget& parent)
{
    bool const created =
        CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSScrollView"), "CScrollablePane");
    id scroll = View();
    if (!created || scroll == nil)
        return false;
    // A flipped clip view lays the content out from the top-left and shows its top first.
    CAutoreleasePoolScope pool;
    id document = objc_msgSend<id>(objc_msgSend<id>(scroll, S("documentView")), S("retain"));
    id clip = objc_msgSend<id>(scroll, S("contentView"));
    Class flipped = GetFlippedViewClass(object_getClass(clip));
    id newClip = objc_msgSend<id>(reinterpret_cast<id>(flipped), S("alloc"));
    newClip = objc_msgSend<id>(newClip, S("initWithFrame:"), objc_msgSend<NSRect>(clip, S("frame")));
    objc_msgSend(scroll, S("setContentView:"), newClip);
    objc_msgSend(newClip, S("release"));
    objc_msgSend(scroll, S("setDocumentView:"), document);
    objc_msgSend(document, S("release"));
    objc_msgSend(scroll, S("setAutohidesScrollers:"), BOOL(YES));
    objc_msgSend(scroll, S("setVerticalLineScroll:"), static_cast<CGFloat>(m_verticalLineScroll));
    objc_msgSend(scroll, S("setHorizontalLineScroll:"), static_cast<CGFloat>(m_horizontalLineScroll));
    return true;
}

} // namespace Orvex::GUI::Widgets
