/*
 * Keeps a window's state in fields and passes it on to the native window through the OSXGUIUtils
 * functions. Setters of size, position and title store the value first, so creation can pick it up
 * through the Stored accessors; the matching getters read the native window back into the same
 * fields. Setters with a changed event return early on an equal value and notify last, when field
 * and window already agree. For the content widget, ReplaceContentWidget comes first and
 * FollowContentWidgetSize second, since the latter connects whatever widget is stored; from then
 * on the frame follows the widget until Unfollow.
 */
#include "gui/osx/CWindowRoot.h"

#include <algorithm>
#include <cstdint>

#include "gui/IWidget.h"
#include "gui/layout/SaturatedInt.h"
#include "gui/osx/CWidgetRoot.h"
#include "gui/osx/OSXGUIUtils.h"

namespace Orvex::GUI {

CWindowRoot::CWindowRoot()
    : m_contentSizeCommand(this, &CWindowRoot::OnContentSizeChanged),
      m_contentDeletedCommand(this, &CWindowRoot::OnContentWidgetDeleted)
{
}

CWindowRoot::~CWindowRoot()
{
    // Cleared first, so that nothing running during the teardown can reach the native window
    // through this object.
    m_window = nullptr;
    // The two commands are declared after the content widget and so are destroyed before it. A
    // widget still connected to them would notify dead commands, either while it is deleted here
    // or later when it is not owned.
    Unfollow(m_contentWidget.GetPointer());
    // The members then go in reverse order: the default button manager, an owned content
    // widget, the title and the events.
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    EnableView(m_window, enabled); // leaves native windows alone
    m_enabledChangedEvent.Notify();
}

Core::C2DSize CWindowRoot::GetSize() const
{
    // A size set before creation is not visible here; it waits in m_size for StoredSize.
    if (m_window == nullptr)
        return Core::C2DSize(0, 0);
    m_size = GetWindowSize(m_window);
    return m_size;
}

void CWindowRoot::SetSize(Core::C2DSize const& size)
{
    m_size = size;
    // GetSize overwrites m_size with the current native size, so the field is a reliable request
    // only while no window exists. An equal size sends nothing to AppKit.
    if (m_window != nullptr && GetSize() != size)
        SetWindowSize(m_window, size);
}

void* CWindowRoot::GetNativeWindow() { return GetParentWindow(m_window); }

void CWindowRoot::SetVisible(bool visible)
{
    // Compared with the stored flag, which starts true and which Show leaves alone:
    // SetVisible(true) on a new window therefore orders nothing in.
    if (visible == m_visible)
        return;
    m_visible = visible;
    ShowWindow(m_window, visible);
    m_visibleChangedEvent.Notify();
}

bool CWindowRoot::IsShown() const { return IsWindowVisible(m_window); }

void CWindowRoot::SetPosition(Core::C2DPoint const& position)
{
    m_position = position;
    if (m_window != nullptr && GetPosition() != position)
        SetWindowPosition(m_window, position);
}

void CWindowRoot::MoveBy(Core::C2DPoint const& offset)
{
    // With a native window m_position is left stale on purpose of reading: GetPosition refreshes
    // it on the next call.
    if (m_window != nullptr)
        MoveWindowBy(m_window, offset);
    else
        m_position += offset;
}

Core::C2DPoint CWindowRoot::GetPosition()
{
    if (m_window != nullptr)
        m_position = GetWindowScreenPosition(m_window);
    return m_position;
}

void CWindowRoot::BringToFront() { BringWindowToFront(m_window); }

bool CWindowRoot::IsTransparent() const { return !IsWindowOpaque(m_window); }

void CWindowRoot::SetFocus(bool focus)
{
    if (focus)
        MakeKeyWindow(m_window);
}

bool CWindowRoot::IsFocused() const { return IsKeyWindow(m_window); }

void CWindowRoot::SetOpacity(float opacity)
{
    // Clamped before the comparison, so 1.5 on a window at 1.0 counts as no change and raises no
    // event.
    float const clamped = std::clamp(opacity, 0.0f, 1.0f);
    if (clamped == m_opacity)
        return;
    m_opacity = clamped;
    SetWindowAlpha(m_window, clamped);
    m_opacityChangedEvent.Notify();
}

void CWindowRoot::Show() { ShowWindowOnTop(m_window); }

void CWindowRoot::SetTitle(char const* title)
{
    m_title = title;
    SetWindowTitle(m_window, title);
}

char const* CWindowRoot::GetTitle()
{
    if (m_window != nullptr)
        GetWindowTitle(m_window, m_title);
    return m_title.GetString();
}

void CWindowRoot::Destroy() { CloseWindow(m_window); }

Core::C2DSize CWindowRoot::GetClientSize()
{
    if (m_window == nullptr)
        return Core::C2DSize(0, 0);
    return GetWindowClientSize(m_window);
}

Core::C2DRectangle CWindowRoot::GetRectangle() { return GetWindowContentRectangle(m_window); }

void CWindowRoot::ReplaceContentWidget(IWidget* widget, bool owned)
{
    if (IWidget* old = m_contentWidget.GetPointer())
    {
        // Must come before Set, which may delete the old widget: its deletion event would
        // otherwise run OnContentWidgetDeleted in the middle of the replacement.
        Unfollow(old);
        // Setting the held widget again must not delete it.
        if (old == widget)
            m_contentWidget.Release();
    }
    m_contentWidget.Set(widget, owned ? 1 : 0);
    // A widget deleted elsewhere is forgotten, so that the window never reaches freed memory.
    if (auto* root = dynamic_cast<CWidgetRoot*>(widget))
        root->GetObjectDeletedEvent().Connect(&m_contentDeletedCommand);
}

void CWindowRoot::FollowContentWidgetSize()
{
    if (IWidget* content = m_contentWidget.GetPointer())
        content->GetSizeChangedEvent().Connect(&m_contentSizeCommand);
}

void CWindowRoot::Unfollow(IWidget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetSizeChangedEvent().Disconnect(&m_contentSizeCommand);
    if (auto* root = dynamic_cast<CWidgetRoot*>(widget))
        root->GetObjectDeletedEvent().Disconnect(&m_contentDeletedCommand);
}

// Release gives the pointer up without deleting, as the widget is already on its way out.
void CWindowRoot::OnContentWidgetDeleted() { m_contentWidget.Release(); }

void CWindowRoot::OnContentSizeChanged()
{
    // Null without a native window, so the reads below have one to ask.
    IWidget* content = GetContentWidget();
    if (content == nullptr)
        return;
    Core::C2DSize const frame = GetSize();
    // With a frame of 400 x 322, a content rectangle of 400 x 300 and a widget of 500 x 350, the
    // new frame is 500 x 372: the 22 rows of decoration stay. A widget that already fits gives the
    // present frame size, and SetSize then does nothing.
    Core::C2DSize const wanted = static_cast<Graphics::I2DSize&>(*content).GetSize();
    Core::C2DRectangle const current = GetRectangle();
    // A skin's size may reach the int range: the frame around it stops there.
    SetSize(Core::C2DSize(Layout::SaturatedInt(std::int64_t(frame.width) + wanted.width - current.width),
                          Layout::SaturatedInt(std::int64_t(frame.height) + wanted.height - current.height)));
}

} // namespace Orvex::GUI
