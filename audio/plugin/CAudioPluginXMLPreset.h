#pragma once

#include "audio/plugin/IPreset.h"
#include "core/CCharString.h"

namespace Orvex::Audio::Plugin {

class IPresetsOwner;

/// One preset of the factory bank: the object "Preset<index>" of the owner's bank, a whole
/// plug-in state whose "progName" is the preset's name. Without an owner it does nothing.
class CAudioPluginXMLPreset : public IPreset
{
public:
    CAudioPluginXMLPreset();
    CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = delete;
    CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = delete;

    /// The owner is borrowed and must outlive the entry.
    void SetOwner(IPresetsOwner* owner, int index);

    /// Reads the name from the bank again; a failed read keeps the name last read ("" at
    /// first).
    const char* GetName() const override;
    /// Runs the owner's state reader on the preset's object; a missing object changes nothing.
    void Apply() const override;

private:
    IPresetsOwner* m_pOwner;
    int m_nIndex;
    mutable Core::CCharString m_Name;
};

} // namespace Orvex::Audio::Plugin
