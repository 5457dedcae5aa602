/*
 * Carries packets one way between host and plug-in: SetPackets prepares the stream that
 * GetNodeBuffer exposes, while PostMIDIPacket gathers output until TakePosted empties it.
 */
#include "host/lib/CHostMIDINode.h"

namespace Orvex::Host {

CHostMIDINode::CHostMIDINode(bool input) : m_input(input), m_stream{0, nullptr}
{
    m_packets.reserve(kCapacity);
    m_posted.reserve(kCapacity);
}

void CHostMIDINode::SetPackets(const std::vector<AAX_CMidiPacket>& packets)
{
    // Keeps the first kCapacity packets: 5000 given leave 4096, and m_dropped stays unchanged.
    m_packets.assign(packets.begin(), packets.size() > kCapacity ? packets.begin() + kCapacity : packets.end());
    m_stream.mBufferSize = static_cast<uint32_t>(m_packets.size());
    m_stream.mBuffer = m_packets.empty() ? nullptr : m_packets.data();
}

std::vector<AAX_CMidiPacket> CHostMIDINode::TakePosted()
{
    // Copied, not moved, so m_posted keeps its reserved storage and later posts need no
    // allocation.
    std::vector<AAX_CMidiPacket> posted(m_posted);
    m_posted.clear();
    return posted;
}

AAX_CMidiStream* CHostMIDINode::GetNodeBuffer() { return m_input ? &m_stream : nullptr; }

AAX_Result CHostMIDINode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    if (m_input || !packet || m_posted.size() >= kCapacity)
    {
        ++m_dropped;
        return AAX_ERROR_NULL_OBJECT;
    }
    m_posted.push_back(*packet);
    return AAX_SUCCESS;
}

} // namespace Orvex::Host
