/*
 * Checks the string-to-string attribute set and the free functions that read typed values from it
 * or substitute variables in it. The container tests fix the rules the readers build on: an absent
 * name gives null, an empty value gives an empty string, and names are case-sensitive. The reader
 * tests run tables of raw text through one attribute and compare the parsed result or the default.
 * The substitution tests use one set as the variables and apply it to a single string or to the
 * values of another set.
 */
#include "core/CNamedAttributes.h"
#include "core/CNamedEntriesWalk.h"
#include "core/NamedAttributesFunctions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <memory>
#include <string>

using Orvex::Containers::CNamedAttributes;
using Orvex::Containers::CNamedEntriesWalk;
using Orvex::Core::CCharString;
using Orvex::Graphics::CColor;
using namespace Orvex::Containers;

namespace {

// The entries in name order, walked through the iterators.
std::string Entries(const CNamedAttributes& attributes)
{
    // The map sorts the names, so the expected strings do not depend on the order in which the
    // container yields its entries.
    std::map<std::string, std::string> sorted;
    for (CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
        sorted[walk.GetName()] = walk.GetValue();
    std::string text;
    for (const auto& entry : sorted)
        text += entry.first + "=" + entry.second + ";";
    return text;
}

std::string ColorText(const CColor& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

} // namespace

TEST(CNamedAttributes, GetValueTellsEmptyFromAbsent)
{
    CNamedAttributes attributes;
    attributes.SetValue("empty", "");
    // A null value is stored as an empty string, so the name exists afterwards; null from GetValue
    // is left to mean that the name is absent.
    attributes.SetValue("null", nullptr);
    ASSERT_NE(attributes.GetValue("empty"), nullptr);
    EXPECT_STREQ(attributes.GetValue("empty"), "");
    EXPECT_STREQ(attributes.GetValue("null"), "");
    EXPECT_EQ(attributes.GetValue("absent"), nullptr);
    EXPECT_EQ(attributes.GetValue(nullptr), nullptr);
}

TEST(CNamedAttributes, SetReplaceRemoveAndClear)
{
    CNamedAttributes attributes;
    std::string name = "width";
    attributes.SetValue(name.c_str(), "10");
    name = "other"; // the set keeps its own copy of the name
    attributes.SetValue("width", "12");
    attributes.SetValue("Width", "case counts");
    // A null name adds no entry, which the expected text below confirms.
    attributes.SetValue(nullptr, "ignored");
    EXPECT_EQ(Entries(attributes), "Width=case counts;width=12;");

    // Removing an absent or null name must leave the other entries alone.
    attributes.RemoveValue("absent");
    attributes.RemoveValue(nullptr);
    attributes.RemoveValue("Width");
    EXPECT_EQ(Entries(attributes), "width=12;");

    attributes.Clear();
    EXPECT_EQ(Entries(attributes), "");
    EXPECT_EQ(attributes.GetValue("width"), nullptr);
}

TEST(CNamedAttributes, IteratorsWalkNamesAndValuesInStep)
{
    CNamedAttributes attributes;
    // The number is shared by name and value, as in "n7" and "v7", so dropping the first character
    // of both shows whether the two iterators stand on the same entry.
    for (int i = 0; i < 40; ++i)
        attributes.SetValue(("n" + std::to_string(i)).c_str(), ("v" + std::to_string(i)).c_str());

    std::unique_ptr<IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    int count = 0;
    // Both iterators are placed with First before they are read, and they must advance together or
    // the pairs drift apart.
    for (names->First(), values->First(); !names->IsDone(); names->Next(), values->Next(), ++count)
    {
        ASSERT_FALSE(values->IsDone());
        EXPECT_EQ(std::string(names->GetValue()).substr(1), std::string(values->GetValue()).substr(1));
    }
    EXPECT_TRUE(values->IsDone());
    EXPECT_EQ(count, 40);

    // Reset leaves the iterator at its done state rather than at the first entry; First is what
    // begins a walk.
    names->Reset();
    EXPECT_TRUE(names->IsDone());
}

TEST(CNamedAttributes, CopyEntriesMergesAndCopiesAreIndependent)
{
    CNamedAttributes source;
    source.SetValue("a", "1");
    source.SetValue("b", "2");
    CNamedAttributes target;
    target.SetValue("b", "old");
    target.SetValue("c", "3");
    // The source wins for a name in both sets, so "b" goes from "old" to "2", while "c", known to
    // the target alone, stays.
    target.CopyEntries(source);
    EXPECT_EQ(Entries(target), "a=1;b=2;c=3;");

    CNamedAttributes copy(target);
    // Changing and clearing the target after the copy shows that the two share no entries.
    target.SetValue("a", "changed");
    target.Clear();
    EXPECT_EQ(Entries(copy), "a=1;b=2;c=3;");
}

TEST(GetIntAttribute, ReadsTheLeadingNumberOrGivesTheDefault)
{
    CNamedAttributes attributes;
    // Parsing stops at the first character that does not fit, so "12px" gives 12 and "0x10" gives
    // 0 because it is read as decimal. Text with no leading number gives the default of -1, and
    // numbers outside the int range are clamped to its limits. The lowest int is written as a
    // subtraction because 2147483648 does not fit in an int literal.
    struct Case
    {
        const char* value;
        int expected;
    } cases[] = {
        {"12px", 12},
        {"px", -1},
        {"", -1},
        {" 7", 7},
        {"-3", -3},
        {"+4", 4},
        {"0x10", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        attributes.SetValue("v", c.value);
        EXPECT_EQ(GetIntAttribute(attributes, "v", -1), c.expected);
    }
    EXPECT_EQ(GetIntAttribute(attributes, "absent", 5), 5);
}

TEST(GetFloatAttribute, ReadsTheLeadingNumberInTheCLocale)
{
    CNamedAttributes attributes;
    // The "1,5" row is the one that depends on the locale: the comma must end the number and give
    // 1, where a reader following a comma locale would give 1.5.
    struct Case
    {
        const char* value;
        float expected;
    } cases[] = {
        {"0.5", 0.5f}, {"2.25dB", 2.25f}, {"-1e2", -100.0f}, {"dB", 9.0f}, {"", 9.0f}, {"1,5", 1.0f},
    };
    // Passing null queries the locale without changing it. The result is copied because later
    // setlocale calls may overwrite the returned text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};
    // The first locale that is installed is used; if neither is, the cases still run under the
    // locale already in force.
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        attributes.SetValue("v", c.value);
        EXPECT_EQ(GetFloatAttribute(attributes, "v", 9.0f), c.expected);
    }
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(GetFloatAttribute(attributes, "absent", 3.5f), 3.5f);
}

TEST(GetColorAttribute, ReadsHexadecimalAfterTheFirstCharacter)
{
    CNamedAttributes attributes;
    const CColor fallback(1, 2, 3);
    // The digits form one hexadecimal number with red in bits 16 to 23, green in 8 to 15 and blue
    // in 0 to 7. "#12" is therefore 18 in blue alone, and "#1ff8000" loses its leading 1 and reads
    // as ff8000. Text containing '#' but no usable digits gives black, not the fallback.
    struct Case
    {
        const char* value;
        const char* expected;
    } cases[] = {
        {"#ff8000", "255,128,0"}, {"#0000FF", "0,0,255"},    {"#", "0,0,0"}, // no digits: black
        {"#zz", "0,0,0"},                                                    // bad digits: black
        {"#12", "0,0,18"},        {"#1ff8000", "255,128,0"},                 // bits above 23 are ignored
        {"x#ff", "0,0,0"}, // read from the second character, which is '#'
        {"red", "1,2,3"},  // no '#': the default
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        attributes.SetValue("c", c.value);
        EXPECT_EQ(ColorText(GetColorAttribute(attributes, "c", fallback)), c.expected);
    }
    EXPECT_EQ(ColorText(GetColorAttribute(attributes, "absent", fallback)), "1,2,3");
}

TEST(AttributeEquals, ComparesExactly)
{
    CNamedAttributes attributes;
    attributes.SetValue("mode", "On");
    EXPECT_TRUE(AttributeEquals(attributes, "mode", "On"));
    EXPECT_FALSE(AttributeEquals(attributes, "mode", "on"));
    EXPECT_FALSE(AttributeEquals(attributes, "mode", "On "));
    // An absent attribute does not equal the empty string, so a caller can tell it from one stored
    // as empty.
    EXPECT_FALSE(AttributeEquals(attributes, "absent", ""));
}

TEST(GetPathAttribute, AppendsTheValueToTheBaseAndNormalizes)
{
    CNamedAttributes attributes;
    attributes.SetValue("image", "knobs//big.png");
    attributes.SetValue("empty", "");
    // The function returns a new array that the caller owns, hence the array form of unique_ptr.
    // The backslash in the base becomes a slash and the doubled slash in the value is reduced to
    // one.
    std::unique_ptr<char[]> path(GetPathAttribute(attributes, "image", "/skins\\default/"));
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path.get(), "/skins/default/knobs/big.png");

    std::unique_ptr<char[]> bare(GetPathAttribute(attributes, "empty", ""));
    ASSERT_NE(bare, nullptr);
    // An empty base with an empty value still yields an allocated empty string; null means that
    // the attribute is missing.
    EXPECT_STREQ(bare.get(), "");

    EXPECT_EQ(GetPathAttribute(attributes, "absent", "/skins"), nullptr);
}

TEST(SubstituteVariables, ReplacesDefinedNamesBetweenDelimiters)
{
    CNamedAttributes variables;
    variables.SetValue("a", "A");
    variables.SetValue("b", "BB");
    variables.SetValue("", "<empty>");
    variables.SetValue("self", "$a$");
    // Scanning runs from left to right and a replaced name consumes both its delimiters. In
    // "$x$a$" the name x is unknown, so "$x" is kept and the second delimiter opens "a", giving
    // "$xA". In "$a$b$" that delimiter is already used up, so "b" has only a closing one and stays
    // as text.
    struct Case
    {
        const char* text;
        bool changed;
        const char* expected;
    } cases[] = {
        {"$a$-$b$", true, "A-BB"},
        {"$a$b$", true, "Ab$"}, // both delimiters of a are used up
        {"$a$$b$", true, "ABB"},
        {"$x$a$", true, "$xA"},  // an unknown name's closing delimiter opens the next
        {"$$", true, "<empty>"}, // two adjacent delimiters name the empty variable
        {"pre $a$ post $", true, "pre A post $"},
        {"$self$", true, "$a$"}, // values are not scanned again
        {"$x$", false, "$x$"},
        {"no delimiter", false, "no delimiter"},
        {"$a", false, "$a"},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CCharString text(c.text);
        // The return value tells whether a replacement took place, and the string is edited in
        // place; without a replacement it keeps its text.
        EXPECT_EQ(SubstituteVariables(variables, text, '$'), c.changed);
        EXPECT_STREQ(text.GetString(), c.expected);
    }
}

TEST(SubstituteVariables, UsesTheGivenDelimiter)
{
    CNamedAttributes variables;
    variables.SetValue("w", "40");
    // With '%' as the delimiter, '$' is ordinary text, so "$w$" survives although w is defined.
    CCharString text("%w%px $w$");
    EXPECT_TRUE(SubstituteVariables(variables, text, '%'));
    EXPECT_STREQ(text.GetString(), "40px $w$");
}

TEST(SubstituteVariablesInAttributes, StoresOnlyChangedValues)
{
    CNamedAttributes variables;
    variables.SetValue("size", "32");
    CNamedAttributes attributes;
    attributes.SetValue("width", "$size$");
    // A variable may be part of a value: "$size$0" becomes "32" followed by "0".
    attributes.SetValue("height", "$size$0");
    attributes.SetValue("id", "$unknown$");
    attributes.SetValue("plain", "text");
    EXPECT_TRUE(SubstituteVariablesInAttributes(variables, attributes, '$'));
    EXPECT_EQ(Entries(attributes), "height=320;id=$unknown$;plain=text;width=32;");
    // The second pass finds just the unknown name left, so it changes nothing and returns false.
    EXPECT_FALSE(SubstituteVariablesInAttributes(variables, attributes, '$'));
}
