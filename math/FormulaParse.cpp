#include "math/FormulaParse.h"

#include <cstring>
#include <utility>
#include <vector>

// Generated; its token macros (OR, NOT, EOF...) are defined from here on.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Orvex {
namespace Math {

namespace {

// The parser and the builders recurse once per level of nesting, and so do the evaluation and
// the destruction of the objects built: a deeper formula from a skin would overflow the stack.
// Real formulas stay far below these limits.
const int kMaxParenthesesNesting = 100;
const int kMaxTreeDepth = 500;

/// Whether the parentheses of `text` nest deeper than the parser may recurse. Parentheses in
/// quotes count too: a formula with a string or a date builds nothing anyway.
bool NestsTooDeeply(const char* text)
{
    int depth = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == '(' && ++depth > kMaxParenthesesNesting)
            return true;
        if (*c == ')' && depth > 0)
            --depth;
    }
    return false;
}

/// Whether the tree under `root` is deeper than the builders may recurse; walked without
/// recursion.
bool IsTooDeep(pANTLR3_BASE_TREE root)
{
    std::vector<std::pair<pANTLR3_BASE_TREE, int>> pending;
    pending.emplace_back(root, 1);
    while (!pending.empty())
    {
        const std::pair<pANTLR3_BASE_TREE, int> entry = pending.back();
        pending.pop_back();
        if (entry.second > kMaxTreeDepth)
            return true;
        const int count = FormulaTree::GetChildCount(entry.first);
        for (int i = 0; i < count; ++i)
            pending.emplace_back(FormulaTree::GetChild(entry.first, i), entry.second + 1);
    }
    return false;
}

/// The recognizers of a formula, freed in reverse order of creation whatever happens; Restart
/// sets them up again for another formula.
class CFormulaRecognizers
{
public:
    explicit CFormulaRecognizers(const char* text)
    {
        pANTLR3_UINT8 data = Data(text);
        // The text names the stream, so that the runtime's reports show the formula.
        m_pInput = antlr3StringStreamNew(data, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(std::strlen(text)), data);
        if (m_pInput == nullptr)
            return;
        m_pLexer = FormulaLexerNew(m_pInput);
        if (m_pLexer == nullptr)
            return;
        m_pTokens = antlr3CommonTokenStreamSourceNew(1025, TOKENSOURCE(m_pLexer));
        if (m_pTokens == nullptr)
            return;
        m_pParser = FormulaParserNew(m_pTokens);
    }

    CFormulaRecognizers(const CFormulaRecognizers&) = delete;
    CFormulaRecognizers& operator=(const CFormulaRecognizers&) = delete;

    ~CFormulaRecognizers()
    {
        if (m_pParser != nullptr)
            m_pParser->free(m_pParser);
        if (m_pTokens != nullptr)
            m_pTokens->free(m_pTokens);
        if (m_pLexer != nullptr)
            m_pLexer->free(m_pLexer);
        if (m_pInput != nullptr)
            m_pInput->close(m_pInput);
    }

    /// Reads text next, with the recognizers reset (false when they could not be made).
    bool Restart(const char* text)
    {
        if (m_pParser == nullptr)
            return false;
        pANTLR3_UINT8 data = Data(text);
        m_pInput->reuse(m_pInput, data, static_cast<ANTLR3_UINT32>(std::strlen(text)), data);
        m_pLexer->pLexer->setCharStream(m_pLexer->pLexer, m_pInput);
        m_pLexer->reset(m_pLexer);
        m_pLexer->pLexer->rec->state->errorCount = 0;
        m_pTokens->reset(m_pTokens);
        m_pTokens->tstream->setTokenSource(m_pTokens->tstream, TOKENSOURCE(m_pLexer));
        m_pParser->pParser->setTokenStream(m_pParser->pParser, m_pTokens->tstream);
        m_pParser->reset(m_pParser);
        m_pParser->pParser->rec->state->errorCount = 0;
        return true;
    }

    /// The formula's tree, or null when the text does not parse. A lexical error fails the
    /// formula too: the lexer skips what it cannot read, and what remains is not what the
    /// author wrote ("1 + 2 ?" would read as 3).
    pANTLR3_BASE_TREE Parse()
    {
        if (m_pParser == nullptr)
            return nullptr;
        FormulaParser_expression_return result = m_pParser->expression(m_pParser);
        if (m_pParser->pParser->rec->state->errorCount != 0 || m_pLexer->pLexer->rec->state->errorCount != 0)
            return nullptr;
        return result.tree;
    }

private:
    static pANTLR3_UINT8 Data(const char* text) { return reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)); }

    pANTLR3_INPUT_STREAM m_pInput = nullptr;
    pFormulaLexer m_pLexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_pTokens = nullptr;
    pFormulaParser m_pParser = nullptr;
};

// The recognizers shared on this thread while a CFormulaParserReuse lives, and how many live.
thread_local CFormulaRecognizers* t_shared = nullptr;
thread_local int t_reuseScopes = 0;

template <class T>
T* BuildFrom(CFormulaRecognizers& recognizers, TLocalFormulaBuilder<T>& builder)
{
    pANTLR3_BASE_TREE tree = recognizers.Parse();
    if (tree == nullptr || IsTooDeep(tree))
        return nullptr;
    return builder.Build(tree);
}

} // namespace

CFormulaParserReuse::CFormulaParserReuse() { ++t_reuseScopes; }

CFormulaParserReuse::~CFormulaParserReuse()
{
    if (--t_reuseScopes == 0)
    {
        delete t_shared;
        t_shared = nullptr;
    }
}

template <class T>
T* BuildFromFormula(const char* text, TLocalFormulaBuilder<T>& builder)
{
    if (text == nullptr || NestsTooDeeply(text))
        return nullptr;
    try
    {
        if (t_reuseScopes == 0)
        {
            CFormulaRecognizers recognizers(text);
            return BuildFrom(recognizers, builder);
        }
        if (t_shared != nullptr && !t_shared->Restart(text))
        {
            // Recognizers that could not be made are made again.
            delete t_shared;
            t_shared = nullptr;
        }
        if (t_shared == nullptr)
            t_shared = new CFormulaRecognizers(text);
        return BuildFrom(*t_shared, builder);
    }
    catch (...)
    {
        // An allocation failure while building: no object; the builders leaked nothing.
        return nullptr;
    }
}

template IConstant* BuildFromFormula<IConstant>(const char*, TLocalFormulaBuilder<IConstant>&);
template IFunction* BuildFromFormula<IFunction>(const char*, TLocalFormulaBuilder<IFunction>&);
template IBinaryFunction* BuildFromFormula<IBinaryFunction>(const char*, TLocalFormulaBuilder<IBinaryFunction>&);

} // namespace Math
} // namespace Orvex
