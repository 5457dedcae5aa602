/*
 * Checks that a text cut at a separator yields the same pieces forwards and backwards, and that a
 * walk can change direction midway. Walk runs a tokenizer to its end one way and returns the
 * pieces as strings for the table test, while the second test steps by hand. First or Last must
 * position the tokenizer before a piece is read.
 */
#include "core/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Core;

namespace {

std::vector<std::string> Walk(const char* text, bool backwards)
{
    CCharString source(text);
    CCharStringTokenizer tokenizer(source, ';');
    std::vector<std::string> pieces;
    if (backwards)
        for (tokenizer.Last(); !tokenizer.IsDone(); tokenizer.Previous())
            pieces.push_back(tokenizer.GetToken().GetString());
    else
        for (tokenizer.First(); !tokenizer.IsDone(); tokenizer.Next())
            pieces.push_back(tokenizer.GetToken().GetString());
    // A finished walk reads as an empty text, not as the last piece again.
    EXPECT_STREQ("", tokenizer.GetToken());
    return pieces;
}

} // namespace

TEST(CCharStringTokenizer, SplitsAtEverySeparatorInBothDirections)
{
    struct Row
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Each separator divides two pieces, so n separators give n + 1 pieces, empty ones included:
    // ";;" gives three. The empty text is the exception and gives none.
    const Row rows[] = {
        {"p;;q", {"p", "", "q"}},
        {";x", {"", "x"}},
        {"x;", {"x", ""}},
        {";", {"", ""}},
        {"", {}},
        {"abc", {"abc"}},
        {"a;bc;d", {"a", "bc", "d"}},
        {";;", {"", "", ""}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.pieces, Walk(row.text, false));
        std::vector<std::string> reversed(row.pieces.rbegin(), row.pieces.rend());
        EXPECT_EQ(reversed, Walk(row.text, true));
    }
}

TEST(CCharStringTokenizer, TurnsAroundWithoutSkippingOrRepeatingPieces)
{
    CCharString source("a;b;c");
    CCharStringTokenizer tokenizer(source, ';');
    tokenizer.First();
    tokenizer.Next();
    EXPECT_STREQ("b", tokenizer.GetToken());
    tokenizer.Previous();
    EXPECT_STREQ("a", tokenizer.GetToken());
    tokenizer.Next();
    EXPECT_STREQ("b", tokenizer.GetToken());
    tokenizer.Next();
    EXPECT_STREQ("c", tokenizer.GetToken());
    tokenizer.Next();
    EXPECT_TRUE(tokenizer.IsDone());
    // Stepping again past the end keeps the walk done, and Last can still restart it on the final
    // piece.
    tokenizer.Next();
    EXPECT_TRUE(tokenizer.IsDone());

    tokenizer.Last();
    EXPECT_FALSE(tokenizer.IsDone());
    const CCharString& piece = tokenizer;
    EXPECT_STREQ("c", piece);
    tokenizer.Previous();
    tokenizer.Next();
    EXPECT_STREQ("c", tokenizer.GetToken());

    CCharString leading(";x");
    CCharStringTokenizer back(leading, ';');
    back.Last();
    back.Previous();
    EXPECT_STREQ("", back.GetToken());
    back.Next();
    EXPECT_STREQ("x", back.GetToken());
}
