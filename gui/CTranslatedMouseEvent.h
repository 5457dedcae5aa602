#pragma once

#include "gui/IMouseEvent.h"

namespace Orvex::GUI::Private {

/// A mouse event seen in other coordinates: the wrapped event's position plus a translation;
/// every other answer is the wrapped event's. Lives on the stack of the dispatching call and
/// must not outlive the wrapped event.
class CTranslatedMouseEvent : public IMouseEvent
{
public:
    /// event: borrowed. The translation starts at (0, 0).
    explicit CTranslatedMouseEvent(IMouseEvent const* event) : wrapped(event) {}

    INativeEvent* GetNativeEvent() const override { return wrapped->GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override
    {
        Core::C2DPoint position = wrapped->GetPosition();
        position += translation;
        return position;
    }
    bool IsModifierDown(int modifier) const override { return wrapped->IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return wrapped->IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return wrapped->IsAnyButtonDown(); }

    /// Added to the wrapped position; set by the creator.
    Core::C2DPoint translation;

private:
    IMouseEvent const* wrapped;
};

} // namespace Orvex::GUI::Private
