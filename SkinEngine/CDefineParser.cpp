/*
 * Keeps element definitions in a hash map from defined name to an owned attribute set, and merges
 * them into the attributes of elements that use such a name. Definitions arrive one by one through
 * Define, which passes a first-time name to AddDefinition for the base_type checks, or in bulk
 * through Deserialize, which stores what it reads without those checks. The const queries go
 * through Find, so a null name counts as undefined. ApplyDefinition resolves a single level: it
 * returns the base type without looking up whether that is a defined name too.
 */
#include "SkinEngine/CDefineParser.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "core/CNamedEntriesWalk.h"
#include "serialization/CSerializableNamedAttributes.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"
#include "serialization/TSerializableNamedPointer.h"

#include <cstring>

namespace Orvex {
namespace SkinEngine {

namespace Attribute = AttributeNames;

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_log(log) {}

CDefineParser::~CDefineParser() = default;

const Containers::CNamedAttributes* CDefineParser::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto entry = m_definitions.find(Core::CCharString(name));
    return entry != m_definitions.end() ? entry->second.get() : nullptr;
}

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (name == nullptr)
        return;
    const auto entry = m_definitions.find(Core::CCharString(name));
    if (entry == m_definitions.end())
    {
        AddDefinition(name, attributes);
        return;
    }
    // Emptied before the copy so that no old default survives: going from {base_type, color} to
    // {base_type, width} must not leave color behind. The set object itself is reused, but strings
    // obtained from it earlier are no longer valid.
    entry->second->Clear();
    entry->second->CopyEntries(attributes);
    if (m_log != nullptr)
    {
        Core::CCharString text(name);
        text.Append(": this element has already been defined. The new definition overrides the previous one.");
        m_log->AddMessage(Core::IMessageLog::kWarning, text, 0);
    }
}

void CDefineParser::AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (name == nullptr)
        return;
    const char* baseType = attributes.GetValue(Attribute::kBaseType);
    const char* problem = nullptr;
    // The null test has to come first, since strcmp must not get a null pointer.
    if (baseType == nullptr)
        problem = ": invalid definition, the mandatory 'base_type' attribute is not defined";
    else if (std::strcmp(baseType, name) == 0)
        problem = ": base_type cannot be the same as the defined element name.";
    // Either problem leaves the map as it was; a null log only silences the message.
    if (problem != nullptr)
    {
        if (m_log != nullptr)
        {
            Core::CCharString text(name);
            text.Append(problem);
            m_log->AddMessage(Core::IMessageLog::kError, text, 0);
        }
        return;
    }
    std::unique_ptr<Containers::CNamedAttributes> definition(new Containers::CNamedAttributes());
    definition->CopyEntries(attributes);
    // The map takes ownership. Called directly with a name that is already defined, this replaces
    // the old set without the warning that Define gives.
    m_definitions[Core::CCharString(name)] = std::move(definition);
}

void CDefineParser::Undefine(const char* name)
{
    if (name != nullptr)
        m_definitions.erase(Core::CCharString(name));
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    return definition != nullptr ? definition->GetValue(Attribute::kBaseType) : nullptr;
}

const char* CDefineParser::ApplyDefinition(const char* name, Containers::CNamedAttributes& attributes) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    if (definition == nullptr)
        return nullptr;
    // Only missing attributes are filled, so the element's own values win. With a definition
    // {base_type=Button, width=10} and an element {width=20}, width stays 20 and base_type=Button
    // is added, as the walk does not leave it out.
    for (Containers::CNamedEntriesWalk walk(*definition); !walk.IsDone(); walk.Next())
        if (attributes.GetValue(walk.GetName()) == nullptr)
            attributes.SetValue(walk.GetName(), walk.GetValue());
    return definition->GetValue(Attribute::kBaseType);
}

bool CDefineParser::IsDefined(const char* name) const { return Find(name) != nullptr; }

void CDefineParser::Clear() { m_definitions.clear(); }

// The count goes first because Deserialize needs it to know how many items to ask for. Items are
// numbered in hash map order, so a definition's number says nothing about when it was defined.
bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (!stream.WriteInt("itemsCount", static_cast<int>(m_definitions.size())))
        return false;
    int index = 0;
    for (const auto& entry : m_definitions)
    {
        Serialization::CSerializableNamedAttributes attributes(*entry.second);
        const Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(
            entry.first.GetString(), &attributes);
        if (!stream.WriteObject(Serialization::ItemName("item", index++).GetString(), item))
            return false;
    }
    return true;
}

// Adds to the definitions already held: nothing is cleared first, and an item whose name exists
// replaces that set. After a failure, the items read before it stay in the map.
bool CDefineParser::Deserialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    // A count above the limit is refused before any item is read; zero reads nothing and succeeds.
    if (!stream.ReadInt("itemsCount", count) || count > Serialization::MaxReadItemCount)
        return false;
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<Containers::CNamedAttributes> definition(new Containers::CNamedAttributes());
        Serialization::CSerializableNamedAttributes attributes(*definition);
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(nullptr,
                                                                                                   &attributes);
        if (!stream.ReadObject(Serialization::ItemName("item", i).GetString(), item))
            return false;
        // Stored only after a successful read, so a half-read set is dropped with its unique_ptr.
        m_definitions[item.m_Name] = std::move(definition);
    }
    return true;
}

} // namespace SkinEngine
} // namespace Orvex
