#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_CPacket.h"

/// Fills a packet from the state of a parameter.
class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;
    /// A new copy, owned by the caller.
    virtual AAX_IPacketHandler* Clone() const = 0;
    virtual AAX_Result CallHandler(AAX_CParamID id, AAX_CPacket& packet) const = 0;
};
