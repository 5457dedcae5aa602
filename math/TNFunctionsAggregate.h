#pragma once

#include "core/CStepGrowthStrategy.h"
#include "core/ICount.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/TDynamicVectorDeSerializer.h"
#include "serialization/TRuntimeDeSerializer.h"
#include "serialization/TVectorSerializer.h"

#include <cstdint>

namespace Orvex {
namespace Math {

/// A function of kind T built from an ordered list of functions of kind T; the derived class
/// says how the entries are applied. An entry may be null: that slot holds no function and is
/// skipped. Stored as the list "functions" of typed pointers with the item name "item".
///
/// The owned flag governs every deletion the aggregate makes (SetFunction, SetCount,
/// Deserialize, destruction); after Deserialize, copying or Clone it is set.
template <class T>
class TNFunctionsAggregate : public virtual T, public virtual Containers::ICount
{
public:
    /// `count` null entries.
    explicit TNFunctionsAggregate(int count = 0, bool owned = false) : m_Functions(count), m_nOwned(owned ? 1 : 0)
    {
        for (int i = 0; i < count; ++i)
            m_Functions.GetData()[i] = nullptr;
    }

    /// As many entries as the other, each an owned clone (null stays null).
    TNFunctionsAggregate(const TNFunctionsAggregate& other)
        : T(other), Containers::ICount(other), m_Functions(other.m_Functions.GetCount()), m_nOwned(1)
    {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            const T* entry = other.m_Functions.GetData()[i];
            m_Functions.GetData()[i] = entry != nullptr ? entry->Clone() : nullptr;
        }
    }
    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    /// Stores `function` at `index` (deleting the previous entry when owned). An index outside
    /// the entries does nothing, and the caller keeps `function`.
    void SetFunction(int index, const T* function)
    {
        if (index < 0 || index >= m_Functions.GetCount())
            return;
        DeleteEntry(index);
        m_Functions.GetData()[index] = function;
    }

    bool IsOwned() const { return m_nOwned == 1; }
    /// Whether the aggregate deletes the entries it drops.
    void SetOwned(bool owned) { m_nOwned = owned ? 1 : 0; }

    /// Writes every slot, null ones as null typed pointers.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const int count = m_Functions.GetCount();
        TSerializers serializers(count);
        for (int i = 0; i < count; ++i)
            serializers.GetData()[i].SetObject(m_Functions.GetData()[i]);
        return stream.WriteObject("functions", Serialization::TVectorSerializer<TSerializers>(serializers, "item"));
    }

    ~TNFunctionsAggregate() override { DeleteAll(); }

    /// CloneAggregate, seen as a T.
    T* Clone() const override { return CloneAggregate(); }

    /// Replaces the entries by the stored list and owns them. When the list cannot be read the
    /// objects it produced are deleted and the aggregate is left empty; false then.
    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteAll();
        m_Functions.Resize(0, true);
        m_nOwned = 1;

        TReaders readers;
        Serialization::TDynamicVectorDeSerializer<TReaders> list(readers, "item");
        const bool read = stream.ReadObject("functions", list);
        const int count = readers.GetCount();
        if (!read)
        {
            for (int i = 0; i < count; ++i)
                delete readers.GetData()[i].GetObject();
            return false;
        }
        m_Functions.Resize(count, true);
        for (int i = 0; i < count; ++i)
            m_Functions.GetData()[i] = readers.GetData()[i].GetObject();
        return true;
    }

    /// Number of slots, null ones included.
    int GetCount() const override { return m_Functions.GetCount(); }

    /// Drops the entries from `count` on (deleting them when owned) or appends null entries.
    void SetCount(int count) override
    {
        const int oldCount = m_Functions.GetCount();
        if (count == oldCount)
            return;
        for (int i = count; i < oldCount; ++i)
        {
            DeleteEntry(i);
            m_Functions.GetData()[i] = nullptr;
        }
        m_Functions.Resize(count, true);
        // A resize within the capacity shows old slot values again: clear the new slots.
        for (int i = oldCount; i < count; ++i)
            m_Functions.GetData()[i] = nullptr;
    }

    /// A new copy of the concrete aggregate, owning clones of the entries.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

protected:
    typedef Core::TDynamicVector<const T*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<const T*>> TFunctions;

    TFunctions m_Functions;
    std::int32_t m_nOwned;

private:
    typedef Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                 Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>
        TSerializers;
    typedef Core::TDynamicVector<Serialization::TRuntimeDeSerializer<T>, Core::CStepGrowthStrategy,
                                 Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<T>>>
        TReaders;

    void DeleteEntry(int index)
    {
        if (m_nOwned == 1)
            delete m_Functions.GetData()[index];
    }

    void DeleteAll()
    {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
        {
            DeleteEntry(i);
            m_Functions.GetData()[i] = nullptr;
        }
    }
};

} // namespace Math
} // namespace Orvex
