/*
 * Pins down the string's behaviour at its edges: null and empty text, indexes out of range,
 * arguments that point into the string's own buffer, and when that buffer is kept, replaced or
 * handed over. Table-driven tests build a new string for each row, so no row depends on the one
 * before. Text and length are often checked separately, because a text comparison stops at the
 * first terminator and would miss a wrong count. The closing tests cover hashing, use as a map
 * key, and storage in a growing vector.
 */
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unordered_map>

using namespace Orvex::Core;

TEST(CCharString, EmptyStringsReadAsEmptyTextAndNeverNull)
{
    CCharString byDefault;
    CCharString fromNull(static_cast<const char*>(nullptr));
    CCharString assignedNull("xyz");
    assignedNull = static_cast<const char*>(nullptr);
    CCharString fromEmpty("");
    CCharString cleared("xyz");
    cleared.Clear(false);

    // Five ways to become empty: never set, built from null, assigned null, built from "" and
    // cleared. They must look alike to callers.
    const CCharString* strings[] = {&byDefault, &fromNull, &assignedNull, &fromEmpty, &cleared};
    for (const CCharString* s : strings)
    {
        SCOPED_TRACE(s - &byDefault);
        ASSERT_NE(nullptr, s->GetString());
        EXPECT_STREQ("", s->GetString());
        EXPECT_EQ(0, s->GetLength());
        // An index equal to the length is valid and points at the terminator; one past it, or a
        // negative one, gives null.
        EXPECT_STREQ("", s->GetStringFrom(0));
        EXPECT_EQ(nullptr, s->GetStringFrom(1));
        EXPECT_EQ(nullptr, s->GetStringFrom(-1));
        // Null compares equal to empty text, but not to "x".
        EXPECT_TRUE(*s == static_cast<const char*>(nullptr));
        EXPECT_TRUE(*s == "");
    }
    EXPECT_FALSE(CCharString("x") == static_cast<const char*>(nullptr));
}

TEST(CCharString, AppendToAnEmptyStringGivesTheText)
{
    CCharString s;
    s.Append("x", false);
    EXPECT_STREQ("x", s.GetString());
    EXPECT_EQ(1, s.GetLength());
    s.Append(static_cast<const char*>(nullptr), false);
    s.Append("", false);
    EXPECT_STREQ("x", s);
    // The explicit count carries the embedded null across, giving length 1 + 3 = 4. The check uses
    // memcmp over 5 bytes, terminator included, because a string comparison would stop after "xa".
    s.Append("a\0b", 3, false);
    EXPECT_EQ(4, s.GetLength());
    EXPECT_EQ(0, std::memcmp(s.GetString(), "xa\0b", 5));
    CCharString other("yz");
    CCharString t("w");
    t.Append(other, false);
    t.Append(CCharString(), false);
    EXPECT_STREQ("wyz", t);
}

TEST(CCharString, AppendAndInsertAcceptTextFromTheirOwnBuffer)
{
    CCharString s("abc");
    // The source is the string's own buffer, so growing must not release the old text before it
    // has been copied.
    s.Append(s.GetString(), false);
    EXPECT_STREQ("abcabc", s);
    s.Append(s, false);
    EXPECT_STREQ("abcabcabcabc", s);
    CCharString t("xyz");
    // Inserting "yz" at 0 also shifts the text being read, so the source has to survive both the
    // move and any reallocation.
    t.Insert(t.GetStringFrom(1), 0);
    EXPECT_STREQ("yzxyz", t);
    CCharString u("uvwxyz");
    u = u.GetStringFrom(2);
    EXPECT_STREQ("wxyz", u);
    // Source and target are the same object; positions 1 to 2 of "wxyz", both included, give "xy".
    u.AssignSubString(u, 1, 2);
    EXPECT_STREQ("xy", u);
}

