#pragma once

#include "core/IConstValueIterator.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// A function object built from a formula whose free names are parameters, set by name after
/// the build. T is IConstant, IFunction or IBinaryFunction. Names used as values are constant
/// parameters, names called with one argument function parameters, names called with two
/// arguments binary-function parameters. Not synchronised: the owner serialises setting and
/// evaluating.
template <class T>
class TIParametrizedFunction
{
public:
    /// The built object, owned by this object; never null once handed out.
    virtual T* GetFunction() = 0;

    /// Sets every occurrence of the constant parameter `name`. False for a null name or a
    /// name that is no constant parameter.
    virtual bool SetConstantParam(const char* name, float value) = 0;
    /// Binds a clone of `function` to every call of the function parameter `name`; the caller
    /// keeps `function`. False (nothing cloned) for a null or unknown name.
    virtual bool SetFunctionParam(const char* name, const IFunction& function) = 0;
    /// The same for the binary-function parameter `name`.
    virtual bool SetBinaryFunctionParam(const char* name, const IBinaryFunction& function) = 0;

    /// New iterators over the parameter names, deleted by the caller. Call First before
    /// reading; the names stay valid while this object lives.
    virtual Containers::IConstValueIterator<const char*>* CreateConstantParamsIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* CreateFunctionParamsIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* CreateBinaryFunctionParamsIterator() const = 0;

    virtual ~TIParametrizedFunction() {}
};

} // namespace Math
} // namespace Orvex
