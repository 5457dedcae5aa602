/*
 * Holds the fixed stream settings a plug-in asks for and carries its packets to the context block
 * in two steps. PostPacket checks a packet against the field made by DeclarePrivateField, stores
 * it as waiting and logs it; DeliverPostedPackets later copies it into the block whose address
 * GetFieldBlock gave out. The fields, the log and the latency change under m_lock, while the
 * settings are const and are read without it.
 */
#include "host/lib/CHostController.h"

#include "platform/aax/AAX_UIDs.h"

namespace Orvex::Host {

CHostController::CHostController(float sampleRate, AAX_EStemFormat input, AAX_EStemFormat output,
                                 int32_t maxBufferLength)
    : m_sampleRate(sampleRate), m_input(input), m_output(output), m_maxBufferLength(maxBufferLength), m_latency(0)
{
}

void CHostController::DeclarePrivateField(AAX_CFieldIndex field, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_lock);
    SField& entry = m_fields[field];
    entry.block.assign(size, 0);
    // A packet still waiting was checked against the old size; copied into a smaller block it
    // would run past the end.
    entry.waiting.clear();
    entry.hasWaiting = false;
}

unsigned char* CHostController::GetFieldBlock(AAX_CFieldIndex field)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_fields.find(field);
    // Declaring other fields does not move this block, as a std::map keeps its entries in place.
    return found == m_fields.end() ? nullptr : found->second.block.data();
}

int CHostController::DeliverPostedPackets()
{
    std::lock_guard<std::mutex> lock(m_lock);
    int delivered = 0;
    for (auto& entry : m_fields)
    {
        SField& field = entry.second;
        if (!field.hasWaiting)
            continue;
        // A shorter packet replaces only the start of the block: 4 bytes posted to an 8-byte field
        // leave the last 4 as they were.
        std::copy(field.waiting.begin(), field.waiting.end(), field.block.begin());
        field.hasWaiting = false;
        ++delivered;
    }
    return delivered;
}

std::vector<CHostController::SPost> CHostController::GetPosts() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_posts;
}

void CHostController::ClearPosts()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_posts.clear();
}

int32_t CHostController::GetSignalLatency() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_latency;
}

ACFRESULT CHostController::QueryInterface(const acfIID& iid, void** out)
{
    if (!out)
        return ACF_E_NOINTERFACE;
    *out = nullptr;
    if (iid != IID_IAAXControllerV1)
        return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IACFController*>(this);
    // The caller owns this reference and must release it.
    AddRef();
    return ACF_OK;
}

uint32_t CHostController::AddRef() { return m_references.AddRef(); }

uint32_t CHostController::Release() { return m_references.Release(); }

AAX_Result CHostController::GetSampleRate(float* rate) const
{
    if (!rate)
        return AAX_ERROR_NULL_OBJECT;
    *rate = m_sampleRate;
    return AAX_SUCCESS;
}

AAX_Result CHostController::GetMaxBufferLength(int32_t* samples) const
{
    if (!samples)
        return AAX_ERROR_NULL_OBJECT;
    *samples = m_maxBufferLength;
    return AAX_SUCCESS;
}

AAX_Result CHostController::GetInputStemFormat(AAX_EStemFormat* format) const
{
    if (!format)
        return AAX_ERROR_NULL_OBJECT;
    *format = m_input;
    return AAX_SUCCESS;
}

AAX_Result CHostController::GetOutputStemFormat(AAX_EStemFormat* format) const
{
    if (!format)
        return AAX_ERROR_NULL_OBJECT;
    *format = m_output;
    return AAX_SUCCESS;
}

AAX_Result CHostController::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_fields.find(field);
    if (found == m_fields.end() || size > found->second.block.size() || (!data && size > 0))
        return AAX_ERROR_NULL_OBJECT;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // A second post before delivery overwrites the first, but the log keeps both: two posts to one
    // field give two entries in GetPosts and a count of 1 from DeliverPostedPackets.
    found->second.waiting.assign(bytes, bytes + size);
    found->second.hasWaiting = true;
    m_posts.push_back(SPost{field, found->second.waiting});
    return AAX_SUCCESS;
}

AAX_Result CHostController::SetSignalLatency(int32_t samples)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_latency = samples;
    return AAX_SUCCESS;
}

AAX_Result CHostController::GetNextMIDIPacket(AAX_CFieldIndex*, AAX_CMidiPacket*) { return AAX_ERROR_NULL_OBJECT; }

} // namespace Orvex::Host