TEST(CCharString, AssignLeftAndSubStringClampToTheSource)
{
    struct Row
    {
        const char* source;
        int start; // -1: AssignLeft with n = end
        // For a substring this is the last index, included: 2 to 3 of "uvwxyz" is "wx", 0 to 0 is
        // "u", and 100 is cut to the end. An end before the start gives "". For AssignLeft it is a
        // count, and a negative one acts as 0.
        int end;
        const char* expected;
    };
    const Row rows[] = {
        {"xyz", -1, 5, "xyz"},      {"xyz", -1, 3, "xyz"}, {"xyz", -1, 2, "xy"},
        {"xyz", -1, 0, ""},         {"xyz", -1, -4, ""},   {"uvwxyz", 2, 3, "wx"},
        {"uvwxyz", 2, 100, "wxyz"}, {"uvwxyz", 6, 9, ""},  {"uvwxyz", 0, 0, "u"},
        {"uvwxyz", 3, 2, ""},       {"", 0, 3, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.source << " " << row.start << " " << row.end);
        CCharString source(row.source);
        // Starts with other text so that a row expecting "" fails if the target is left untouched.
        CCharString result("stale");
        if (row.start < 0)
            result.AssignLeft(source, row.end, true);
        else
            source.GetSubString(row.start, row.end, result);
        EXPECT_STREQ(row.expected, result);
        EXPECT_EQ(static_cast<int>(std::strlen(row.expected)), result.GetLength());
    }
}

TEST(CCharString, SearchesFindTheDocumentedIndexes)
{
    struct Row
    {
        const char* text;
        char operation; // f: Find, r: ReverseFind, s: FindString, c: CountOccurrences
        const char* what;
        int from;
        int expected;
    };
    const Row rows[] = {
        {"xy", 'f', "", 0, 2},    {"xy", 'f', "x", 3, -1},  {"xy", 'f', "y", 0, 1},    {"xyxy", 'f', "x", 1, 2},
        {"xy", 'f', "x", 2, -1},  {"", 'f', "", 0, 0},      {"xyx", 'r', "x", 0, 0},   {"xyx", 'r', "x", -1, 2},
        {"xyx", 'r', "x", 9, 2},  {"xyx", 'r', "y", 0, -1}, {"xyx", 'r', "x", 1, 0},   {"xyx", 'r', "", -1, 3},
        {"xyz", 's', "", 1, 1},   {"xyz", 's', "z", 3, -1}, {"xyz", 's', "yz", 0, 1},  {"xyzxyz", 's', "xy", 1, 3},
        {"xyz", 's', "q", 0, -1}, {"", 's', "", 0, -1},     {"aaaa", 'c', "aa", 0, 2}, {"aaaa", 'c', "", 0, 0},
        {"abab", 'c', "b", 0, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " " << row.operation << " '" << row.what << "' " << row.from);
        const CCharString s(row.text);
        int found = 0;
        switch (row.operation)
        {
            case 'f':
                // An empty what passes its terminator, so the search is for the null character and
                // finds it at the length, 2 for "xy". A start beyond the text gives -1.
                found = s.Find(row.what[0], row.from);
                break;
            case 'r':
                // Searches backwards from the index. -1 means from the end and 9 is cut to the
                // end, while 1 in "xyx" passes over the last x and gives 0.
                found = s.ReverseFind(row.what[0], row.from);
                break;
            case 's':
                // An empty pattern matches at the start index, 1 in "xyz", yet gives -1 in an
                // empty text.
                found = s.FindString(row.what, row.from);
                break;
            default:
                // Counted matches do not overlap, so "aaaa" holds "aa" 2 times, not 3. An empty
                // pattern counts 0, as does null below.
                found = s.CountOccurrences(row.what);
                break;
        }
        EXPECT_EQ(row.expected, found);
    }
    EXPECT_EQ(0, CCharString("x").CountOccurrences(nullptr));
}

