/*
 * Keeps one packet per context field and, per parameter ID, handlers that point to those packets.
 * RegisterPacket builds the links, SetDirty marks packets through them, and Dispatch lets a
 * handler write the bytes before posting them to the controller given to Initialize. The
 * dispatcher owns packets and handler clones, while controller and effect are borrowed.
 */
#include "aaxplugin/AAXExtPacketDispatcher.h"

#include <cstring>

#include "aaxplugin/AAXExtMutex.h"
#include "platform/aax/AAX_IController.h"
#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_IParameter.h"

namespace OrvexExt::AAXPlugin {

namespace {

/// Holds the owner-thread mutex for one operation, when this call took it.
class COwnerLock
{
public:
    // m_locked stays false for a null mutex and for a nested call on the holding thread, so only
    // the outermost lock of a thread releases the mutex.
    explicit COwnerLock(AAXExtMutex* mutex) : m_mutex(mutex), m_locked(mutex && mutex->Lock()) {}
    ~COwnerLock()
    {
        if (m_locked)
            m_mutex->Unlock();
    }
    COwnerLock(const COwnerLock&) = delete;
    COwnerLock& operator=(const COwnerLock&) = delete;

private:
    AAXExtMutex* m_mutex;
    bool m_locked;
};

template <class T>
void WriteValue(AAX_CPacket& packet, T value)
{
    std::memcpy(packet.Resize(sizeof value), &value, sizeof value);
}

} // namespace

AAXExtPacketDispatcher::AAXExtPacketDispatcher()
    : m_controller(nullptr), m_effect(nullptr), m_mutex(AAXExtMutex::Create())
{
}

AAXExtPacketDispatcher::~AAXExtPacketDispatcher()
{
    {
        // The inner block ends this lock before m_mutex is deleted, because the lock's destructor
        // still uses the mutex.
        COwnerLock lock(m_mutex);
        for (auto& packet : m_packets)
            delete packet.second;
        // Deletes only the handler clone: the packet in the pair belongs to m_packets and may
        // appear in several entries.
        for (auto& handler : m_handlers)
            delete handler.second.second;
        m_packets.clear();
        m_handlers.clear();
    }
    delete m_mutex;
}

void AAXExtPacketDispatcher::Initialize(AAX_IController* controller, AAX_IEffectParameters* effect)
{
    COwnerLock lock(m_mutex);
    m_controller = controller;
    m_effect = effect;
}

AAX_Result AAXExtPacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field,
                                                  const AAX_IPacketHandler& handler)
{
    COwnerLock lock(m_mutex);
    // A reference into the map, so the packet made below is stored for later registrations on the
    // same field.
    AAX_CPacket*& packet = m_packets[field];
    if (!packet)
        packet = new AAX_CPacket(field);
    m_handlers.emplace(id ? id : "", THandlerEntry(packet, handler.Clone()));
    return AAX_SUCCESS;
}

AAX_Result AAXExtPacketDispatcher::SetDirty(AAX_CParamID id, bool dirty)
{
    COwnerLock lock(m_mutex);
    const auto range = m_handlers.equal_range(id ? id : "");
    for (auto entry = range.first; entry != range.second; ++entry)
        entry->second.first->mDirty = dirty;
    return AAX_SUCCESS;
}

AAX_Result AAXExtPacketDispatcher::Dispatch()
{
    COwnerLock lock(m_mutex);
    if (!m_controller)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    for (auto& entry : m_handlers)
    {
        AAX_CPacket& packet = *entry.second.first;
        if (!packet.mDirty)
            continue;
        if (entry.second.second->CallHandler(entry.first.c_str(), packet) == AAX_SUCCESS)
            result = m_controller->PostPacket(packet.mID, packet.mData.data(), packet.mDataSize);
        // IDs on one field share this packet, so the first of them in byte order fills and posts
        // it and the later entries find it clean.
        packet.mDirty = false;
    }
    return result;
}

AAX_Result AAXExtPacketDispatcher::GenerateSingleValuePacket(AAX_CParamID id, AAX_CPacket& packet)
{
    COwnerLock lock(m_mutex);
    AAX_IParameter* parameter = nullptr;
    if (!m_effect || m_effect->GetParameter(id, &parameter) != AAX_SUCCESS || !parameter)
        return AAX_ERROR_NULL_OBJECT;
    bool flag = false;
    float single = 0.0f;
    int32_t integer = 0;
    double wide = 0.0;
    // The order of the getters picks the packet's format: a float parameter refuses the bool
    // getter and so ends up as 4 bytes of float.
    if (parameter->GetValueAsBool(&flag))
        WriteValue<int32_t>(packet, flag ? 1 : 0);
    else if (parameter->GetValueAsFloat(&single))
        WriteValue(packet, single);
    else if (parameter->GetValueAsInt32(&integer))
        WriteValue(packet, integer);
    else if (parameter->GetValueAsDouble(&wide))
        WriteValue(packet, wide);
    else
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}

} // namespace OrvexExt::AAXPlugin
