#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/CNamedAttributes.h"
#include "core/IMessageLog.h"
#include "serialization/ISerializable.h"

#include <memory>
#include <unordered_map>

namespace Orvex {
namespace SkinEngine {

/// The element definitions of a skin pass: each defined element name stands for its
/// "base_type" element with the definition's other attributes as defaults. Persisted as
/// "itemsCount", then "item0", "item1", ...: each a "name" and a "value" (the attribute set).
class CDefineParser : public virtual Serialization::ISerializable
{
public:
    /// The log is borrowed and may be null, in which case nothing is logged.
    explicit CDefineParser(Core::IMessageLog* log);
    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CDefineParser() override;
    /// Defines name with a copy of attributes; a redefinition replaces every old default (with
    /// a warning).
    virtual void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    /// Items read are stored as they are; stops at the first item that fails.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;
    /// The first definition of name; refused (with an error) without a usable "base_type".
    virtual void AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);

    /// Removes the definition of name; an unknown name is ignored.
    void Undefine(const char* name);
    /// The "base_type" of name's definition, or null. Valid until the definitions change.
    const char* GetBaseType(const char* name) const;
    /// Fills attributes with the definition's attributes that it lacks and returns the base
    /// type (valid until the definitions change); null when name is not defined.
    const char* ApplyDefinition(const char* name, Containers::CNamedAttributes& attributes) const;
    bool IsDefined(const char* name) const;
    void Clear();

private:
    const Containers::CNamedAttributes* Find(const char* name) const;

    Core::IMessageLog* m_log;
    std::unordered_map<Core::CCharString, std::unique_ptr<Containers::CNamedAttributes>, Core::CCharStringHash,
                       Core::CCharStringEquals>
        m_definitions;
};

} // namespace SkinEngine
} // namespace Orvex