TEST(CCharString, ReplaceSubstitutesNonOverlappingOccurrencesLeftToRight)
{
    struct Row
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int replaced;
        const char* expected;
    };
    // The scan goes on after each match: "aaaaa" with "aa" gives q, q and a leftover a. Rows cover
    // results that grow, shrink and vanish, and an empty or null pattern replaces nothing.
    const Row rows[] = {
        {"aaaaa", "aa", "q", 2, "qqa"},
        {"aa", "a", "", 2, ""},
        {"x.y.z", ".", "::", 2, "x::y::z"},
        {"xyz", "q", "r", 0, "xyz"},
        {"xyz", "", "r", 0, "xyz"},
        {"xyz", nullptr, "r", 0, "xyz"},
        {"xyz", "xyz", "uvw", 1, "uvw"},
        {"$a$ and $a$", "$a$", "1", 2, "1 and 1"},
        {"", "a", "b", 0, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " / " << (row.pattern ? row.pattern : "null"));
        CCharString s(row.text);
        EXPECT_EQ(row.replaced, s.Replace(row.pattern, row.replacement));
        EXPECT_STREQ(row.expected, s);
        EXPECT_EQ(static_cast<int>(std::strlen(row.expected)), s.GetLength());
    }
    // The pattern is the second "ab"; writing the first "c" must not alter it before the second
    // match is found.
    CCharString s("abab");
    s.Replace(s.GetStringFrom(2), "c"); // the pattern lies in the string's own buffer
    EXPECT_STREQ("cc", s);
}

TEST(CCharString, InsertOutsideTheTextChangesNothing)
{
    struct Row
    {
        const char* text;
        const char* inserted;
        int position;
        const char* expected;
    };
    // A position equal to the length appends, as 2 in "xy" does. Others outside the text are
    // ignored rather than clamped, so 3 and -1 change nothing.
    const Row rows[] = {
        {"xy", "pq", 2, "xypq"}, {"xy", "pq", 3, "xy"},   {"xy", "pq", -1, "xy"},
        {"xy", "pq", 0, "pqxy"}, {"xy", "pq", 1, "xpqy"}, {"xy", nullptr, 1, "xy"},
        {"xy", "", 1, "xy"},     {"", "pq", 0, "pq"},     {"", "pq", 1, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " " << row.position);
        CCharString s(row.text);
        s.Insert(row.inserted, row.position);
        EXPECT_STREQ(row.expected, s);
        EXPECT_EQ(static_cast<int>(std::strlen(row.expected)), s.GetLength());
    }
}

TEST(CCharString, ReserveKeepsTheTextAndMakesRoom)
{
    CCharString empty;
    // Reserving gives even an empty string a buffer, so Detach returns "" here rather than null.
    empty.Reserve(50, true);
    EXPECT_STREQ("", empty);
    EXPECT_EQ(0, empty.GetLength());
    // Count 1 with a terminator written: Duplicate and Detach read "".
    char* detached = empty.Detach();
    ASSERT_NE(nullptr, detached);
    EXPECT_STREQ("", detached);
    delete[] detached;

    // Reserve(50, true) on an empty string gives capacity 52: 51 characters fit, 52 do not.
    CCharString room;
    room.Reserve(50, true);
    room.Format("%d", 0);
    const char* buffer = room.GetString();
    // The 51 digits and the terminator fill the 52 places exactly; one more digit needs 53, so the
    // buffer must move.
    room.Format("%051d", 0);
    EXPECT_EQ(buffer, room.GetString());
    room.Format("%052d", 0);
    EXPECT_NE(buffer, room.GetString());
    EXPECT_EQ(52, room.GetLength());

    struct Row
    {
        const char* text;
        int n;
        bool allowShrink;
    };
    const Row rows[] = {{"xyz", 50, false}, {"xyz", 50, true}, {"xyz", 1, true}, {"xyz", 0, false}, {"", 3, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " " << row.n << " " << row.allowShrink);
        CCharString s(row.text);
        s.Reserve(row.n, row.allowShrink);
        EXPECT_STREQ(row.text, s);
        // The room is there: writing up to n characters leaves the buffer where it is.
        s.Format("%d", 0);
        // The address is taken after a first short write, so the comparison concerns only the
        // longer write that follows.
        const char* before = s.GetString();
        // The star takes the field width from the argument, so this writes n zeros; a width of 0
        // is raised to 1.
        s.Format("%0*d", row.n > 0 ? row.n : 1, 0);
        // Rows with a smaller n are checked for kept text only, not for an unmoved buffer.
        if (row.n >= 3)
        {
            EXPECT_EQ(before, s.GetString());
        }
    }
}

