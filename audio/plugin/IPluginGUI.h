#pragma once

#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"

namespace Orvex::Audio::Plugin {

class IPluginGUIConnections;

/// The editor object of one plug-in instance, created by the plug-in definition and owned
/// (deleted through this interface) by the instance. It writes and reads its own state
/// object; reading from an empty stream resets that state. [main-thread]
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
    /// Hands the editor the instance's connection record (borrowed until the next call); with
    /// null the editor drops everything it bound to the previous record.
    virtual void SetConnections(IPluginGUIConnections* connections) = 0;
    ~IPluginGUI() override = default;
};

} // namespace Orvex::Audio::Plugin
