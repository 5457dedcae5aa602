#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/aax/AAX_IACFController.h"
#include "host/lib/CHostReferenceCount.h"

namespace Orvex::Host {

/// The host's controller of one instance: sample rate, stem formats, the latency the plug-in
/// reports, and packet posting into the private fields of the instance's context block.
///
/// Each private field is a block of the size its description declared. A posted packet waits
/// until DeliverPostedPackets copies it into the block, before the next process call, as a
/// real host copies packets into the context. A packet for an undeclared field, larger than
/// its block, or without data fails with AAX_ERROR_NULL_OBJECT and changes nothing.
/// [any-thread] One lock guards the fields and the post log.
class CHostController : public AAX_IACFController
{
public:
    struct SPost
    {
        AAX_CFieldIndex field;
        std::vector<unsigned char> data;
    };

    /// maxBufferLength: the most samples a process call will bring.
    CHostController(float sampleRate, AAX_EStemFormat input, AAX_EStemFormat output, int32_t maxBufferLength);

    /// A zeroed block of size bytes for field; declaring a field again resets its block.
    void DeclarePrivateField(AAX_CFieldIndex field, uint32_t size);
    /// The block of a declared field, or null. It stays valid as long as the controller and is
    /// changed only by DeliverPostedPackets.
    unsigned char* GetFieldBlock(AAX_CFieldIndex field);
    /// Copies every waiting packet into its block; returns how many were copied.
    int DeliverPostedPackets();
    /// Every accepted post, in order.
    std::vector<SPost> GetPosts() const;
    void ClearPosts();
    int32_t GetSignalLatency() const;

    // The host interface.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    AAX_Result GetSampleRate(float* rate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    /// The host has no MIDI for the non-real-time side: always AAX_ERROR_NULL_OBJECT.
    AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* field, AAX_CMidiPacket* packet) override;
    AAX_Result GetMaxBufferLength(int32_t* samples) const override;
    uint32_t GetReferenceCount() const { return m_references.GetCount(); }

private:
    struct SField
    {
        std::vector<unsigned char> block;
        std::vector<unsigned char> waiting;
        bool hasWaiting = false;
    };

    const float m_sampleRate;
    const AAX_EStemFormat m_input;
    const AAX_EStemFormat m_output;
    const int32_t m_maxBufferLength;
    mutable std::mutex m_lock;
    std::map<AAX_CFieldIndex, SField> m_fields;
    std::vector<SPost> m_posts;
    int32_t m_latency;
    CHostReferenceCount m_references;
};

} // namespace Orvex::Host
