#pragma once

// The indexes and codes that every GUI event shares.

namespace Orvex::GUI {

/// Modifier keys (IsModifierDown); any other index is never down. Command is not reported.
enum EModifier : int
{
    kOptionModifier = 0,
    kShiftModifier = 1,
    kControlModifier = 2,
};

/// Mouse buttons (IsButtonDown); any other index is never down.
enum EMouseButton : int
{
    kLeftButton = 0,
    kRightButton = 1,
    kOtherButton = 2,
};

/// Key codes (IKeyEvent::GetKeyCode). 3, 13 and 14 are never produced.
enum EKeyCode : int
{
    kKeyOther = 0,     ///< any key with one character that is not listed here
    kKeyReturn = 1,    ///< character 13
    kKeySpace = 2,     ///< character 32
    kKeyEscape = 4,    ///< character 27
    kKeyShift = 5,     ///< a modifier event
    kKeyOption = 6,    ///< a modifier event; also the menu function key 0xF735
    kKeyUp = 7,        ///< 0xF700
    kKeyDown = 8,      ///< 0xF701
    kKeyLeft = 9,      ///< 0xF702
    kKeyRight = 10,    ///< 0xF703
    kKeyPageUp = 11,   ///< 0xF72C
    kKeyPageDown = 12, ///< 0xF72D
    kKeyNone = 15,     ///< no key: not a key event, not one character, or a key without a code
};

} // namespace Orvex::GUI
