/*
 * Checks the functions that turn the raw parts of a native event (type, flags, text length, first
 * character, wheel delta) into the program's key codes, characters, modifiers and wheel steps.
 * They take plain numbers, so no event object is built, and the tables can probe values on both
 * sides of each boundary. Key codes come from the character for key events and from the flags for
 * flag changes; the other event types tested give no key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <climits>

#include "gui/EventIndexes.h"
#include "gui/osx/NativeKeys.h"

using namespace Orvex::GUI;

namespace {

TEST(NativeKeys, KeyEventsMapTheirOneCharacterOntoAKeyCode)
{
    // The function-key range is tested at its edges: 0xF736 to 0xF73B and 0xF73F to 0xF747 give no
    // key, while their neighbours outside give kKeyOther, except 0xF735, which is the Option key.
    // A change to either run has to move the rows on both sides of its ends.
    const struct
    {
        char const* what;
        unichar character;
        int code;
    } cases[] = {
        {"Return", 13, kKeyReturn},
        {"Escape", 27, kKeyEscape},
        {"Space", 32, kKeySpace},
        {"a letter", 'a', kKeyOther},
        {"NUL", 0, kKeyOther},
        {"e acute", 0xE9, kKeyOther},
        {"up", 0xF700, kKeyUp},
        {"down", 0xF701, kKeyDown},
        {"left", 0xF702, kKeyLeft},
        {"right", 0xF703, kKeyRight},
        {"F1", 0xF704, kKeyOther},
        {"page up", 0xF72C, kKeyPageUp},
        {"page down", 0xF72D, kKeyPageDown},
        {"end", 0xF72B, kKeyOther},
        {"just below the menu key", 0xF734, kKeyOther},
        {"the menu key", 0xF735, kKeyOption},
        {"first of the first silent run", 0xF736, kKeyNone},
        {"inside it", 0xF738, kKeyNone},
        {"last of it", 0xF73B, kKeyNone},
        {"between the runs", 0xF73C, kKeyOther},
        {"just before the second run", 0xF73E, kKeyOther},
        {"first of the second run", 0xF73F, kKeyNone},
        {"last of it", 0xF747, kKeyNone},
        {"just after it", 0xF748, kKeyOther},
    };
    for (NSUInteger type : {NSUInteger(NSKeyDown), NSUInteger(NSKeyUp)})
    {
        for (auto const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " (type " << type << ")");
            EXPECT_EQ(KeyCodeFor(type, 0, 1, c.character), c.code);
            EXPECT_EQ(KeyCodeFor(type, NSAlternateKeyMask | NSShiftKeyMask, 1, c.character), c.code)
                << "modifiers do not change a key";
        }
    }
}

TEST(NativeKeys, OtherEventsAndOtherLengthsHaveNoKey)
{
    // NSMouseExited and NSAppKitDefined are the type values next to the key events and
    // NSFlagsChanged, so they catch a range check that is one too wide. When Option and Shift are
    // both down, Option wins.
    const struct
    {
        char const* what;
        NSUInteger type;
        NSUInteger flags;
        NSUInteger length;
        int code;
    } cases[] = {
        {"a dead key", NSKeyDown, 0, 0, kKeyNone},
        {"two units", NSKeyDown, 0, 2, kKeyNone},
        {"a mouse event", NSLeftMouseDown, 0, 1, kKeyNone},
        {"the type just below", NSMouseExited, 0, 1, kKeyNone},
        {"the type just above", NSAppKitDefined, 0, 1, kKeyNone},
        {"no type", 0, 0, 1, kKeyNone},
        {"flags with Option and Shift", NSFlagsChanged, NSAlternateKeyMask | NSShiftKeyMask, 0, kKeyOption},
        {"flags with Option", NSFlagsChanged, NSAlternateKeyMask, 0, kKeyOption},
        {"flags with Shift", NSFlagsChanged, NSShiftKeyMask, 0, kKeyShift},
        {"flags with Control and Command", NSFlagsChanged, NSControlKeyMask | NSCommandKeyMask, 0, kKeyNone},
        {"flags with none", NSFlagsChanged, 0, 1, kKeyNone},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The character is 'a' throughout, which a key event of length 1 would turn into
        // kKeyOther; kKeyNone therefore has to come from the type, the flags or the length.
        EXPECT_EQ(KeyCodeFor(c.type, c.flags, c.length, 'a'), c.code);
    }
}

TEST(NativeKeys, CharactersAreTheLowByteAsASignedValue)
{
    const struct
    {
        NSUInteger length;
        unichar character;
        int expected;
    } cases[] = {
        {1, 'a', 'a'},     {1, 0x7F, 127}, {1, 0xE9, -23}, {1, 0xF72D, 0x2D},
        {1, 0xF780, -128}, {0, 'a', -1},   {2, 'a', -1},   {1, 0xFF, -1},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.character << " of length " << c.length);
        // The low byte is read as signed: 0xE9 is 233, and 233 - 256 = -23. A length other than 1
        // gives -1, which 0xFF gives as well, so -1 alone does not tell a caller that there was no
        // character. The cast makes a failure print a number instead of a raw byte.
        EXPECT_EQ(static_cast<int>(CharacterFor(c.length, c.character)), c.expected);
    }
}

TEST(NativeKeys, ModifiersAreOptionShiftAndControlButNeverCommand)
{
    const struct
    {
        NSUInteger flags;
        int modifier;
        bool down;
    } cases[] = {
        {NSAlternateKeyMask, kOptionModifier, true},
        {NSAlternateKeyMask, kShiftModifier, false},
        {NSShiftKeyMask, kShiftModifier, true},
        {NSControlKeyMask, kControlModifier, true},
        {NSControlKeyMask, kOptionModifier, false},
        {~NSUInteger(0), 3, false},
        {~NSUInteger(0), -1, false},
        {NSCommandKeyMask | NSAlphaShiftKeyMask, kShiftModifier, false},
        {0, kControlModifier, false},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " / " << c.modifier);
        // With every flag bit set, the modifier values 3 and -1 still answer false, so an unknown
        // modifier is refused by its value and not looked up in the flags.
        EXPECT_EQ(IsModifierDownIn(c.flags, c.modifier), c.down);
    }
}

TEST(NativeKeys, WheelStepsTruncateTowardZero)
{
    const struct
    {
        CGFloat deltaY;
        int lines;
    } cases[] = {{0.6f, 0},         {-1.9f, -1},          {1.0f, 1},
                 {-0.99f, 0},       {3.5f, 3},            {0.0f, 0},
                 // Out of the int range: held at its ends; not a number: no step.
                 {1e10f, INT_MAX},  {-1e10f, INT_MIN},    {CGFloat(HUGE_VALF), INT_MAX},
                 {CGFloat(std::nanf("")), 0}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.deltaY);
        // Converting a float outside the int range is undefined in C++, as it is for a NaN, so
        // these inputs have to be handled before the cast. Within the range -1.9 gives -1, and 0.6
        // gives no step at all.
        EXPECT_EQ(WheelDeltaFor(c.deltaY), c.lines);
    }
}

} // namespace
