#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/aax/AAX_CMidiPacket.h"
#include "host/lib/CHostEffectDescriptor.h"
#include "host/lib/CHostInstanceServices.h"
#include "host/lib/CHostMIDINode.h"

class AAX_IEffectParameters;

namespace Orvex::Host {

/// One instance of a described effect, as a host runs it: created through the registered
/// create procedure, its private fields declared and reset (ResetFieldData) before Initialize,
/// parameters set through the effect's own calls (text to normalised value, set-value request,
/// the host's answer on this thread), packets delivered into the context block before every
/// buffer, and the native process procedure run with real buffers on a thread of its own.
/// Chunks are saved and restored as the host stores them (56-byte header, then the data).
///
/// [main-thread] Every operation; only the process procedure runs on the audio thread, while
/// Process waits for it.
class CHostInstance
{
public:
    struct SSetup
    {
        float sampleRate = 48000.0f;
        bool offerAutomation = true;
        /// The longest buffer the host will process (1 to kMaxBlock), told to the plug-in.
        int maxBlock = kMaxBlock;
    };
    /// A chunk as stored: the 56-byte header and fSize data bytes.
    struct SChunk
    {
        AAX_CTypeID id;
        std::vector<unsigned char> bytes;
    };
    struct SParameter
    {
        std::string id;
        std::string name;
    };

    /// Both borrowed; they live as long as the bundle that described them.
    CHostInstance(const CHostEffectDescriptor& effect, const CHostComponentDescriptor& component);
    CHostInstance(const CHostInstance&) = delete;
    CHostInstance& operator=(const CHostInstance&) = delete;
    /// Destroy.
    ~CHostInstance();

    /// False with a one-line reason when the component lacks a needed field or the effect
    /// cannot be created or initialised.
    bool Create(const SSetup& setup, std::string& error);
    /// Uninitialize and release; returns the references the plug-in still holds on the host.
    uint32_t Destroy();

    AAX_IEffectParameters* GetEffect() { return m_effect; }
    const CHostEffectDescriptor& GetDescription() const { return m_description; }
    CHostInstanceServices& GetServices() { return *m_services; }
    int GetInputChannels() const { return m_inputChannels; }
    int GetOutputChannels() const { return m_outputChannels; }

    /// Every parameter in index order.
    std::vector<SParameter> GetParameters();
    /// The ID of the parameter whose ID or name is nameOrID; "" when none.
    std::string FindParameter(const std::string& nameOrID);
    /// Sets a parameter from a value text in its own units: one whole decimal number, or the
    /// text of one of a discrete parameter's steps. False with a reason for an unknown
    /// parameter or a text it does not take (the reason gives the parameter's range).
    bool SetParameterFromText(const std::string& nameOrID, const std::string& text, std::string& error);
    /// The parameter's current value as text ("" for an unknown ID).
    std::string GetValueText(const std::string& id);

    /// Answers the pending automation requests, lets the effect generate its packets and
    /// delivers them into the context block, then gives the effect its idle-time wake-up
    /// (TimerWakeup).
    void Idle();
    /// One buffer of n samples (at most the set-up's maxBlock): a pointer per host input and output
    /// channel; midiIn goes to the input node with this buffer. False when the process
    /// procedure did not return within the process limit (the instance is then hung, IsHung),
    /// and false too for a longer or negative n or an instance not created, which processes
    /// nothing and leaves the outputs as they were.
    bool Process(const std::vector<const float*>& inputs, const std::vector<float*>& outputs, int n,
                 const std::vector<AAX_CMidiPacket>& midiIn);
    /// Process without the Idle calls around the buffer, for a caller that feeds buffers from
    /// a thread of its own while the main thread idles [any-thread, one at a time].
    bool ProcessBuffer(const std::vector<const float*>& inputs, const std::vector<float*>& outputs, int n,
                       const std::vector<AAX_CMidiPacket>& midiIn);
    /// How long one call of the process procedure may take; zero (the default) waits for ever.
    /// A call that takes longer leaves the instance hung: it processes no more, and Destroy
    /// abandons it instead of waiting (the audio thread and the effect are left as they are,
    /// since the procedure still runs; so must this object and the bundle be, as a host that
    /// gives up on a plug-in only reports it). Set it between Process calls.
    void SetProcessLimit(std::chrono::milliseconds limit);
    bool IsHung() const { return m_hung; }
    /// What the plug-in sent on its MIDI output node since the last call.
    std::vector<AAX_CMidiPacket> TakeMIDIOutput();
    /// Functions the audio thread calls right before and right after each call of the
    /// process procedure, with user (probes and timing); null for none. Set them between
    /// Process calls: Process's hand-over orders them with the audio thread.
    using TProcessHook = void (*)(void* user);
    void SetProcessHooks(TProcessHook before, TProcessHook after, void* user);

    /// Every chunk the effect enumerates. False with a reason when one fails.
    bool SaveChunks(std::vector<SChunk>& chunks, std::string& error);
    /// Gives every chunk to the effect, all or nothing: a malformed chunk (a size field that
    /// does not match its bytes among them) or one whose header names another manufacturer or
    /// product than the effect's is refused before any is given, and when the effect refuses
    /// one the state it had before is given back. False with a reason that names the chunk and
    /// the effect's result (or both manufacturers and products).
    bool LoadChunks(const std::vector<SChunk>& chunks, std::string& error);
    /// The effect's comparison of a stored chunk with its live state.
    bool CompareChunk(const SChunk& chunk, bool* equal);

    static constexpr int kMaxBlock = 8192;

private:
    void AudioThread();

    const CHostEffectDescriptor& m_description;
    const CHostComponentDescriptor& m_component;
    std::unique_ptr<CHostInstanceServices> m_services;
    AAX_IEffectParameters* m_effect = nullptr;
    int m_inputChannels = 0;
    int m_outputChannels = 0;
    int m_maxBlock = kMaxBlock;
    AAX_CTypeID m_manufacturerID = 0;
    AAX_CTypeID m_productID = 0;
    AAX_CTypeID m_pluginID = 0;

    // The context block and what its fields point at.
    std::vector<void*> m_context;
    std::vector<float*> m_inputPointers;
    std::vector<float*> m_outputPointers;
    int32_t m_length = 0;
    CHostMIDINode m_midiIn{true};
    CHostMIDINode m_midiOut{false};

    // The audio thread and its hand-over.
    std::thread m_audioThread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_work = false;
    bool m_quit = false;
    TProcessHook m_before = nullptr;
    TProcessHook m_after = nullptr;
    void* m_hookUser = nullptr;
    std::chrono::milliseconds m_processLimit{0};
    bool m_hung = false;
};

/// The four characters of a type ID, first in the most significant byte; '?' for a byte that
/// is no printable ASCII.
std::string FourCC(uint32_t id);
/// A 32-bit value as "0x" and eight upper-case hexadecimal digits.
std::string Hex(uint32_t value);

} // namespace Orvex::Host
