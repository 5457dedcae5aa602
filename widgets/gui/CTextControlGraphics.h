#pragma once

#include "core/C2DRectangle.h"
#include "core/TCommand.h"
#include "core/TConstArgCommand.h"
#include "core/TIArgNotify.h"
#include "core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "core/CColor.h"
#include "graphics/CTextDrawer.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::DataModel::GUIWidgets {

/// The text control's drawer: a text drawer whose text colour follows the widget's pushable
/// state, one colour per state (all black until set). Its size follows the text drawer's
/// (whose automatic size follows the text) and the whole rectangle is hit.
///
/// [main-thread] Text and state are borrowed and outlive the drawer.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    using TState = Core::TIConstValue<PushableWidget::EStateValue>;

    CTextControlGraphics(Core::TIConstValue<char const*>& text, TState& state);
    ~CTextControlGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }
    /// The text drawer's size, then the own one (negative sides as 0), each notified only
    /// when it changes; no redraw of its own.
    void SetSize(Core::C2DSize const& size) override;

    /// The text colour of a state (0 disabled, 1 normal, 2 focused, 3 mouse over, 4 pushed;
    /// another index is ignored); the drawer takes the current state's colour.
    void SetStateTextColor(int state, Graphics::CColor const& color);
    Graphics::CColor const& GetStateTextColor(int state) const { return m_colors[state]; }

    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

    void UpdateTextColor();
    void FollowDrawerSize();

private:
    using TRedrawForwarder =
        Core::TConstArgCommand<Core::TIArgNotify<Core::C2DRectangle const&>, Core::C2DRectangle const&>;

    Graphics::CTextDrawer m_drawer;
    Graphics::CColor m_colors[5];
    TRedrawForwarder m_redrawForwarder;
    Core::TCommand<CTextControlGraphics> m_stateCommand{this, &CTextControlGraphics::UpdateTextColor};
    Core::TCommand<CTextControlGraphics> m_sizeCommand{this, &CTextControlGraphics::FollowDrawerSize};
    TState& m_state;
};

} // namespace Orvex::DataModel::GUIWidgets
