/*
 * Maps the raw fields of a key or wheel event to the toolkit's key codes, characters, modifier
 * states and wheel steps. No event object is touched, so the caller must fetch the fields first.
 */
#include "gui/osx/NativeKeys.h"

#include "gui/EventIndexes.h"
#include "gui/layout/SaturatedInt.h"

namespace Orvex::GUI {

int KeyCodeFor(NSUInteger type, NSUInteger modifierFlags, NSUInteger length, unichar character)
{
    if (type == NSFlagsChanged)
    {
        // Option wins when both modifiers are down; a change that leaves neither down gives
        // kKeyNone.
        if (modifierFlags & NSAlternateKeyMask)
            return kKeyOption;
        return modifierFlags & NSShiftKeyMask ? kKeyShift : kKeyNone;
    }
    if ((type != NSKeyDown && type != NSKeyUp) || length != 1)
        return kKeyNone;
    switch (character)
    {
        case 13:
            return kKeyReturn;
        case 27:
            return kKeyEscape;
        case 32:
            return kKeySpace;
        // From here on the cases are private-use characters, with which AppKit reports keys that
        // type no text.
        case 0xF700:
            return kKeyUp;
        case 0xF701:
            return kKeyDown;
        case 0xF702:
            return kKeyLeft;
        case 0xF703:
            return kKeyRight;
        case 0xF72C:
            return kKeyPageUp;
        case 0xF72D:
            return kKeyPageDown;
        case 0xF735:
            return kKeyOption;
        default:
            break;
    }
    // Only these two ranges are silenced. The characters between them, 0xF73C to 0xF73E, count as
    // kKeyOther, just like a letter.
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
        return kKeyNone;
    return kKeyOther;
}

char CharacterFor(NSUInteger length, unichar character)
{
    // 0xE9 gives -23, and a character above 0xFF loses its high byte.
    return length == 1 ? static_cast<char>(static_cast<signed char>(character & 0xFF)) : char(-1);
}

bool IsModifierDownIn(NSUInteger modifierFlags, int modifier)
{
    // The modifier is an index from EModifier, not a mask to test against the flags.
    switch (modifier)
    {
        case kOptionModifier:
            return (modifierFlags & NSAlternateKeyMask) != 0;
        case kShiftModifier:
            return (modifierFlags & NSShiftKeyMask) != 0;
        case kControlModifier:
            return (modifierFlags & NSControlKeyMask) != 0;
        default:
            return false;
    }
}

int WheelDeltaFor(CGFloat deltaY) { return Layout::SaturatedInt(double(deltaY)); }

} // namespace Orvex::GUI
