#pragma once

#include <cstddef>
#include <vector>

#include "platform/aax/AAX_IMIDINode.h"

namespace Orvex::Host {

/// One MIDI node of an instance's context block. An input node offers the packets the host
/// queued for the next buffer; an output node collects what the plug-in posts, up to a fixed
/// capacity (further packets are refused with AAX_ERROR_NULL_OBJECT and counted as dropped).
/// The main thread fills and reads it between buffers; the audio thread uses it during one.
class CHostMIDINode : public AAX_IMIDINode
{
public:
    static constexpr size_t kCapacity = 4096;

    explicit CHostMIDINode(bool input);

    /// [main-thread] The packets of the next buffer (at most kCapacity kept).
    void SetPackets(const std::vector<AAX_CMidiPacket>& packets);
    /// [main-thread] What the plug-in posted since the last TakePosted.
    std::vector<AAX_CMidiPacket> TakePosted();
    size_t GetDropped() const { return m_dropped; }

    AAX_CMidiStream* GetNodeBuffer() override;
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override;

private:
    const bool m_input;
    std::vector<AAX_CMidiPacket> m_packets;
    AAX_CMidiStream m_stream;
    std::vector<AAX_CMidiPacket> m_posted;
    size_t m_dropped = 0;
};

} // namespace Orvex::Host
