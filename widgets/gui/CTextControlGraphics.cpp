/*
 * Wraps a text drawer so that its colour follows a state value. The drawer's redraws are forwarded
 * as this object's own, a state change runs UpdateTextColor, and a size change of the drawer comes
 * back through SetSize.
 */
#include "widgets/gui/CTextControlGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

bool SameSize(Core::C2DSize const& a, Core::C2DSize const& b) { return a.width == b.width && a.height == b.height; }

bool SameColor(Graphics::CColor const& a, Graphics::CColor const& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

} // namespace

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<char const*>& text, TState& state)
    : m_drawer(text), m_colors{},
      m_redrawForwarder(&redrawEvent, &Core::TIArgNotify<Core::C2DRectangle const&>::Notify), m_state(state)
{
    m_drawer.GetRedrawEvent().ConnectRef(m_redrawForwarder);
    m_drawer.GetSizeChangedEvent().ConnectRef(m_sizeCommand);
    m_state.GetValueChangedEvent().ConnectRef(m_stateCommand);
    // Events report only later changes, so the present size and colour are taken over once here.
    SetSizeImpl(m_drawer.GetSize());
    UpdateTextColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_drawer.GetRedrawEvent().Disconnect(&m_redrawForwarder);
    m_drawer.GetSizeChangedEvent().Disconnect(&m_sizeCommand);
    m_state.GetValueChangedEvent().Disconnect(&m_stateCommand);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip)
{
    m_drawer.Draw(surface, clip);
}

void CTextControlGraphics::SetSize(Core::C2DSize const& size)
{
    // When the drawer has resized itself, FollowDrawerSize passes the size it already has; the
    // check then skips the drawer and just the own size is updated.
    if (!SameSize(size, m_drawer.GetSize()))
        m_drawer.SetSize(size);
    SetSizeImpl(size);
}

void CTextControlGraphics::SetStateTextColor(int state, Graphics::CColor const& color)
{
    // The range test must come first, because SameColor reads m_colors[state], which has five
    // entries.
    if (state < 0 || state > 4 || SameColor(color, m_colors[state]))
        return;
    m_colors[state] = color;
    UpdateTextColor();
}

void CTextControlGraphics::UpdateTextColor()
{
    int const state = m_state.GetValue();
    // A state outside the table leaves the drawer's last colour in place.
    if (state >= 0 && state <= 4)
        m_drawer.SetTextColor(m_colors[state]);
}

void CTextControlGraphics::FollowDrawerSize() { SetSize(m_drawer.GetSize()); }

} // namespace Orvex::DataModel::GUIWidgets
