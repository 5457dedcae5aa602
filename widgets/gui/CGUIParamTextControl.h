#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/CParamTextViewer.h"
#include "widgets/gui/CParamKnobKeyboardControl.h"
#include "widgets/gui/CParamKnobMouseControl.h"
#include "widgets/gui/CPushableWidgetState.h"
#include "widgets/gui/CTextControlGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A float parameter's text that the user changes like a knob: dragged, stepped with the
/// wheel and the keys, reset, typed in the fine-edit dialog; its text colour follows the
/// visual state (the pushed colour while the button is held).
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    /// transparent false: the rectangle is filled with the system text background colour.
    CGUIParamTextControl(Controls::IParamControl::TParam& param, bool transparent,
                         Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIParamTextControl() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }

    /// The drag and key travel for the whole range, in pixels (60 at first).
    void SetPixelRange(int pixels);
    /// Drag left and right instead of up and down.
    void SetHorizontal(bool horizontal) { m_mouse.SetHorizontal(horizontal); }

    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CTextControlGraphics& GetTextControlGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer;
    CPushableWidgetState m_state;
    CTextControlGraphics m_graphics;
    CParamKnobMouseControl m_mouse;
    CParamKnobKeyboardControl m_keyboard;
};

} // namespace Orvex::DataModel::GUIWidgets
