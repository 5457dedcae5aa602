#pragma once

#include "math/FormulaTree.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

/// Turns the syntax tree of a formula into a function object of kind T (IConstant, IFunction
/// or IBinaryFunction). Build walks the tree; what names and calls mean is up to the derived
/// builder. Every operation returns a new object owned by the caller, or null: one null node
/// makes the whole formula null, and nothing made on the way is kept. Builders live on the
/// stack of one formula entry point and are never deleted through this class.
template <class T>
class TLocalFormulaBuilder
{
public:
    typedef Orvex::Math::FormulaTree::TNode TNode;

    /// The object for the subtree under `node`, or null.
    T* Build(TNode* node);

    /// A PARAM node: a name used as a value.
    virtual T* BuildParam(TNode* node) = 0;
    /// `function` applied to the object built from the node's only child. Takes `function`;
    /// it is deleted when the result is null.
    virtual T* BuildUnaryFunction(TNode* node, Orvex::Math::IFunction* function) = 0;
    /// A call with one argument: an IDENT node with one child.
    virtual T* BuildFunctionCall(TNode* node) = 0;
    /// A call with two arguments: an IDENT node with two children.
    virtual T* BuildBinaryFunctionCall(TNode* node) = 0;

protected:
    TLocalFormulaBuilder() {}
    ~TLocalFormulaBuilder() {}

    // The rules every builder shares.

    /// BuildUnaryFunction: `function` composed with the object of the node's only child.
    T* ComposeWithChild(TNode* node, Orvex::Math::IFunction* function);
    /// `op` combining the objects of the node's two children, child 0 on the left. Takes `op`.
    T* CombineChildren(TNode* node, Orvex::Math::IBinaryFunction* op);
    /// The thirteen built-in functions of one argument ("exp", "log", ... "abs"); null for
    /// any other name.
    T* BuildLibraryFunctionCall(TNode* node);
    /// "min" and "max"; null for any other name.
    T* BuildLibraryBinaryFunctionCall(TNode* node);
    /// Whether the node calls a built-in function with its number of arguments: one of the
    /// thirteen with one child, "min" or "max" with two.
    static bool IsLibraryCall(TNode* node);
    /// "pi" in single precision as an object of kind T; null for any other name.
    static T* BuildPi(const Orvex::Core::CCharString& name);
};
