#pragma once

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"

#include <unordered_map>

namespace Orvex::SkinEngine {

/// The dictionary of a skin model's objects. Iteration follows the hash map, not the order of
/// insertion. Used by the one thread that builds and uses its model; takes no lock; events
/// are notified synchronously, and a listener is not re-entered through the same event.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    /// An object and whether the dictionary owns it (deleted with the holder when owned).
    struct CHolder
    {
        Runtime::IDynamicObject* object;
        bool owned;
        ~CHolder()
        {
            if (owned)
                delete object;
        }
    };
    using CMap = std::unordered_map<Core::CCharString, CHolder*, Core::CCharStringHash, Core::CCharStringEquals>;

    /// Presents a map entry as its object.
    struct CDicoConverter
    {
        static Runtime::IDynamicObject const& Convert(CMap::value_type const& entry) { return *entry.second->object; }
        static Runtime::IDynamicObject& ConvertMutable(CMap::value_type& entry) { return *entry.second->object; }
    };
    using CDicoConstConverter = CDicoConverter;

    /// The log (borrowed, may be null) receives the duplicate-id errors.
    explicit CDynamicObjectsDictionary(CoreUtilities::CMemMessageLog* log);
    CDynamicObjectsDictionary(CDynamicObjectsDictionary const&) = delete;
    CDynamicObjectsDictionary& operator=(CDynamicObjectsDictionary const&) = delete;
    /// Deletes the owned objects; notifies nothing.
    ~CDynamicObjectsDictionary() override;

    void Clear() override;
    bool Add(char const* id, Runtime::IDynamicObject* object, bool owned) override;
    Runtime::IDynamicObject* Detach(char const* id, bool* owned) override;
    void Remove(char const* id) override;
    Runtime::IDynamicObject* Find(char const* id) const override;
    Containers::IIterator<Runtime::IDynamicObject>* CreateIterator() override;
    Containers::IConstIterator<Runtime::IDynamicObject>* CreateConstIterator() const override;
    Containers::IConstValueIterator<char const*>* CreateIdIterator() const override;

    CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log) override;
    CoreUtilities::CMemMessageLog* GetMessageLog() const override { return messageLog; }
    Core::TArgEventProvider<Entry&>& GetObjectAddedEvent() override { return objectAddedEvent; }
    Core::TArgEventProvider<Entry&>& GetObjectRemovedEvent() override { return objectRemovedEvent; }

private:
    /// Announces the removal, then takes the entry out of the map and returns its holder
    /// (null when the id is absent).
    CHolder* Take(char const* id);

    CMap entries;
    CoreUtilities::CMemMessageLog* messageLog;
    Core::TArgEventProvider<Entry&> objectAddedEvent;
    Core::TArgEventProvider<Entry&> objectRemovedEvent;
};

} // namespace Orvex::SkinEngine
