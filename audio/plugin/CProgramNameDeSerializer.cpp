/*
 * Fetches one string from a stored state and keeps it; a failed read empties the name, so no
 * earlier one lingers.
 */
#include "audio/plugin/CProgramNameDeSerializer.h"

#include "serialization/IReadDataStream.h"

namespace Orvex::Audio::Plugin {

bool CProgramNameDeSerializer::Deserialize(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    const bool read = stream.ReadString("progName", text);
    if (read)
        m_Name.Attach(text);
    else
        m_Name.Clear();
    return read;
}

} // namespace Orvex::Audio::Plugin
