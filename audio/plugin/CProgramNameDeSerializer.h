#pragma once

#include "core/CCharString.h"
#include "serialization/IDeSerialize.h"

namespace Orvex::Audio::Plugin {

/// Reads only the program name ("progName") of a stored plug-in state.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    /// The name read: the text stored, or empty when the last read failed.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;
    const char* GetName() const { return m_Name.GetString(); }

private:
    Core::CCharString m_Name;
};

} // namespace Orvex::Audio::Plugin
