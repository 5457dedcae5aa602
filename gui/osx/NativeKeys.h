#pragma once

#include "platform/appkit/AppKit.h"

// What the GUI events read from an NSEvent, as arithmetic over its fields: key codes, typed
// characters, modifier states and wheel steps.

namespace Orvex::GUI {

/// The key code (EKeyCode) of an event of that type: for key-down and key-up the one character
/// of the text ignoring modifiers (length in UTF-16 units, then its first unit), for
/// flags-changed Option before Shift; kKeyNone for anything else.
int KeyCodeFor(NSUInteger type, NSUInteger modifierFlags, NSUInteger length, unichar character);
/// The low 8 bits of a one-character text as a signed value; -1 for any other length.
char CharacterFor(NSUInteger length, unichar character);
/// The state of one modifier (EModifier) in the flags; false for other indexes.
bool IsModifierDownIn(NSUInteger modifierFlags, int modifier);
/// Whole wheel lines: deltaY truncated toward zero, held at the int range; 0 for NaN.
int WheelDeltaFor(CGFloat deltaY);

} // namespace Orvex::GUI
