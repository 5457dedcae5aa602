#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IPacketHandler.h"

class AAX_IController;
class AAX_IEffectParameters;

namespace OrvexExt::AAXPlugin {

class AAXExtMutex;

/// Connects parameters to packets of the real-time context block: for each registered
/// parameter ID a packet of one context field and a handler that fills it. The effect marks the
/// packets of a changed parameter dirty; Dispatch fills every dirty packet once and posts it
/// through the host controller.
///
/// [main-thread] Every operation holds an owner-thread mutex (re-entry on the holding thread
/// passes); without one (its creation failed) the dispatcher runs unlocked. The real-time
/// thread never calls it.
class AAXExtPacketDispatcher
{
public:
    AAXExtPacketDispatcher();
    AAXExtPacketDispatcher(const AAXExtPacketDispatcher&) = delete;
    AAXExtPacketDispatcher& operator=(const AAXExtPacketDispatcher&) = delete;
    ~AAXExtPacketDispatcher();

    /// Both borrowed; they outlive the dispatcher's use.
    void Initialize(AAX_IController* controller, AAX_IEffectParameters* effect);
    /// Keeps a clone of the handler for id, on the packet of field (created dirty, shared by
    /// every ID on that field). Returns 0.
    AAX_Result RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field, const AAX_IPacketHandler& handler);
    /// Marks the packets of id; an unknown ID changes nothing. Returns 0.
    AAX_Result SetDirty(AAX_CParamID id, bool dirty);
    /// Fills and posts every dirty packet once, walking IDs in byte order; a packet is clean
    /// afterwards even when its handler failed. Returns the result of the last post, 0 when
    /// nothing was posted, AAX_ERROR_NULL_OBJECT before Initialize.
    AAX_Result Dispatch();
    /// The handler of single-value packets: the parameter's value through the first typed
    /// getter that works (bool and int32 as 4-byte integers, float as 4 bytes, double as 8).
    /// AAX_ERROR_NULL_OBJECT when the effect has no such parameter or no getter works.
    AAX_Result GenerateSingleValuePacket(AAX_CParamID id, AAX_CPacket& packet);

private:
    using THandlerEntry = std::pair<AAX_CPacket*, AAX_IPacketHandler*>;

    std::map<AAX_CFieldIndex, AAX_CPacket*> m_packets;
    /// Byte-ordered IDs; equal IDs keep their registration order.
    std::multimap<std::string, THandlerEntry> m_handlers;
    AAX_IController* m_controller;
    AAX_IEffectParameters* m_effect;
    AAXExtMutex* m_mutex;
};

} // namespace OrvexExt::AAXPlugin
