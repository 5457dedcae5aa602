/*
 * Runs the generated formula lexer and parser over a C string and turns the outcome into plain
 * text that tests can compare. Each call sets up its own chain, from input stream to lexer and,
 * for a tree, on to token stream and parser. Text and error counts are copied out first, and then
 * the chain is freed from its last link back to the input.
 */
#include "FormulaGrammarTestSupport.h"

#include <cstring>

#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Orvex {
namespace Math {
namespace Testing {

namespace {

// The token names by type, as the grammar's vocabulary pins them.
const char* const kTokenNames[] = {
    "<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
    "PARAM",         "NEGATE",   "STRING",    "OR",
    "AND",           "EQUALS",   "NOTEQUALS", "LTH",
    "LTEQ",          "GT",       "GTEQ",      "PLUS",
    "MINUS",         "MULT",     "DIV",       "MOD",
    "POW",           "NOT",      "INTEGER",   "FLOAT",
    "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
    "UnicodeEscape", "HexDigit", "WS",        "'('",
    "')'",           "','",
};

// The runtime wants a non-const pointer, hence the casts. `text` must not be null and must outlive
// the stream; it also serves as the stream's name. With the 8-bit encoding each byte counts as one
// character.
pANTLR3_INPUT_STREAM Input(const char* text)
{
    pANTLR3_UINT8 data = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    return antlr3StringStreamNew(data, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(std::strlen(text)), data);
}

} // namespace

std::string LexFormula(const char* text, int& lexicalErrors)
{
    pANTLR3_INPUT_STREAM input = Input(text);
    pFormulaLexer lexer = FormulaLexerNew(input);
    // Tokens are pulled straight from the lexer, without a token stream, so the hidden ones are
    // seen here too.
    pANTLR3_TOKEN_SOURCE source = TOKENSOURCE(lexer);
    std::string tokens;
    for (;;)
    {
        pANTLR3_COMMON_TOKEN token = source->nextToken(source);
        const ANTLR3_UINT32 type = token->getType(token);
        if (type == ANTLR3_TOKEN_EOF)
            break;
        // Whitespace goes to channel 99; anything else off channel 0 would be a fault.
        const ANTLR3_UINT32 channel = token->getChannel(token);
        if (channel == 99 && type == WS)
            continue;
        // The marker becomes part of the result, so a token on an unexpected channel makes the
        // comparison fail.
        if (channel != 0)
            tokens += " <off channel 0>";
        if (!tokens.empty())
            tokens += " ";
        // The bounds check keeps a type beyond the table from reading past its end.
        tokens += type < sizeof kTokenNames / sizeof kTokenNames[0] ? kTokenNames[type] : "<unknown>";
        tokens += ":";
        tokens += reinterpret_cast<const char*>(token->getText(token)->chars);
    }
    // The counter lives inside the lexer, so it is read before the lexer is freed.
    lexicalErrors = static_cast<int>(lexer->pLexer->rec->state->errorCount);
    lexer->free(lexer);
    input->close(input);
    return tokens;
}

std::string ParseFormula(const char* text, int& syntaxErrors, int& lexicalErrors)
{
    pANTLR3_INPUT_STREAM input = Input(text);
    pFormulaLexer lexer = FormulaLexerNew(input);
    pANTLR3_COMMON_TOKEN_STREAM tokens = antlr3CommonTokenStreamSourceNew(1025, TOKENSOURCE(lexer));
    pFormulaParser parser = FormulaParserNew(tokens);
    // The lexer does its work only when the parser asks for tokens, so both error counts are
    // meaningful only after this call.
    FormulaParser_expression_return result = parser->expression(parser);
    // The tree and its text belong to the parser's memory, so the text is copied into a string
    // before the parser is freed.
    std::string tree = result.tree != nullptr
                           ? reinterpret_cast<const char*>(result.tree->toStringTree(result.tree)->chars)
                           : "<none>";
    syntaxErrors = static_cast<int>(parser->pParser->rec->state->errorCount);
    lexicalErrors = static_cast<int>(lexer->pLexer->rec->state->errorCount);
    parser->free(parser);
    tokens->free(tokens);
    lexer->free(lexer);
    input->close(input);
    return tree;
}

} // namespace Testing
} // namespace Math
} // namespace Orvex
