/*
 * Turns an owner and an index into a preset that stores no state of its own. GetName and Apply
 * both look up the entry in the owner's bank at each call and differ in the reader they pass: a
 * name reader or the owner's state reader. SetOwner must come first.
 */
#include "audio/plugin/CAudioPluginXMLPreset.h"

#include "audio/plugin/CProgramNameDeSerializer.h"
#include "audio/plugin/IPresetsOwner.h"
#include "core/IntToString.h"
#include "serialization/CXmlDataObject.h"

namespace Orvex::Audio::Plugin {

namespace {

// Index 12 gives "Preset12".
Core::CCharString EntryName(int index)
{
    Core::CCharString number;
    CoreUtilities::IntToString(index, number, true);
    Core::CCharString name("Preset");
    name.Append(number);
    return name;
}

} // namespace

CAudioPluginXMLPreset::CAudioPluginXMLPreset() : m_pOwner(nullptr), m_nIndex(0) {}

void CAudioPluginXMLPreset::SetOwner(IPresetsOwner* owner, int index)
{
    m_pOwner = owner;
    m_nIndex = index;
}

const char* CAudioPluginXMLPreset::GetName() const
{
    if (m_pOwner == nullptr)
        return "";
    CProgramNameDeSerializer reader;
    if (m_pOwner->GetPresetsBank().ReadObject(EntryName(m_nIndex).GetString(), reader))
        m_Name = reader.GetName();
    // The text belongs to m_Name, which a later call may overwrite.
    return m_Name.GetString();
}

void CAudioPluginXMLPreset::Apply() const
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->GetPresetsBank().ReadObject(EntryName(m_nIndex).GetString(), m_pOwner->GetStateReader());
}

} // namespace Orvex::Audio::Plugin
