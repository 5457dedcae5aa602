#pragma once

#include "gui/EventIndexes.h"
#include "gui/IEvent.h"

namespace Orvex::GUI {

/// A key event.
class IKeyEvent : public IEvent
{
public:
    /// One of EKeyCode.
    virtual int GetKeyCode() const = 0;
    /// The low 8 bits of the one character typed (with modifiers), as a signed value; -1 when
    /// the text is not exactly one character.
    virtual char GetCharacter() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
    virtual int GetRepeatCount() const = 0;
};

} // namespace Orvex::GUI
