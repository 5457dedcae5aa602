// The formula builders on arbitrary text: constant, f(x), f(x, y) and the parametrized forms.
// Invariants: a formula that builds evaluates the same on every call, in its clone and in the
// object read back from its serialized form (NaN counting as equal to NaN, since non-finite
// values pass through evaluation as IEEE values); a text that builds as a constant builds as a
// function of x and of (x, y) that is that constant everywhere; a parametrized formula accepts
// exactly the parameter names it lists; a list of two named functions whose second has lost
// its name reads back the first alone and leaves nothing behind (LeakSanitizer).

#include "FuzzCheck.h"

#include "math/FormulaBuilders.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/TRuntimeDeSerializer.h"
#include "serialization/TSerializableNamedTypedPointer.h"
#include "serialization/TStdContainerDeSerializer.h"

#include "core/IConstValueIterator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Math;
using namespace Orvex::Serialization;

namespace {

const float kPoints[] = {0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -1e30f, 1e-30f};

bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The object written as a typed pointer into XML and created again from it.
template <class I>
std::unique_ptr<I> ReadBack(const I& object)
{
    CXmlDataObject stream("Formula", 0);
    ORVEX_FUZZ_CHECK(stream.WriteObject("f", CTypeSerializer(&object)));
    TRuntimeDeSerializer<I> reader;
    ORVEX_FUZZ_CHECK(stream.ReadObject("f", reader));
    std::unique_ptr<I> copy(reader.GetObject());
    ORVEX_FUZZ_CHECK(copy != nullptr);
    return copy;
}

void CheckConstant(const IConstant& constant)
{
    const float value = constant.GetValue();
    ORVEX_FUZZ_CHECK(Same(value, constant.GetValue()));
    std::unique_ptr<IConstant> clone(constant.Clone());
    ORVEX_FUZZ_CHECK(clone != nullptr && Same(value, clone->GetValue()));
    ORVEX_FUZZ_CHECK(Same(value, ReadBack(constant)->GetValue()));
}

void CheckFunction(const IFunction& function)
{
    std::unique_ptr<IFunction> clone(function.Clone());
    ORVEX_FUZZ_CHECK(clone != nullptr);
    std::unique_ptr<IFunction> copy = ReadBack(function);
    for (float x : kPoints)
    {
        const float y = function.Evaluate(x);
        ORVEX_FUZZ_CHECK(Same(y, function.Evaluate(x)));
        ORVEX_FUZZ_CHECK(Same(y, clone->Evaluate(x)));
        ORVEX_FUZZ_CHECK(Same(y, copy->Evaluate(x)));
    }
}

void CheckBinaryFunction(const IBinaryFunction& function)
{
    std::unique_ptr<IBinaryFunction> clone(function.Clone());
    ORVEX_FUZZ_CHECK(clone != nullptr);
    std::unique_ptr<IBinaryFunction> copy = ReadBack(function);
    for (float x : kPoints)
        for (float y : {0.0f, 2.0f, -0.5f})
        {
            const float z = function.Evaluate(x, y);
            ORVEX_FUZZ_CHECK(Same(z, function.Evaluate(x, y)));
            ORVEX_FUZZ_CHECK(Same(z, clone->Evaluate(x, y)));
            ORVEX_FUZZ_CHECK(Same(z, copy->Evaluate(x, y)));
        }
}

// The function as the second pair of a named list, without its name.
class CNamelessPair : public ISerialize
{
public:
    explicit CNamelessPair(const IFunction& function) : m_function(function) {}
    bool Serialize(IWriteDataStream& stream) const override
    {
        return stream.WriteObject("value", CTypeSerializer(&m_function));
    }

private:
    const IFunction& m_function;
};

void CheckNamedList(const IFunction& function)
{
    typedef TSerializableNamedTypedPointer<IFunction> TPair;
    std::unique_ptr<IFunction> first(function.Clone());
    CXmlDataObject stream("Functions", 0);
    ORVEX_FUZZ_CHECK(stream.WriteInt("FCount", 2));
    ORVEX_FUZZ_CHECK(stream.WriteObject("F0", TPair("first", first.get())));
    ORVEX_FUZZ_CHECK(stream.WriteObject("F1", CNamelessPair(function)));
    typedef TStdContainerDeSerializer<std::list<TPair>, TPair> TReader;
    std::list<TPair> list;
    ORVEX_FUZZ_CHECK(!TReader(list, "F").Deserialize(stream));
    ORVEX_FUZZ_CHECK(list.size() == 1 && list.front().m_pObject != nullptr);
    for (float x : kPoints)
        ORVEX_FUZZ_CHECK(Same(function.Evaluate(x), list.front().m_pObject->Evaluate(x)));
    delete list.front().m_pObject;
}

std::vector<std::string> Names(Orvex::Containers::IConstValueIterator<const char*>* iterator)
{
    std::vector<std::string> names;
    std::unique_ptr<Orvex::Containers::IConstValueIterator<const char*>> owned(iterator);
    ORVEX_FUZZ_CHECK(owned != nullptr);
    for (owned->First(); !owned->IsDone(); owned->Next())
    {
        const char* name = owned->GetValue();
        ORVEX_FUZZ_CHECK(name != nullptr);
        names.push_back(name);
    }
    return names;
}

// Sets every listed parameter (constants to `value`); a name that is no parameter of that kind
// is refused.
template <class T>
void SetParams(TIParametrizedFunction<T>& formula, float value, const IFunction& function,
               const IBinaryFunction& binaryFunction)
{
    ORVEX_FUZZ_CHECK(formula.GetFunction() != nullptr);
    const std::vector<std::string> constants = Names(formula.CreateConstantParamsIterator());
    const std::vector<std::string> functions = Names(formula.CreateFunctionParamsIterator());
    const std::vector<std::string> binaries = Names(formula.CreateBinaryFunctionParamsIterator());
    for (const std::string& name : constants)
        ORVEX_FUZZ_CHECK(formula.SetConstantParam(name.c_str(), value));
    for (const std::string& name : functions)
        ORVEX_FUZZ_CHECK(formula.SetFunctionParam(name.c_str(), function));
    for (const std::string& name : binaries)
        ORVEX_FUZZ_CHECK(formula.SetBinaryFunctionParam(name.c_str(), binaryFunction));
    const char* unknown = "no such parameter";
    ORVEX_FUZZ_CHECK(!formula.SetConstantParam(unknown, value) && !formula.SetConstantParam(nullptr, value));
    ORVEX_FUZZ_CHECK(!formula.SetFunctionParam(unknown, function) && !formula.SetFunctionParam(nullptr, function));
    ORVEX_FUZZ_CHECK(!formula.SetBinaryFunctionParam(unknown, binaryFunction));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* formula = text.c_str();

    std::unique_ptr<IConstant> constant(CreateConstantFromFormula(formula));
    std::unique_ptr<IFunction> function(CreateFunctionFromFormula(formula, "x"));
    if (function)
    {
        CheckFunction(*function);
        CheckNamedList(*function);
    }
    if (constant)
    {
        CheckConstant(*constant);
        // A constant text is a function that is that constant everywhere.
        ORVEX_FUZZ_CHECK(function != nullptr);
        const float value = constant->GetValue();
        for (float x : kPoints)
            ORVEX_FUZZ_CHECK(Same(value, function->Evaluate(x)));
    }

    // Parametrized forms; the parameters are first left unset, then all set.
    std::unique_ptr<IFunction> square(CreateFunctionFromFormula("x * x", "x"));
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> difference(
        CreateParametrizedBinaryFunctionFromFormula("a - b", "a", "b"));
    ORVEX_FUZZ_CHECK(square != nullptr && difference != nullptr);

    std::unique_ptr<TIParametrizedFunction<IConstant>> pc(CreateParametrizedConstantFromFormula(formula));
    if (pc)
    {
        CheckConstant(*pc->GetFunction());
        SetParams(*pc, 1.5f, *square, *difference->GetFunction());
        CheckConstant(*pc->GetFunction());
    }
    else
    {
        ORVEX_FUZZ_CHECK(constant == nullptr);
    }
    std::unique_ptr<TIParametrizedFunction<IFunction>> pf(CreateParametrizedFunctionFromFormula(formula, "x"));
    if (pf)
    {
        CheckFunction(*pf->GetFunction());
        SetParams(*pf, -2.0f, *square, *difference->GetFunction());
        CheckFunction(*pf->GetFunction());
    }
    else
    {
        ORVEX_FUZZ_CHECK(function == nullptr);
    }
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> pb(
        CreateParametrizedBinaryFunctionFromFormula(formula, "x", "y"));
    if (pb)
    {
        CheckBinaryFunction(*pb->GetFunction());
        SetParams(*pb, 0.25f, *square, *difference->GetFunction());
        CheckBinaryFunction(*pb->GetFunction());
        if (constant)
            ORVEX_FUZZ_CHECK(Same(constant->GetValue(), pb->GetFunction()->Evaluate(2.0f, 3.0f)));
    }
    else
    {
        ORVEX_FUZZ_CHECK(constant == nullptr);
    }
    return 0;
}
