/*
 * Reads typed values out of named text attributes and replaces delimited variable names inside
 * texts. The readers look the name up and fall back to the caller's default, or to null for a
 * path, when it is absent. Substitution builds its result in a separate string and overwrites the
 * text only if something was replaced. The two functions over a whole attribute set run the text
 * version on a copy of each value and store back just the changed ones.
 */
#include "core/NamedAttributesFunctions.h"

#include "core/CFilePath.h"
#include "core/CharStringFunctions.h"
#include "core/CNamedEntriesWalk.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Orvex {
namespace Containers {

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return defaultValue;
    char* end = nullptr;
    const long parsed = std::strtol(value, &end, 10);
    // An unmoved end means that no digits were found: "abc" gives the default, while "12px" gives
    // 12.
    if (end == value)
        return defaultValue;
    // Where long is wider than int these two tests do the clamping; where both have the same
    // width, strtol has already stopped at the limit.
    if (parsed > INT_MAX)
        return INT_MAX;
    if (parsed < INT_MIN)
        return INT_MIN;
    return static_cast<int>(parsed);
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return defaultValue;
    double parsed = 0.0;
    // A result of 0 is taken as no number found, which keeps a real value of zero distinct from
    // the default.
    if (Core::ParseDouble(value, parsed) == 0)
        return defaultValue;
    return static_cast<float>(parsed);
}

Graphics::CColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                   const Graphics::CColor& defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr || std::strchr(value, '#') == nullptr)
        return defaultValue;
    const unsigned long rgb = std::strtoul(value + 1, nullptr, 16);
    // Bits above 23 are masked away, so "#80ff8000" also gives 255, 128, 0. Short forms are not
    // expanded: "#fff" is read as 0x000fff and gives 0, 15, 255.
    return Graphics::CColor(static_cast<std::uint8_t>((rgb >> 16) & 0xff), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                            static_cast<std::uint8_t>(rgb & 0xff));
}

bool AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetValue(name);
    // strcmp needs two real strings, so a null on either side counts as unequal, even when both
    // are null.
    return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* basePath)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return nullptr;
    Core::CFilePath path(basePath);
    path.AppendComponent(value);
    path.Normalize();
    char* text = path.Detach();
    // Null is reserved for an absent attribute, so an empty path is returned as an allocated empty
    // string, which the caller also frees with delete[].
    if (text == nullptr)
    {
        text = new char[1];
        text[0] = '\0';
    }
    return text;
}

bool SubstituteVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
    // The largest size_t serves as the bound, which no length can exceed, so the replacement never
    // stops early.
    return SubstituteVariables(variables, text, delimiter, static_cast<std::size_t>(-1), nullptr);
}

bool SubstituteVariables(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter,
                         std::size_t maxLength, Core::CCharString* overflow)
{
    // Cleared before any return, so a name found in it afterwards comes from this call. It must
    // not be the same string as text, which is read only after this.
    if (overflow != nullptr)
        overflow->Clear();
    int open = text.Find(delimiter, 0);
    if (open < 0)
        return false;

    // This pointer goes into text, so text must stay unchanged until the result is complete.
    const char* source = text.GetString();
    Core::CCharString result;
    Core::CCharString name;
    int copyFrom = 0;
    bool replaced = false;
    while (open >= 0)
    {
        const int close = text.Find(delimiter, open + 1);
        if (close < 0)
            break;
        // The last index is inclusive: in "a%x%b" the delimiters are at 1 and 3, and the name runs
        // from 2 to 2.
        name.AssignSubString(text, open + 1, close - 1);
        const char* value = variables.GetValue(name.GetString());
        if (value != nullptr)
        {
            result.Append(source + copyFrom, open - copyFrom);
            result.Append(value);
            copyFrom = close + 1;
            replaced = true;
            // Tested after the value was appended, so the result includes it. With maxLength 3 and
            // a = "12345", "%a%-%b%" becomes "12345", overflow receives "a" and the rest "-%b%" is
            // not copied.
            if (static_cast<std::size_t>(result.GetLength()) > maxLength)
            {
                if (overflow != nullptr)
                    *overflow = name;
                text = result;
                return true;
            }
            // Both delimiters of a replaced name are used up: the next name opens after it.
            open = text.Find(delimiter, close + 1);
        }
        else
        {
            // The closing delimiter is tried as an opening one. With only b = "7" known, "%a%b%"
            // becomes "%a7"; copyFrom has not moved, so the skipped part is copied along with the
            // next replacement or the tail.
            open = close;
        }
    }
    if (!replaced)
        return false;
    result.Append(source + copyFrom);
    text = result;
    return true;
}

bool SubstituteVariablesInAttributes(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                                     char delimiter)
{
    bool changed = false;
    Core::CCharString value;
    for (CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
    {
        // Working on a copy leaves the stored value alone until SetValue.
        value = walk.GetValue();
        if (SubstituteVariables(variables, value, delimiter))
        {
            // Replacing the value of an existing name keeps the iterators valid.
            attributes.SetValue(walk.GetName(), value.GetString());
            changed = true;
        }
    }
    return changed;
}

bool SubstituteVariablesInAttributes(const IConstNamedAttributes& variables, INamedAttributes& attributes,
                                     char delimiter, std::size_t maxLength, Core::CCharString* overflowAttribute,
                                     Core::CCharString* overflowVariable)
{
    bool changed = false;
    Core::CCharString value;
    Core::CCharString variable;
    for (CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
    {
        value = walk.GetValue();
        // A value without any replacement is passed over whatever its length, so only a changed
        // value can end the walk.
        if (!SubstituteVariables(variables, value, delimiter, maxLength, &variable))
            continue;
        attributes.SetValue(walk.GetName(), value.GetString());
        changed = true;
        if (static_cast<std::size_t>(value.GetLength()) > maxLength)
        {
            if (overflowAttribute != nullptr)
                *overflowAttribute = walk.GetName();
            if (overflowVariable != nullptr)
                *overflowVariable = variable;
            // Values stored so far stay changed and later ones are not processed. The result is
            // true here as well as after a complete walk with changes, and overflowAttribute is
            // written only here, so a caller that must tell the two apart clears it beforehand.
            return true;
        }
    }
    return changed;
}

} // namespace Containers
} // namespace Orvex