TEST(CCharString, TruncateCutsOnlyLongerTexts)
{
    struct Row
    {
        const char* text;
        int n;
        const char* expected;
    };
    // A count at or above the length leaves the text alone, and a negative one acts as 0.
    const Row rows[] = {{"xyz", 0, ""},   {"xyz", 5, "xyz"}, {"xyz", 3, "xyz"},
                        {"xyz", 2, "xy"}, {"xyz", -3, ""},   {"", 0, ""}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " " << row.n);
        CCharString s(row.text);
        s.Truncate(row.n, true);
        EXPECT_STREQ(row.expected, s);
        EXPECT_EQ(static_cast<int>(std::strlen(row.expected)), s.GetLength());
    }
    // Truncated to 0 the count is 1: the terminator is written, so a detached buffer is "".
    CCharString s("xyz");
    s.Truncate(0, false);
    char* buffer = s.Detach();
    EXPECT_STREQ("", buffer);
    delete[] buffer;
}

TEST(CCharString, FormatWritesKeysOneAfterAnotherAfterOneReserve)
{
    CCharString key;
    // One reservation serves the Format calls that follow: each overwrites the last, and the
    // unchanged address at the end shows that none of them reallocated.
    key.Reserve(50, false);
    key.Format("dsp.input%d", 12);
    const char* buffer = key.GetString();
    EXPECT_STREQ("dsp.input12", key);
    EXPECT_EQ(11, key.GetLength());
    key.Format("line %d: ", 3);
    EXPECT_STREQ("line 3: ", key);
    key.Format("%p_", static_cast<void*>(&key));
    // The text of a pointer differs between platforms and runs, so only the suffix is checked.
    EXPECT_EQ('_', key.GetString()[key.GetLength() - 1]);
    key.Format("P%d", 100);
    EXPECT_STREQ("P100", key);
    EXPECT_EQ(buffer, key.GetString());

    CCharString tooLong;
    // Nothing is reserved here, so Format must find room itself for 36 + 1 + 13 = 50 characters.
    tooLong.Format("%s-%s", "a rather long text that will not fit", "in four bytes");
    EXPECT_STREQ("a rather long text that will not fit-in four bytes", tooLong);

    CCharString number;
    number.Reserve(50, false);
    number.Format("%.2f", 1.5);
    EXPECT_STREQ("1.50", number);
}

TEST(CCharString, DetachAttachAndDuplicateHandOverArrayNewBuffers)
{
    CCharString s("xyz");
    // Detach passes ownership to the caller and leaves the string empty. Attach takes the same
    // array back without copying, so the test must not delete it afterwards.
    char* buffer = s.Detach();
    EXPECT_STREQ("xyz", buffer);
    EXPECT_STREQ("", s);
    // A string that never held text has no buffer to give away, so Detach returns null although
    // GetString never does.
    EXPECT_EQ(nullptr, CCharString().Detach());

    s.Attach(buffer);
    EXPECT_STREQ("xyz", s);
    EXPECT_EQ(buffer, s.GetString());
    // An adopted buffer has capacity strlen + 1: growing from it reallocates.
    s.Append("w", false);
    EXPECT_STREQ("xyzw", s);
    s.Attach(nullptr);
    EXPECT_STREQ("", s);

    char* adopted = new char[3];
    std::strcpy(adopted, "ab");
    // True makes the string adopt the array, which must come from new[] because the string now
    // frees it.
    CCharString owner(adopted, true);
    EXPECT_EQ(adopted, owner.GetString());
    // The adopted buffer has capacity 3; the resize to count 1 reallocates it to 4.
    owner.Truncate(0, false);
    EXPECT_STREQ("", owner);

    char text[] = "copied";
    // False copies instead, which is needed here because the text lives on the stack.
    CCharString copy(text, false);
    EXPECT_NE(text, copy.GetString());
    EXPECT_STREQ("copied", copy);

    CCharString cleared("xyz");
    cleared.Clear(false);
    // Duplicate returns a separate array and leaves the string its own buffer, so the Detach below
    // still has one to hand out and both must be deleted.
    char* duplicate = cleared.Duplicate();
    EXPECT_EQ('\0', duplicate[0]);
    delete[] duplicate;
    char* stale = cleared.Detach(); // a cleared string hands out no stale text
    ASSERT_NE(nullptr, stale);
    EXPECT_STREQ("", stale);
    delete[] stale;

    duplicate = CCharString("pq").Duplicate();
    EXPECT_STREQ("pq", duplicate);
    delete[] duplicate;
}

