#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "core/CCharString.h"
#include "core/CMemMessageLog.h"
#include "core/IMessageLog.h"

namespace Orvex::SkinEngine {

/// Resolves an object id of a skin into the interface T (one that declares `InterfaceID` and
/// `KindWord`): null when the id is unknown or its object lacks T. With report set, each
/// failure adds one error to the dictionary's message log, when it has one:
/// "<id>: Unknown identifier (object does not exist)." or
/// "<id>: Unknown <kind word> identifier (wrong object type).".
template <class T>
T* LookupObject(ISkinDynamicObjectsDictionary const& dictionary, char const* id, bool report)
{
    CoreUtilities::CMemMessageLog* log = report ? dictionary.GetMessageLog() : nullptr;
    Runtime::IDynamicObject* object = dictionary.Find(id);
    if (object == nullptr)
    {
        if (log != nullptr)
        {
            Core::CCharString text(id);
            text.Append(": Unknown identifier (object does not exist).");
            log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return nullptr;
    }
    T* result = static_cast<T*>(object->GetInterfaceMutable(T::InterfaceID));
    if (result == nullptr && log != nullptr)
    {
        Core::CCharString text(id);
        text.Append(": Unknown ");
        text.Append(T::KindWord);
        text.Append(" identifier (wrong object type).");
        log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
    return result;
}

} // namespace Orvex::SkinEngine
