#pragma once
// Fixtures of the widget tests that stand on light widgets: an input manager that keeps the
// focus and the capture as a host does, and the gesture counts of a parameter control.

#include "gui/ILightWidget.h"
#include "gui/IInputManager.h"
#include "tests/support/CountingListener.h"
#include "widgets/controls/IParamViewer.h"

namespace WidgetsTest {

/// Keeps one focus and one capture; moving the focus tells the old widget's keyboard target
/// that it lost it and the new one's that it gained it, as the light widget host does.
class CInputManager : public Orvex::GUI::IInputManager
{
public:
    Orvex::GUI::ILightWidget* SetFocus(Orvex::GUI::ILightWidget* widget) override;
    Orvex::GUI::ILightWidget* GetFocus() override { return m_focus; }
    Orvex::GUI::ILightWidget* SetMouseCapture(Orvex::GUI::ILightWidget* widget) override;
    Orvex::GUI::ILightWidget* GetMouseCapture() override { return m_capture; }
    bool IsMouseCapture(Orvex::GUI::ILightWidget* widget) override { return widget == m_capture; }
    void ForgetWidget(Orvex::GUI::ILightWidget* widget) override;

private:
    Orvex::GUI::ILightWidget* m_focus = nullptr;
    Orvex::GUI::ILightWidget* m_capture = nullptr;
};

/// Counts the begins and ends of a viewer's own edit gestures while it lives.
struct SGestures
{
    explicit SGestures(Orvex::DataModel::Controls::IParamViewer& viewer)
        : begins(viewer.GetBeginCaptureEvent()), ends(viewer.GetEndCaptureEvent())
    {
    }
    OrvexTest::CListening begins;
    OrvexTest::CListening ends;
};

} // namespace WidgetsTest