TEST(CCharString, ComparesByText)
{
    const CCharString a("abc");
    EXPECT_TRUE(a == CCharString("abc"));
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a != "abd");
    EXPECT_TRUE("abd" != a);
    EXPECT_TRUE(a != CCharString());
    EXPECT_TRUE(CCharString("abb") < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(CCharString() < a);

    // Only A to Z change: the byte C4, a capital letter in Latin-1, stays as it is, while the Z
    // after it is lowered.
    CCharString lower("MiXeD 9\xC4Z");
    lower.MakeLower();
    EXPECT_STREQ("mixed 9\xC4z", lower);
}

TEST(CCharString, ToDoubleReadsALeadingNumber)
{
    double out = 0;
    // Parsing stops at the x and still succeeds; with no digits at the front, or no text at all,
    // it reports false.
    EXPECT_TRUE(CCharString("12.5x").ToDouble(out));
    EXPECT_EQ(12.5, out);
    EXPECT_FALSE(CCharString("x").ToDouble(out));
    EXPECT_FALSE(CCharString().ToDouble(out));
}

TEST(CCharStringHash, HashesFiveTimesPlusEachSignedCharacter)
{
    struct Row
    {
        const char* text;
        uint32_t hash;
    };
    // Each step multiplies by 5 and adds the character: "ab" is 97 * 5 + 98 = 583. Bytes from 80
    // up count as negative and wrap, so FF adds -1. The literal with 80 is split because the a
    // would otherwise be read as another hex digit.
    const Row rows[] = {
        {"", 0u},
        {"a", 97u},
        {"ab", 583u},
        {"abc", 5u * 583u + 99u},
        {"\xFF", static_cast<uint32_t>(-1)},
        {"\x80"
         "a",
         5u * static_cast<uint32_t>(-128) + 97u},
    };
    CCharStringHash hash;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // The string object and the plain text must hash alike.
        EXPECT_EQ(row.hash, hash(CCharString(row.text)));
        EXPECT_EQ(row.hash, hash(row.text));
    }
}

TEST(CCharStringHash, KeysAStringMap)
{
    std::unordered_map<CCharString, int, CCharStringHash, CCharStringEquals> map;
    map[CCharString("one")] = 1;
    map[CCharString("two")] = 2;
    // This key is a new object with its own buffer, so it is found only if hash and equality go by
    // text. A miss would insert a third entry, which the size check would show.
    EXPECT_EQ(1, map[CCharString("one")]);
    EXPECT_EQ(2u, map.size());
    // Uses count because indexing would add the missing key.
    EXPECT_EQ(0u, map.count(CCharString("three")));
}

TEST(CCharString, VectorsOfStringsKeepDeepCopiesAcrossReallocation)
{
    // Elements are copied by assignment: each string owns its buffer, and a raw byte copy would
    // leave two strings owning the same one.
    typedef TDynamicVector<CCharString, CStepGrowthStrategy, TEqualOperatorCopier<CCharString>> CStrings;
    CStrings items(2);
    items.GetData()[0] = "Off";
    items.GetData()[1] = "On";
    // Growing carries the two texts over and leaves the new third element empty.
    items.Resize(3, false);
    EXPECT_STREQ("Off", items.GetData()[0]);
    EXPECT_STREQ("On", items.GetData()[1]);
    EXPECT_STREQ("", items.GetData()[2]);

    CStrings copy(items);
    // Changing the original, and later emptying it, must not reach the copy.
    items.GetData()[0].Append("!", false);
    EXPECT_STREQ("Off", copy.GetData()[0]);
    items.Resize(0, true);
    EXPECT_STREQ("On", copy.GetData()[1]);
}
