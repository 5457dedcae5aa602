/*
 * Puts null and range checks around the ANTLR runtime's calls through function pointers, so that
 * builders can walk a tree without knowing its types. A missing node yields type 0, no children
 * and no text, which lets calls be chained: GetType(GetChild(node, 5)) is 0 when there is no sixth
 * child, and 0 matches no ENodeType value.
 */
#include "math/FormulaTree.h"

#include "FormulaParser.h"

namespace Orvex {
namespace Math {
namespace FormulaTree {

// The builders switch on these numbers; the grammar's token vocabulary pins them.
static_assert(kParam == PARAM && kNegate == NEGATE && kString == STRING, "token numbers");
// The right-hand names are macros of the generated parser; a grammar that numbers its tokens
// differently stops the build here instead of sending nodes to wrong cases.
static_assert(kOr == OR && kAnd == AND && kEquals == EQUALS && kNotEquals == NOTEQUALS, "token numbers");
static_assert(kLowerThan == LTH && kLowerThanEqual == LTEQ && kGreaterThan == GT && kGreaterThanEqual == GTEQ,
              "token numbers");
static_assert(kPlus == PLUS && kMinus == MINUS && kMult == MULT && kDiv == DIV && kMod == MOD && kPow == POW,
              "token numbers");
static_assert(kNot == NOT && kInteger == INTEGER && kFloat == FLOAT && kDateTime == DATETIME, "token numbers");
static_assert(kBoolean == BOOLEAN && kIdent == IDENT, "token numbers");

int GetType(TNode* node) { return node != nullptr ? static_cast<int>(node->getType(node)) : 0; }

int GetChildCount(TNode* node) { return node != nullptr ? static_cast<int>(node->getChildCount(node)) : 0; }

TNode* GetChild(TNode* node, int index)
{
    // A null node counts 0 children, so this test covers it too. Negative indexes must go before
    // the cast to unsigned below.
    if (index < 0 || index >= GetChildCount(node))
        return nullptr;
    return static_cast<TNode*>(node->getChild(node, static_cast<ANTLR3_UINT32>(index)));
}

bool GetText(TNode* node, Core::CCharString& text)
{
    // Cleared before any return, so a failure cannot leave the text of an earlier node behind.
    text.Clear();
    if (node == nullptr)
        return false;
    pANTLR3_STRING string = node->getText(node);
    if (string == nullptr || string->chars == nullptr)
        return false;
    text.Append(reinterpret_cast<const char*>(string->chars), static_cast<int>(string->len));
    return true;
}

bool GetParamName(TNode* node, Core::CCharString& name)
{
    name.Clear();
    // The node's type is not tested: a kNegate node with one child would pass as well, so callers
    // check for kParam first.
    if (GetChildCount(node) != 1)
        return false;
    return GetText(GetChild(node, 0), name);
}

} // namespace FormulaTree
} // namespace Math
} // namespace Orvex
