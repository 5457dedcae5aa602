#include "math/FormulaParse.h"

#include <cstring>

// Generated; its token macros (OR, NOT, EOF...) are defined from here on.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Orvex {
namespace Math {

namespace {

/// The recognizers of one formula, freed in reverse order of creation whatever happens.
class CFormulaRecognizers
{
public:
    explicit CFormulaRecognizers(const char* text)
    {
        pANTLR3_UINT8 data = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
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
    pANTLR3_INPUT_STREAM m_pInput = nullptr;
    pFormulaLexer m_pLexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_pTokens = nullptr;
    pFormulaParser m_pParser = nullptr;
};

} // namespace

template <class T>
T* BuildFromFormula(const char* text, TLocalFormulaBuilder<T>& builder)
{
    if (text == nullptr)
        return nullptr;
    try
    {
        CFormulaRecognizers recognizers(text);
        pANTLR3_BASE_TREE tree = recognizers.Parse();
        return tree != nullptr ? builder.Build(tree) : nullptr;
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
