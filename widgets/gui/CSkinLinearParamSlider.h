#pragma once

#include "core/TCommand.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CParamKnobKeyboardControl.h"
#include "widgets/gui/CParamSliderMouseTarget.h"
#include "widgets/gui/CPushableWidgetState.h"
#include "widgets/gui/CSkinParamLinearSliderGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image slider: a linear track with a thumb that the user drags, clicks (the value jumps
/// to the click), scrolls or steps with keys. Its mouse travel follows the track's length, so
/// the thumb moves with the mouse; pictures follow the widget's own state (0 disabled,
/// 1 normal, 2 focused, 3 mouse over).
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Controls::IParamControl::TParam& param,
                                    Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CSkinLinearParamSlider() override;

    /// The track's direction and the drag's together.
    void SetHorizontal(bool horizontal);
    /// Mouse and keyboard travel, until the track's size changes again.
    void SetPixelRange(int pixels);
    /// Both travels = the track's length less its margins (not below 0); runs whenever the
    /// track's size changes.
    virtual void UpdatePixelRange();

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
    CParamSliderMouseTarget& GetMouseControl() { return m_mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CSkinParamLinearSliderGraphics m_graphics;
    CParamSliderMouseTarget m_mouse;
    CParamKnobKeyboardControl m_keyboard;
    Core::TCommand<CSkinLinearParamSlider> m_pixelRangeCommand;
};

} // namespace Orvex::DataModel::GUIWidgets
