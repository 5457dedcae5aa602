/*
 * Answers the framework's questions about one native mouse, key or wheel call by messaging the
 * borrowed NSEvent at the moment of asking, so that event must still be alive then. Mouse buttons
 * are the exception: they come from flags captured at construction. The modifier queries of all
 * four classes go through one shared helper.
 */
#include "gui/osx/COSXEvents.h"

#include "gui/osx/NativeKeys.h"
#include "gui/osx/OSXGUIUtils.h"

namespace Orvex::GUI::Private {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

} // namespace

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    id event = m_native.GetNSEvent();
    id view = AsNSView(m_native.GetReceiver());
    if (event == nil || view == nil)
        return Core::C2DPoint(0, 0);
    NSPoint const inWindow = objc_msgSend<NSPoint>(event, Sel("locationInWindow"));
    // A nil source view stands for window coordinates, so this converts from the window to the
    // view; ViewPointFromNative then gives the top-left origin.
    return ViewPointFromNative(view, objc_msgSend<NSPoint>(view, Sel("convertPoint:fromView:"), inWindow, nil));
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(modifier, m_native.GetNSEvent());
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    if (m_native.GetNSEvent() == nil)
        return false;
    switch (button)
    {
        case kLeftButton:
            return m_leftDown;
        case kRightButton:
            return m_rightDown;
        case kOtherButton:
            return m_otherDown;
        default:
            return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // An index in this range that names no button just answers false.
    for (int button = 0; button <= 3; ++button)
        if (IsButtonDown(button))
            return true;
    return false;
}

int COSXKeyEvent::GetKeyCode() const { return GetNSEventKeyCode(m_native.GetNSEvent()); }

char COSXKeyEvent::GetCharacter() const
{
    id text = objc_msgSend<id>(m_native.GetNSEvent(), Sel("characters"));
    NSUInteger const length = objc_msgSend<NSUInteger>(text, Sel("length"));
    // Read only for exactly one UTF-16 unit: index 0 of an empty string, such as a dead key gives,
    // would raise an exception.
    unichar const character = length == 1 ? objc_msgSend<unichar>(text, Sel("characterAtIndex:"), NSUInteger(0)) : 0;
    return CharacterFor(length, character);
}

bool COSXKeyEvent::IsModifierDown(int modifier) const { return IsNSEventModifierDown(modifier, m_native.GetNSEvent()); }

bool COSXModifierKeyEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(modifier, m_native.GetNSEvent());
}

int COSXMouseWheelEvent::GetDelta() const
{
    return WheelDeltaFor(objc_msgSend<CGFloat>(m_native.GetNSEvent(), Sel("deltaY")));
}

bool COSXMouseWheelEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(modifier, m_native.GetNSEvent());
}

} // namespace Orvex::GUI::Private
