/*
 * Turns a parsed formula tree into function objects of kind T by recursive descent. Build looks at
 * the node type and either makes a number, hands names and calls to their own build methods, or
 * picks an operator object and lets CombineChildren build both operands through Build again. Each
 * result is a new object owned by the caller, and null means that the subtree cannot be built. A
 * null from a child makes its parent null too, while unique pointers delete the parts already
 * made. The library tables serve both the building of calls and the IsLibraryCall test.
 */
#include "math/TLocalFormulaBuilder.h"

#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"
#include "math/TFormulaObjects.h"
#include "math/TFunction.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

using Orvex::Core::CCharString;
using Orvex::Math::IBinaryFunction;
using Orvex::Math::IFunction;
using Orvex::Math::TBinaryFunction;
using Orvex::Math::TFormulaObjects;
using Orvex::Math::TFunction;
namespace Library = Orvex::Math::FunctionsLibrary;
namespace Tree = Orvex::Math::FormulaTree;

namespace {

// Wraps the cloning of one library function in a function without parameters, so that its address
// fits in a table. TodB and FromdB cannot be used here, because GetInstance rejects them at
// compile time.
template <float (*F)(float)>
IFunction* CloneFunction()
{
    // Composites own and delete their parts, so they must receive a clone and never the shared
    // instance itself.
    return TFunction<F>::GetInstance().Clone();
}

template <float (*F)(float, float)>
IBinaryFunction* CloneBinaryFunction()
{
    return TBinaryFunction<F>::GetInstance().Clone();
}

struct SLibraryFunction
{
    const char* name;
    // Called only after the name has matched, so a lookup allocates nothing.
    IFunction* (*clone)();
};

// Searched in this order.
const SLibraryFunction kLibraryFunctions[] = {
    {"exp", &CloneFunction<&Library::Exp>},   {"log", &CloneFunction<&Library::Log>},
    {"cosh", &CloneFunction<&Library::Cosh>}, {"sinh", &CloneFunction<&Library::Sinh>},
    {"tanh", &CloneFunction<&Library::Tanh>}, {"sqrt", &CloneFunction<&Library::SquareRoot>},
    {"cos", &CloneFunction<&Library::Cos>},   {"sin", &CloneFunction<&Library::Sin>},
    {"tan", &CloneFunction<&Library::Tan>},   {"floor", &CloneFunction<&Library::Floor>},
    {"ceil", &CloneFunction<&Library::Ceil>}, {"round", &CloneFunction<&Library::Round>},
    {"abs", &CloneFunction<&Library::Abs>},
};

struct SLibraryBinaryFunction
{
    const char* name;
    IBinaryFunction* (*clone)();
};

// Two-argument names have a table of their own, so the argument count decides which table is
// searched: "min" with one argument is not found.
const SLibraryBinaryFunction kLibraryBinaryFunctions[] = {
    {"min", &CloneBinaryFunction<&Library::Min>},
    {"max", &CloneBinaryFunction<&Library::Max>},
};

/// The library entry named `name` in `table`, or null.
template <class Entry, std::size_t N>
const Entry* FindLibraryEntry(const Entry (&table)[N], const CCharString& name)
{
    // The result points into a static table, so it stays valid and is not deleted.
    for (const Entry& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

/// The binary function of an operator node, or null when the type is no operator that builds.
IBinaryFunction* CloneOperator(int type)
{
    // The null for other types is a normal answer: Build passes any type it does not handle itself
    // and uses the result to tell whether the node is an operator.
    switch (type)
    {
        case Tree::kOr:
            return CloneBinaryFunction<&Library::Or>();
        case Tree::kAnd:
            return CloneBinaryFunction<&Library::And>();
        case Tree::kEquals:
            return CloneBinaryFunction<&Library::Equality>();
        case Tree::kNotEquals:
            return CloneBinaryFunction<&Library::NotEqual>();
        case Tree::kLowerThan:
            return CloneBinaryFunction<&Library::LowerThan>();
        case Tree::kLowerThanEqual:
            return CloneBinaryFunction<&Library::LowerThanEqual>();
        case Tree::kGreaterThan:
            return CloneBinaryFunction<&Library::GreaterThan>();
        case Tree::kGreaterThanEqual:
            return CloneBinaryFunction<&Library::GreaterThanEqual>();
        case Tree::kPlus:
            return CloneBinaryFunction<&Library::Sum>();
        case Tree::kMinus:
            return CloneBinaryFunction<&Library::Difference>();
        case Tree::kMult:
            return CloneBinaryFunction<&Library::Product>();
        case Tree::kDiv:
            return CloneBinaryFunction<&Library::Division>();
        case Tree::kPow:
            return CloneBinaryFunction<&Library::Power>();
        default:
            return nullptr;
    }
}

/// A number literal, read in double precision and rounded once to single precision; false
/// when no character converts.
bool ReadNumber(Tree::TNode* node, float& value)
{
    CCharString text;
    double number = 0.0;
    if (!Tree::GetText(node, text) || !text.ToDouble(number))
        return false;
    // Halfway between the largest float and 2^128 and beyond, the rounding gives infinity;
    // a plain conversion of such a double would be undefined.
    const double overflow = 0x1.ffffffp127;
    // The limit itself counts as overflow because a tie would round to the even neighbour, 2^128.
    // For example, 3.4028235e38 lies below the limit and becomes the largest float, while 3.5e38
    // becomes infinity.
    if (std::isinf(number) || std::fabs(number) >= overflow)
        value = number > 0.0 ? INFINITY : -INFINITY;
    else
        value = static_cast<float>(number);
    return true;
}

// The kind of T picks the class: the literal 2 becomes a CConstant, a CConstantFunction or a
// CConstantBinaryFunction, so a number can stand wherever an operand of that kind is needed.
template <class T>
T* MakeNumber(float value)
{
    return new typename TFormulaObjects<T>::TNumber(value);
}

} // namespace

// The recursion is as deep as the tree. A kPlus node over the number 1 and a kMult node over 2 and
// 3 gives a Sum combination whose right operand is a Product combination.
template <class T>
T* TLocalFormulaBuilder<T>::Build(TNode* node)
{
    const int type = Tree::GetType(node);
    switch (type)
    {
        case Tree::kParam:
            return BuildParam(node);
        case Tree::kNegate:
            return BuildUnaryFunction(node, CloneFunction<&Library::Negate>());
        case Tree::kNot:
            return BuildUnaryFunction(node, CloneFunction<&Library::Not>());
        // Integer literals become single precision too, so they are exact only up to 2^24:
        // 16777217 is stored as 16777216.
        case Tree::kInteger:
        case Tree::kFloat:
        {
            float value = 0.0f;
            return ReadNumber(node, value) ? MakeNumber<T>(value) : nullptr;
        }
        // Truth values are ordinary numbers, 1 and 0, and can be operands of arithmetic as well as
        // of logic.
        case Tree::kBoolean:
        {
            CCharString text;
            Tree::GetText(node, text);
            if (text == "true")
                return MakeNumber<T>(1.0f);
            if (text == "false")
                return MakeNumber<T>(0.0f);
            return nullptr;
        }
        case Tree::kIdent:
        {
            // Only the argument count is judged here; the called method resolves the name. An
            // identifier without arguments, or with more than two, gives null.
            const int count = Tree::GetChildCount(node);
            if (count == 1)
                return BuildFunctionCall(node);
            if (count == 2)
                return BuildBinaryFunctionCall(node);
            return nullptr;
        }
        default:
            // Strings, dates and "%" parse, but no function object stands for them.
            if (IBinaryFunction* op = CloneOperator(type))
                return CombineChildren(node, op);
            return nullptr;
    }
}

// Takes ownership of the function before any check, so each early return deletes it. Composition
// releases both pointers into the new composite.
template <class T>
T* TLocalFormulaBuilder<T>::ComposeWithChild(TNode* node, IFunction* function)
{
    std::unique_ptr<IFunction> f(function);
    if (Tree::GetChildCount(node) != 1)
        return nullptr;
    std::unique_ptr<T> operand(Build(Tree::GetChild(node, 0)));
    if (!operand)
        return nullptr;
    return TFormulaObjects<T>::Composition(f, operand);
}

// Takes ownership of op in the same way. Child 0 is passed as the first operand and child 1 as the
// second, an order that matters for operators such as Difference, Division and Power.
template <class T>
T* TLocalFormulaBuilder<T>::CombineChildren(TNode* node, IBinaryFunction* op)
{
    std::unique_ptr<IBinaryFunction> combine(op);
    if (Tree::GetChildCount(node) != 2)
        return nullptr;
    std::unique_ptr<T> left(Build(Tree::GetChild(node, 0)));
    if (!left)
        return nullptr;
    // If this operand fails, the finished left operand and the operator are deleted on return.
    std::unique_ptr<T> right(Build(Tree::GetChild(node, 1)));
    if (!right)
        return nullptr;
    return TFormulaObjects<T>::Combination(left, right, combine);
}

// Null has two meanings here: the name is not in the table for one argument, or the argument
// itself could not be built. IsLibraryCall tells the two apart.
template <class T>
T* TLocalFormulaBuilder<T>::BuildLibraryFunctionCall(TNode* node)
{
    CCharString name;
    if (Tree::GetChildCount(node) != 1 || !Tree::GetText(node, name))
        return nullptr;
    if (const SLibraryFunction* function = FindLibraryEntry(kLibraryFunctions, name))
        return BuildUnaryFunction(node, function->clone());
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildLibraryBinaryFunctionCall(TNode* node)
{
    CCharString name;
    if (Tree::GetChildCount(node) != 2 || !Tree::GetText(node, name))
        return nullptr;
    if (const SLibraryBinaryFunction* function = FindLibraryEntry(kLibraryBinaryFunctions, name))
        return CombineChildren(node, function->clone());
    return nullptr;
}

// Answers from the name and the argument count alone, without building anything, so it can be true
// for a call whose arguments later fail to build.
template <class T>
bool TLocalFormulaBuilder<T>::IsLibraryCall(TNode* node)
{
    CCharString name;
    if (!Tree::GetText(node, name))
        return false;
    const int count = Tree::GetChildCount(node);
    if (count == 2)
        return FindLibraryEntry(kLibraryBinaryFunctions, name) != nullptr;
    return count == 1 && FindLibraryEntry(kLibraryFunctions, name) != nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildPi(const CCharString& name)
{
    // Single precision: 3.14159274, bits 0x40490FDB.
    return name == "pi" ? MakeNumber<T>(3.14159265358979323846f) : nullptr;
}

// The member definitions are in this source file, so other files can link only against the kinds
// instantiated here. They are the three for which TFormulaObjects is specialized, and these lines
// must stay below the definitions they instantiate.
template class TLocalFormulaBuilder<Orvex::Math::IConstant>;
template class TLocalFormulaBuilder<Orvex::Math::IFunction>;
template class TLocalFormulaBuilder<Orvex::Math::IBinaryFunction>;
