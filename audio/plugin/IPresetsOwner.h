#pragma once

#include "audio/plugin/IPluginGUIConnections.h"

namespace Orvex::Serialization {
class CXmlDataObject;
class IDeSerialize;
} // namespace Orvex::Serialization
namespace Orvex::Audio::DSP {
class ILegacyPresets;
}

namespace Orvex::Audio::Plugin {

/// What the factory presets use of the instance they belong to (the plug-in internals).
/// [main-thread]
class IPresetsOwner
{
public:
    /// The factory bank ("factory.presets"), loaded once and kept for the instance's life.
    virtual Serialization::CXmlDataObject& GetPresetsBank() = 0;
    /// The instance state reader: applying a bank preset runs it on the preset's object.
    virtual Serialization::IDeSerialize& GetStateReader() = 0;
    /// The filter's built-in presets.
    virtual const DSP::ILegacyPresets& GetFilterPresets() const = 0;
    /// The host adapter's input parameter objects, "Bypass" first; null until connected.
    virtual IPluginGUIConnections::IInputParams* GetConnectedInputParams() const = 0;
    /// Replaces the program name ("progName" of the state).
    virtual void SetProgramName(const char* name) = 0;

    virtual ~IPresetsOwner() = default;
};

} // namespace Orvex::Audio::Plugin
