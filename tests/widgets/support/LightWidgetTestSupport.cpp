/*
 * Holds the focus and the capture for the tests; only a focus change notifies widgets, while
 * moving the capture or forgetting a widget is silent.
 */
#include "tests/widgets/support/LightWidgetTestSupport.h"

#include "gui/IKeyboardTarget.h"
#include "tests/widgets/support/WidgetsTestSupport.h"

namespace WidgetsTest {

Orvex::GUI::ILightWidget* CInputManager::SetFocus(Orvex::GUI::ILightWidget* widget)
{
    Orvex::GUI::ILightWidget* previous = m_focus;
    if (widget == previous)
        return previous;
    // Stored before the callbacks, so one that asks GetFocus already sees the new widget.
    m_focus = widget;
    const CPlainEvent event;
    if (previous != nullptr)
        previous->GetKeyboardTarget()->OnFocusLost(event);
    if (widget != nullptr)
        widget->GetKeyboardTarget()->OnFocusGained(event);
    return previous;
}

Orvex::GUI::ILightWidget* CInputManager::SetMouseCapture(Orvex::GUI::ILightWidget* widget)
{
    Orvex::GUI::ILightWidget* previous = m_capture;
    m_capture = widget;
    return previous;
}

void CInputManager::ForgetWidget(Orvex::GUI::ILightWidget* widget)
{
    // Walks up from each held widget, so forgetting a parent also drops a focused or capturing
    // descendant.
    for (Orvex::GUI::ILightWidget** held : {&m_focus, &m_capture})
        for (Orvex::GUI::ILightWidget* it = *held; it != nullptr; it = it->GetParent())
            if (it == widget)
            {
                *held = nullptr;
                break;
            }
}

} // namespace WidgetsTest
