/*
 * Pins the formula grammar at two levels: the tokens cut from a text and the tree the parser makes
 * of them. Tables of inputs go through LexFormula and ParseFormula, and the returned text is
 * compared literally. Lexical errors are counted exactly, whereas for broken syntax it is enough
 * that at least one error is reported.
 */
#include "FormulaGrammarTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Math::Testing;

namespace {

struct SLexCase
{
    const char* text;
    const char* tokens;
    int errors;
};

// There are no error counts here because each row must parse without any.
struct SParseCase
{
    const char* text;
    const char* tree;
};

} // namespace

TEST(FormulaLexer, CutsTextIntoTokensWithKeywordsAsWholeWordsOnly)
{
    // Token text keeps the quotes and escapes as written. A second point starts a new number, so
    // 1.2.3 is 1.2 and then .3. Bytes outside ASCII are accepted inside a string, but outside one
    // each byte is an error, so the two bytes of one accented letter count twice. An error can
    // also swallow what follows it: "a | b" loses the b, and "1.+2" leaves only the 2.
    const SLexCase cases[] = {
        {"or || orx OR or.b", "OR:or OR:|| IDENT:orx IDENT:OR IDENT:or.b", 0},
        {"and && android nota", "AND:and AND:&& IDENT:android IDENT:nota", 0},
        {"not x notx !x !=", "NOT:not IDENT:x IDENT:notx NOT:! IDENT:x NOTEQUALS:!=", 0},
        {"= == <> <= < =", "EQUALS:= EQUALS:== NOTEQUALS:<> LTEQ:<= LTH:< EQUALS:=", 0},
        {">= > + - * / % ^", "GTEQ:>= GT:> PLUS:+ MINUS:- MULT:* DIV:/ MOD:% POW:^", 0},
        {"(a,b)", "'(':( IDENT:a ',':, IDENT:b ')':)", 0},
        {"a.b_2$ $ _", "IDENT:a.b_2$ IDENT:$ IDENT:_", 0},
        {"3 3.25 .25 007", "INTEGER:3 FLOAT:3.25 FLOAT:.25 INTEGER:007", 0},
        {"1.2.3", "FLOAT:1.2 FLOAT:.3", 0},
        {"1e5", "INTEGER:1 IDENT:e5", 0},
        {"true false True true1 falsey", "BOOLEAN:true BOOLEAN:false IDENT:True IDENT:true1 IDENT:falsey", 0},
        {"'it\\'s' '\\u00e9' '\\n\\t\\r\\\\'", "STRING:'it\\'s' STRING:'\\u00e9' STRING:'\\n\\t\\r\\\\'", 0},
        {"'caf\xc3\xa9'", "STRING:'caf\xc3\xa9'", 0},
        {"#2010-01-31 12:00#", "DATETIME:#2010-01-31 12:00#", 0},
        {" \t\r\n\f", "", 0},
        {"", "", 0},
        // Lexical errors: what the lexer drops.
        {"1 ? + 2", "INTEGER:1 PLUS:+ INTEGER:2", 1},
        {"a | b", "IDENT:a", 1},
        {"x |yz + 1", "IDENT:x PLUS:+ INTEGER:1", 1},
        {"3.", "", 1},
        {"1.+2", "INTEGER:2", 1},
        {"(1.)", "'(':(", 1},
        {"'\\q'", "", 2},
        {"#open", "", 1},
        {"\xc3\xa9", "", 2},
        {"'a\txy'", "IDENT:y", 2},
    };
    for (const SLexCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starts at -1, which no row expects, so a count that was never written would show.
        int errors = -1;
        EXPECT_EQ(c.tokens, LexFormula(c.text, errors));
        EXPECT_EQ(c.errors, errors);
    }
}

TEST(FormulaParser, BuildsLeftAssociativeTreesWithUnaryOperatorsOnPrimariesOnly)
{
    // The root is printed with the operator's own spelling, so = and == give different trees. A
    // minus sign before an operand becomes NEGATE, apart from the binary minus, and sits below the
    // power: -2 ^ 2 is (^ (NEGATE 2) 2). `not` takes only the next primary, so "not a = b"
    // compares (not a) with b. Parentheses leave no node, and a call without arguments prints as
    // its bare name.
    const SParseCase cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"2 ^ 3 ^ 2", "(^ (^ 2 3) 2)"},
        {"-2 ^ 2", "(^ (NEGATE 2) 2)"},
        {"2 ^ -1", "(^ 2 (NEGATE 1))"},
        {"a - b - c", "(- (- (PARAM a) (PARAM b)) (PARAM c))"},
        {"a or b and c", "(or (PARAM a) (and (PARAM b) (PARAM c)))"},
        {"not a = b", "(= (not (PARAM a)) (PARAM b))"},
        {"a < b == c < d", "(== (< (PARAM a) (PARAM b)) (< (PARAM c) (PARAM d)))"},
        {"7 % 2 / 3", "(/ (% 7 2) 3)"},
        {"2 - -x", "(- 2 (NEGATE (PARAM x)))"},
        {"2--x", "(- 2 (NEGATE (PARAM x)))"},
        {"-(-x)", "(NEGATE (NEGATE (PARAM x)))"},
        {"x", "(PARAM x)"},
        {"f(x)", "(f (PARAM x))"},
        {"max(a, b)", "(max (PARAM a) (PARAM b))"},
        {"f()", "f"},
        {"f(1, g(2), -3)", "(f 1 (g 2) (NEGATE 3))"},
        {"((1))", "1"},
        {"'text'", "'text'"},
        {"#2000#", "#2000#"},
        {"true", "true"},
    };
    for (const SParseCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        int syntaxErrors = -1;
        int lexicalErrors = -1;
        EXPECT_EQ(c.tree, ParseFormula(c.text, syntaxErrors, lexicalErrors));
        EXPECT_EQ(0, syntaxErrors);
        EXPECT_EQ(0, lexicalErrors);
    }
}

TEST(FormulaParser, CountsSyntaxErrors)
{
    // Some rows are correct at the start and fail only on what is left over, such as "1 2" and "x
    // not", so the rule has to reach the end of the text. In "1 + ?" the lexer drops the question
    // mark, and the parser then misses an operand.
    const char* texts[] = {
        "",          "   ",    "1 +",    "f(", "x y",   "1 2",   "x 1",    "(1",    "--x",   "- -x",
        "not not x", "-not x", "not -x", "+x", "f(a,)", "f(,a)", "f(a b)", "x not", "1 + ?",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        int syntaxErrors = 0;
        int lexicalErrors = 0;
        ParseFormula(text, syntaxErrors, lexicalErrors);
        // A lower bound is used because recovery after one mistake may report more. The count
        // starts at 0, so one that was never written fails as well.
        EXPECT_GE(syntaxErrors, 1);
    }
}
