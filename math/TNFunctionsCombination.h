#pragma once

#include "math/IBinaryFunction.h"
#include "math/MemberIO.h"
#include "math/TBinaryFunction.h"

#include <cstdint>

namespace Orvex {
namespace Math {

/// Two function objects of kind T (IConstant, IFunction or IBinaryFunction) joined by a
/// binary function: combineFunction(func1, func2). Stored as the typed pointers "func1",
/// "func2" and "combineFunction". One owned flag covers all three members, which are never
/// null.
template <class T>
class TNFunctionsCombination : public virtual T
{
public:
    /// Stores the three pointers as given; callers pass non-null objects.
    TNFunctionsCombination(const T* func1, const T* func2, const IBinaryFunction* combineFunction, bool owned)
        : m_pFunc1(func1), m_pFunc2(func2), m_pCombineFunction(combineFunction), m_nOwned(owned ? 1 : 0)
    {
    }

    /// Owns clones of the other's three members.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : T(other), m_pFunc1(other.m_pFunc1->Clone()), m_pFunc2(other.m_pFunc2->Clone()),
          m_pCombineFunction(other.m_pCombineFunction->Clone()), m_nOwned(1)
    {
    }
    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    /// Writes all three members, even after a failure; true when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const bool first = WriteTypedMember(stream, "func1", m_pFunc1);
        const bool second = WriteTypedMember(stream, "func2", m_pFunc2);
        const bool combine = WriteTypedMember(stream, "combineFunction", m_pCombineFunction);
        return first && second && combine;
    }

    /// Deletes func1, func2 and combineFunction, in that order, when owned.
    ~TNFunctionsCombination() override { DeleteOwned(); }

    /// Reads all three members; one that cannot be read (missing, unknown type, bad content or
    /// stored as null) becomes CreateDefault(), or an Average clone for combineFunction, and
    /// the result is false. Afterwards the combination owns its members.
    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteOwned();
        bool firstRead = false;
        bool secondRead = false;
        bool combineRead = false;
        const T* func1 = ReadTypedMember<T>(stream, "func1", firstRead);
        m_pFunc1 = func1 ? func1 : CreateDefault();
        const T* func2 = ReadTypedMember<T>(stream, "func2", secondRead);
        m_pFunc2 = func2 ? func2 : CreateDefault();
        const IBinaryFunction* combine = ReadTypedMember<IBinaryFunction>(stream, "combineFunction", combineRead);
        m_pCombineFunction = combine ? combine : TBinaryFunction<&FunctionsLibrary::Average>::GetInstance().Clone();
        m_nOwned = 1;
        return firstRead && secondRead && combineRead;
    }

    /// A new default operand, owned by the caller: what a member becomes when it cannot be read.
    virtual T* CreateDefault() const = 0;

protected:
    const T* m_pFunc1;
    const T* m_pFunc2;
    const IBinaryFunction* m_pCombineFunction;
    std::int32_t m_nOwned;

private:
    void DeleteOwned()
    {
        if (m_nOwned != 1)
            return;
        delete m_pFunc1;
        delete m_pFunc2;
        delete m_pCombineFunction;
        m_pFunc1 = nullptr;
        m_pFunc2 = nullptr;
        m_pCombineFunction = nullptr;
        m_nOwned = 0;
    }
};

} // namespace Math
} // namespace Orvex
