#pragma once

#include "platform/aax/AAX_IPacketHandler.h"

/// A packet handler bound to a member function of a worker object, in its (packet) or its
/// (ID, packet) form. The worker is borrowed.
template <class TWorker>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    using TPacketMember = AAX_Result (TWorker::*)(AAX_CPacket&);
    using TIDPacketMember = AAX_Result (TWorker::*)(AAX_CParamID, AAX_CPacket&);

    AAX_CPacketHandler(TWorker* worker, TPacketMember member)
        : m_worker(worker), m_packetMember(member), m_idPacketMember(nullptr)
    {
    }
    AAX_CPacketHandler(TWorker* worker, TIDPacketMember member)
        : m_worker(worker), m_packetMember(nullptr), m_idPacketMember(member)
    {
    }

    AAX_CPacketHandler* Clone() const override { return new AAX_CPacketHandler(*this); }

    AAX_Result CallHandler(AAX_CParamID id, AAX_CPacket& packet) const override
    {
        if (m_idPacketMember)
            return (m_worker->*m_idPacketMember)(id, packet);
        if (m_packetMember)
            return (m_worker->*m_packetMember)(packet);
        return AAX_ERROR_NULL_OBJECT;
    }

private:
    TWorker* m_worker;
    TPacketMember m_packetMember;
    TIDPacketMember m_idPacketMember;
};
