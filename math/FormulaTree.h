#pragma once

#include "core/CCharString.h"

/// A node of a formula's syntax tree, as the generated parser makes it.
struct ANTLR3_BASE_TREE_struct;

namespace Orvex {
namespace Math {

/// Reading the syntax tree of a formula, for the formula builders; the parser's own types stay
/// behind these calls.
namespace FormulaTree {

typedef ANTLR3_BASE_TREE_struct TNode;

/// The node types the builders switch on: the formula grammar's token numbers.
enum ENodeType
{
    kParam = 4,
    kNegate = 5,
    kString = 6,
    kOr = 7,
    kAnd = 8,
    kEquals = 9,
    kNotEquals = 10,
    kLowerThan = 11,
    kLowerThanEqual = 12,
    kGreaterThan = 13,
    kGreaterThanEqual = 14,
    kPlus = 15,
    kMinus = 16,
    kMult = 17,
    kDiv = 18,
    kMod = 19,
    kPow = 20,
    kNot = 21,
    kInteger = 22,
    kFloat = 23,
    kDateTime = 24,
    kBoolean = 25,
    kIdent = 26,
};

/// The node's type; 0 for a null node.
int GetType(TNode* node);
int GetChildCount(TNode* node);
/// Child `index`, from 0; null when there is none.
TNode* GetChild(TNode* node, int index);
/// Copies the node's text into `text`; false (and `text` empty) when the node has none.
bool GetText(TNode* node, Core::CCharString& text);
/// The name of a PARAM node, its only child's text; false when the node has not exactly one
/// child or that child has no text.
bool GetParamName(TNode* node, Core::CCharString& name);

} // namespace FormulaTree
} // namespace Math
} // namespace Orvex
