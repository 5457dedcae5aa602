#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "serialization/CIncrementalDataBuffer.h"
#include "serialization/IReadWriteDataStream.h"

#include <cstddef>
#include <unordered_map>

namespace Orvex {
namespace Serialization {

/// An undo snapshot: a memory data stream written against the previous snapshot, its basis.
/// A written value equal to the basis's value of that name is not copied but shared with the
/// basis (entries are reference-counted), and so is a nested object whose values all equal
/// the basis's nested object. The snapshot is unchanged when it lists exactly the basis's
/// names, every one shared; it can always be read on its own, even after its basis is gone.
///
/// The basis (not owned) must stay alive, with its nested objects, while this object is being
/// filled; afterwards it is no longer looked at. A value must be read with the type it was
/// written with. Not synchronised.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    /// One value listed by one or more snapshots; destroyed with its buffer when the last
    /// snapshot drops it.
    class CSharedEntry
    {
    public:
        CSharedEntry() : m_buffer(0), m_references(1) {}
        CSharedEntry(const CSharedEntry&) = delete;
        CSharedEntry& operator=(const CSharedEntry&) = delete;

        void AddReference() { ++m_references; }
        /// Drops one reference and destroys the entry when none is left.
        static void Release(CSharedEntry* entry);
        int GetReferences() const { return m_references; }

        CIncrementalDataBuffer m_buffer;

    private:
        ~CSharedEntry() = default;
        int m_references;
    };

    /// Empty; unchanged when there is a basis. `basis` may be null.
    explicit CIncrementalMemDataObject(CIncrementalMemDataObject* basis);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    /// Hands out null for a text written as null.
    bool ReadString(const char* name, char*& value) const override;
    bool ReadData(const char* name, char*& data, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    /// Drops every entry's reference.
    ~CIncrementalMemDataObject() override;

    virtual bool HasValue(const char* name) const;

    /// Every write replaces the value of that name and returns true, except WriteObject.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    bool WriteData(const char* name, const char* data, int size) override;
    /// Returns the result of `object.Serialize`; when it failed nothing is listed.
    bool WriteObject(const char* name, const ISerialize& object) override;

    /// Drops every entry; the snapshot then counts as changed until ResetUnchanged.
    virtual void Clear();
    /// True whether or not the name was present.
    virtual bool RemoveValue(const char* name);

    /// True when every value written so far equals the basis's and every name of the basis is
    /// still listed; never without a basis.
    bool IsUnchanged() const;
    /// A new basis (null detaches it); the snapshot then counts as changed.
    void SetBasis(CIncrementalMemDataObject* basis);
    /// Unchanged again when there is a basis, for a new filling against it.
    void ResetUnchanged();

    /// The entry listed under the name, or null. A value shared with the basis is the very
    /// entry that the basis lists.
    const CSharedEntry* GetEntry(const char* name) const { return Find(name); }

private:
    typedef std::unordered_map<Core::CCharString, CSharedEntry*, Core::CCharStringHash, Core::CCharStringEquals> CMap;

    CSharedEntry* Find(const char* name) const;
    CSharedEntry* FindInBasis(const char* name) const;
    // Lists `entry` under `name`, dropping what was listed there; takes over one reference.
    void Put(const char* name, CSharedEntry* entry);
    // Shares the basis's entry of that name when `equals` holds for it, otherwise stores the
    // value in a new entry with `set`.
    template <class TEquals, class TSet>
    bool WriteValue(const char* name, TEquals equals, TSet set);
    size_t CountBasisNames() const;

    CIncrementalMemDataObject* m_basis;
    CMap m_entries;
    bool m_unchanged;
    // How many names the basis listed when this filling began.
    size_t m_basisNames;
};

} // namespace Serialization
} // namespace Orvex
