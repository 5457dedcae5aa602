#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/TMapKeyConverter.h"
#include "core/TStdConstValueIterator.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CFunctionProxy.h"
#include "math/TFormulaObjects.h"
#include "math/TIParametrizedFunction.h"

#include <memory>
#include <unordered_map>
#include <vector>

/// The parametrized function that the parametrized formula builders fill: the built object of
/// kind T and, for every free name, the placeholders that its setters reach. The placeholders
/// are nodes of the built object, which owns them; the lists here only point to them. A name
/// has a list only when the builder put a placeholder in it.
template <class T>
class TParametrizedFunction : public virtual Orvex::Math::TIParametrizedFunction<T>
{
public:
    /// A named constant: CConstant, CConstantFunction or CConstantBinaryFunction, made with 0.
    typedef typename Orvex::Math::TFormulaObjects<T>::TNumber TConstantPlaceholder;

    TParametrizedFunction() : m_pFunction(nullptr) {}
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

    // Filling, by the builder

    /// Adds one occurrence of the named constant `name`; the placeholder stays the caller's.
    void AddConstantPlaceholder(const char* name, TConstantPlaceholder* placeholder)
    {
        Add(m_ConstantParams, name, placeholder);
    }
    /// Adds one call of the function parameter `name`, in call order.
    void AddFunctionPlaceholder(const char* name, Orvex::Math::CFunctionProxy* placeholder)
    {
        Add(m_FunctionParams, name, placeholder);
    }
    void AddBinaryFunctionPlaceholder(const char* name, Orvex::Math::CBinaryFunctionProxy* placeholder)
    {
        Add(m_BinaryFunctionParams, name, placeholder);
    }

    /// Deletes the object held before and takes ownership of `function`.
    virtual void SetFunction(T* function)
    {
        delete m_pFunction;
        m_pFunction = function;
    }

    // The parametrized function

    T* GetFunction() override { return m_pFunction; }

    bool SetConstantParam(const char* name, float value) override
    {
        const TConstantList* list = Find(m_ConstantParams, name);
        if (list == nullptr)
            return false;
        for (TConstantPlaceholder* placeholder : *list)
            placeholder->SetValue(value);
        return true;
    }

    /// The first call of the name owns the one clone; the others share it.
    bool SetFunctionParam(const char* name, const Orvex::Math::IFunction& function) override
    {
        return Bind(m_FunctionParams, name, function);
    }

    bool SetBinaryFunctionParam(const char* name, const Orvex::Math::IBinaryFunction& function) override
    {
        return Bind(m_BinaryFunctionParams, name, function);
    }

    Orvex::Containers::IConstValueIterator<const char*>* CreateConstantParamsIterator() const override
    {
        return CreateIterator(m_ConstantParams);
    }
    Orvex::Containers::IConstValueIterator<const char*>* CreateFunctionParamsIterator() const override
    {
        return CreateIterator(m_FunctionParams);
    }
    Orvex::Containers::IConstValueIterator<const char*>* CreateBinaryFunctionParamsIterator() const override
    {
        return CreateIterator(m_BinaryFunctionParams);
    }

    /// Drops the lists, then deletes the built object and the placeholders with it.
    ~TParametrizedFunction() override
    {
        m_ConstantParams.clear();
        m_FunctionParams.clear();
        m_BinaryFunctionParams.clear();
        delete m_pFunction;
    }

private:
    template <class P>
    using TMap = std::unordered_map<Orvex::Core::CCharString, std::unique_ptr<std::vector<P*>>,
                                    Orvex::Core::CCharStringHash, Orvex::Core::CCharStringEquals>;
    typedef std::vector<TConstantPlaceholder*> TConstantList;

    template <class P>
    static void Add(TMap<P>& map, const char* name, P* placeholder)
    {
        std::unique_ptr<std::vector<P*>>& list = map[Orvex::Core::CCharString(name)];
        if (!list)
            list.reset(new std::vector<P*>);
        list->push_back(placeholder);
    }

    template <class P>
    static const std::vector<P*>* Find(const TMap<P>& map, const char* name)
    {
        if (name == nullptr)
            return nullptr;
        const auto entry = map.find(Orvex::Core::CCharString(name));
        return entry != map.end() ? entry->second.get() : nullptr;
    }

    template <class P, class F>
    static bool Bind(const TMap<P>& map, const char* name, const F& function)
    {
        const std::vector<P*>* list = Find(map, name);
        if (list == nullptr || list->empty())
            return false;
        const F* clone = function.Clone();
        bool owner = true;
        for (P* placeholder : *list)
        {
            // Each proxy drops its previous function first; the first one owned it.
            placeholder->Set(clone, owner);
            owner = false;
        }
        return true;
    }

    template <class P>
    static Orvex::Containers::IConstValueIterator<const char*>* CreateIterator(const TMap<P>& map)
    {
        typedef Orvex::Containers::TMapKeyConverter<typename TMap<P>::value_type, const char*> TKey;
        return new Orvex::Containers::TStdConstValueIterator<TMap<P>, const char*, TKey>(map);
    }

    TMap<TConstantPlaceholder> m_ConstantParams;
    TMap<Orvex::Math::CFunctionProxy> m_FunctionParams;
    TMap<Orvex::Math::CBinaryFunctionProxy> m_BinaryFunctionParams;
    T* m_pFunction;
};
