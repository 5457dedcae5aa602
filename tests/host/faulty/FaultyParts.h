#pragma once

// The deliberate faults of the test bundles, each the kind of mistake the validation run must
// catch. One module serves every faulty bundle: it takes its fault from its own file name
// (FaultyNaN.so writes NaN), so that each bundle is the same mono gain but for one fault.

#include "tests/support/ViewlessEditor.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include "aaxplugin/AAXExtString.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/IParamsVariations.h"
#include "audio/plugin/IPluginGUI.h"
#include "audio/plugin/IPluginGUIConnections.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "math/FunctionsLibrary.h"
#include "platform/aax/AAX_IEffectParameters.h"

namespace Orvex::Testing::Faulty {

enum class EFault
{
    None,
    Allocating,              // allocates (and frees) a small block in every callback
    NaN,                     // writes NaN over the last sample of every block
    Forgetful,               // its editor puts the gain back to its default when a state is read
    Locking,                 // takes an uncontended mutex in every callback
    RampAllocating,          // allocates only in blocks that carry a ramp
    ControlChangeAllocating, // allocates only when a control change arrives
    FileWriting,             // writes a file in every callback
    Gainless,                // ignores its gain: the output is the input
    FixedRate,               // fades every gain change over 10 ms counted at 44100 Hz, whatever the rate
    Unwritten,               // leaves the last output sample of every block unwritten
    Hanging,                 // never returns from a block of 2027 samples
    Crashing,                // aborts on a block of one sample
    LocaleChanging,          // switches the process's numeric locale to "C" when its rate is set
    StaleBypass,             // while bypassed, keeps giving its last output instead of the input
    TwoBypasses,             // names its gain "Bypass" beside the framework's own bypass
    SubnormalSilence,        // processes silent input as sound, so subnormal input stays subnormal
    ResetOnBadState,         // puts every parameter back to its default when it refuses a chunk
    DropsMIDI,               // never hears its MIDI input
    SaveRace,                // a state save on the main thread spoils the block being processed
    InstanceLimit,           // creates no instance after its 80th in a process
    FastRamps,               // a ramp less than 16 samples after the one before doubles its output
    NoDefaultSkin,           // its data folder has no factory default skin
    BadBinding,              // its skin binds the gain's knob to an id that does not exist
    DetachedKnob,            // its skin binds the gain's knob to a parameter of the skin's own model
    LockingSerialize,        // its editor holds a lock across Serialize that the main thread's part needs
    EditorAllocating,        // allocates in every callback while its editor is open
    EditorLocaleChanging,    // its editor switches the process's numeric locale to "C" when it opens
    StdioWriting,            // writes to stderr, a stream open already, in every callback
    LongRampAllocating,      // allocates only in blocks longer than 4096 samples that carry a ramp
    SeldomAllocating,        // allocates in every 256th callback of an instance
    DeafEditor,              // its skin refreshes the gain's value once in ten minutes
    CrossedTexts,            // its skin shows the bypass's name and value under the gain's knob
    BareKnob,                // its skin is the gain's knob alone: no texts, no Bypass control, no "Menu"
    BrokenImage,             // its skin's knob image is a file that holds no picture
    BrokenMouseMask,         // its skin's knob mouse mask is a file that holds no picture
    HugeEditor,              // its skin is 30000 pixels wide and high
    NegativeEditor,          // its editor reports a negative size
    OversizedEditor,         // its editor reports a size beyond any host window
    UnfetchableEditor,       // its effect refuses to give its editor to the GUI object
    ReversedKnob,            // its skin's knob turns the gain down when dragged up
    DetachedSwitch,          // its skin binds the Bypass switch to a parameter of the skin's own model
    SlowEditor,              // its editor takes 5 s to open
    WordyEditor,             // its skin draws the plug-in's name as 40000 texts, one over the other
    LeakyEditor,             // its editor loses 8 MiB at each open
    PresetlessMenu,          // its menu's "Load Preset..." reads the preset and loads nothing
    Blocking,                // makes the call into the kernel that the number in its name chooses (CBlockingGain)
    FrozenKnob,              // its skin's knob film strip has the same picture in every frame
    FrozenSwitch,            // its skin's Bypass switch film strip has the same picture in both frames
    HertzGain,               // its skin's value text under the gain's knob ends in "Hz"
    CoveredLayout,           // its skin lays an opaque image over the whole layout
    CoveredKnob,             // its skin lays an opaque image over the gain's knob
    BlankPanel,              // its skin draws knob, switch and texts in the background colour
    SwappedNames,            // its skin's name texts of the switch and the knob are swapped
    ClippedEditor,           // its skin's size cuts its layout at the knob
    FaintControls,           // its skin draws knob and switch nearly transparent
    PushedControls,          // its skin pushes the controls past the editor's edge
    SoundSkin,               // no fault: a sound skin unlike the default one
};

/// Whether the fault's bundle has the skin editor.
inline bool HasSkinEditor(EFault fault)
{
    switch (fault)
    {
        case EFault::NoDefaultSkin:
        case EFault::BadBinding:
        case EFault::DetachedKnob:
        case EFault::LockingSerialize:
        case EFault::EditorAllocating:
        case EFault::EditorLocaleChanging:
        case EFault::DeafEditor:
        case EFault::CrossedTexts:
        case EFault::BareKnob:
        case EFault::BrokenImage:
        case EFault::BrokenMouseMask:
        case EFault::HugeEditor:
        case EFault::NegativeEditor:
        case EFault::OversizedEditor:
        case EFault::UnfetchableEditor:
        case EFault::ReversedKnob:
        case EFault::DetachedSwitch:
        case EFault::SlowEditor:
        case EFault::WordyEditor:
        case EFault::LeakyEditor:
        case EFault::PresetlessMenu:
        case EFault::FrozenKnob:
        case EFault::FrozenSwitch:
        case EFault::HertzGain:
        case EFault::CoveredLayout:
        case EFault::CoveredKnob:
        case EFault::BlankPanel:
        case EFault::SwappedNames:
        case EFault::ClippedEditor:
        case EFault::FaintControls:
        case EFault::PushedControls:
        case EFault::SoundSkin:
            return true;
        default:
            return false;
    }
}

/// Set while the editor is open (EditorAllocating): the process callback allocates meanwhile.
inline std::atomic<bool> g_editorOpen{false};

/// The fault of this module, from its file name; None for any other name.
EFault GetFault();

/// A mono gain with the module's fault.
class CFaultyGain : public Audio::DSP::Filters::CGain
{
public:
    explicit CFaultyGain(EFault fault) : m_fault(fault)
    {
        if (fault == EFault::TwoBypasses)
            m_InputParamsInfo.GetElements().GetData()[0].SetName("Bypass");
    }
    CFaultyGain(const CFaultyGain& source) = default;

    Audio::DSP::IFilter* Clone() const override { return new CFaultyGain(*this); }

    void SetSampleRate(double rate, bool* resetToDefaults) override
    {
        if (m_fault == EFault::LocaleChanging)
            std::setlocale(LC_NUMERIC, "C");
        CGain::SetSampleRate(rate, resetToDefaults);
    }

    void SetParamsValues(const Containers::IConstValueVector<float>& values) override
    {
        CGain::SetParamsValues(values);
        if (m_fault == EFault::FixedRate && m_dSampleRate != 0.0 && values.GetCount() == 1)
            m_current = m_target = m_start = Math::FunctionsLibrary::FromdB(values.GetValueAt(0));
    }

    bool ProcessSilence(const Audio::DSP::CProcessBlock& block) override
    {
        if (m_fault != EFault::SubnormalSilence)
            return CGain::ProcessSilence(block);
        Process(block);
        return true;
    }

protected:
    void ProcessAudio(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        if (outputs.GetCount() == 0 || inputs.GetCount() == 0)
            return;
        Audio::DSP::IAudioStream& output = outputs.GetAtMutable(0);
        float* out = output.GetDataMutable();
        const float* in = inputs.GetAt(0).GetData();
        const int outStride = output.GetStride();
        const int inStride = inputs.GetAt(0).GetStride();
        switch (m_fault)
        {
            case EFault::Allocating:
                Allocate();
                break;
            case EFault::Locking:
            {
                static std::mutex mutex;
                std::lock_guard<std::mutex> lock(mutex);
                break;
            }
            case EFault::RampAllocating:
                if (variations && variations->GetCount() >= 2)
                    Allocate();
                break;
            case EFault::EditorAllocating:
                if (g_editorOpen)
                    Allocate();
                break;
            case EFault::StdioWriting:
                // Nothing shown, but the stream's lock and its write path; the text is one the
                // compiler cannot see, so that the call stays.
                std::fprintf(stderr, "%s", s_empty);
                break;
            case EFault::LongRampAllocating:
                if (variations && variations->GetCount() >= 2 && sampleCount > 4096)
                    Allocate();
                break;
            case EFault::SeldomAllocating:
                if (++m_callbacks % 256 == 0)
                    Allocate();
                break;
            case EFault::FileWriting:
                if (std::FILE* file = std::fopen("/dev/null", "w"))
                {
                    std::fwrite(&sampleCount, sizeof sampleCount, 1, file);
                    std::fclose(file);
                }
                break;
            case EFault::Hanging:
                while (sampleCount == 2027)
                    s_sink = nullptr;
                break;
            case EFault::Crashing:
                if (sampleCount == 1)
                    std::abort();
                break;
            case EFault::FastRamps:
                if (variations && variations->GetCount() >= 2)
                {
                    if (m_sinceRamp < 16)
                        m_runaway *= 2.0f;
                    m_sinceRamp = 0;
                }
                m_sinceRamp += sampleCount;
                break;
            case EFault::Gainless:
                if (out && in)
                    for (int n = 0; n < sampleCount; ++n)
                        out[n * outStride] = in[n * inStride];
                return;
            case EFault::FixedRate:
                FadeGain(in, inStride, out, outStride, sampleCount, variations);
                return;
            default:
                break;
        }
        const float last = out && sampleCount > 0 ? out[(sampleCount - 1) * outStride] : 0.0f;
        CGain::ProcessAudio(inputs, outputs, sampleCount, variations);
        if (!out || sampleCount == 0)
            return;
        if (m_fault == EFault::NaN)
            out[(sampleCount - 1) * outStride] = std::numeric_limits<float>::quiet_NaN();
        if (m_fault == EFault::Unwritten)
            out[(sampleCount - 1) * outStride] = last;
        if (m_fault == EFault::FastRamps)
            for (int n = 0; n < sampleCount; ++n)
                out[n * outStride] *= m_runaway;
    }

private:
    static void Allocate()
    {
        s_sink = std::malloc(64);
        std::free(s_sink);
    }

    // The gain goes to each new value in a straight line over 441 samples, which is 10 ms
    // only at 44100 Hz.
    void FadeGain(const float* in, int inStride, float* out, int outStride, int sampleCount,
                  const Audio::DSP::IParamsVariations* variations)
    {
        if (m_dSampleRate == 0.0 || !out || !in)
            return;
        if (variations && variations->GetCount() >= 1 && variations->GetAt(0).GetCount() == 1)
        {
            float dB = variations->GetAt(0).GetValueAt(0);
            if (variations->GetCount() >= 2 && variations->GetAt(1).GetCount() == 1)
                dB += variations->GetAt(1).GetValueAt(0) * static_cast<float>(sampleCount);
            const float target = Math::FunctionsLibrary::FromdB(dB);
            if (target != m_target)
            {
                m_target = target;
                m_start = m_current;
                m_left = kFadeSamples;
            }
        }
        for (int n = 0; n < sampleCount; ++n)
        {
            if (m_left > 0)
            {
                --m_left;
                m_current = m_target + (m_start - m_target) * static_cast<float>(m_left) / kFadeSamples;
            }
            out[n * outStride] = in[n * inStride] * m_current;
        }
    }

    static constexpr int kFadeSamples = 441;
    static inline void* volatile s_sink = nullptr;
    static inline const char* volatile s_empty = "";
    const EFault m_fault;
    float m_current = 1.0f;
    float m_start = 1.0f;
    float m_target = 1.0f;
    int m_left = 0;
    int64_t m_sinceRamp = 1 << 20;
    float m_runaway = 1.0f;
    int64_t m_callbacks = 0;
};

/// An editor without a state of its own that, when the instance state is read, sets the first
/// filter parameter back to its default: the restored value is lost.
class CForgetfulEditor : public OrvexTest::CViewlessEditor
{
public:
    void SetConnections(Audio::Plugin::IPluginGUIConnections* connections) override { m_connections = connections; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool Deserialize(const Serialization::IReadDataStream&) override
    {
        if (!m_connections || !m_connections->GetInputParams() || m_connections->GetInputParams()->GetCount() < 2)
            return true;
        auto& parameter = m_connections->GetInputParams()->GetAtMutable(1);
        parameter.SetValue(parameter.GetInfo().GetDefault());
        return true;
    }

private:
    Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;
};

/// The skin editor with a lock of its own held across Serialize, which waits for the main
/// thread once the skin is shown, while the part that runs there takes the same lock: a state
/// saved from another thread with the skin shown never ends.
class CLockingSerializeEditor : public Audio::Plugin::CAudioPluginSkinGUI
{
public:
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return CAudioPluginSkinGUI::Serialize(stream);
    }
    bool SerializeState(Serialization::IWriteDataStream& stream) const override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return CAudioPluginSkinGUI::SerializeState(stream);
    }

private:
    mutable std::recursive_mutex m_lock;
};

/// The skin editor with the faults of its opening: EditorAllocating marks it open for the
/// process callback, EditorLocaleChanging leaves the numeric locale at "C", NegativeEditor
/// reports a negative size and OversizedEditor one past any host window (a skin cannot ask for
/// it: the skin refuses such a size at load), SlowEditor sleeps and LeakyEditor loses a block.
class CFaultyOpeningEditor : public Audio::Plugin::CAudioPluginSkinGUI
{
public:
    explicit CFaultyOpeningEditor(EFault fault) : m_fault(fault) {}

    bool Open(TNativeView parent) override
    {
        // Once per open as the host sees it: the editor is opened again when its view moves.
        if (m_fault == EFault::SlowEditor && !m_open)
            std::this_thread::sleep_for(std::chrono::seconds(5));
        if (m_fault == EFault::LeakyEditor && !m_open)
            s_lost = std::malloc(kLostBytes);
        const bool opened = CAudioPluginSkinGUI::Open(parent);
        m_open = m_open || opened;
        if (m_fault == EFault::EditorAllocating)
            g_editorOpen = opened;
        if (m_fault == EFault::EditorLocaleChanging)
            std::setlocale(LC_NUMERIC, "C");
        return opened;
    }
    void Close() override
    {
        m_open = false;
        g_editorOpen = false;
        CAudioPluginSkinGUI::Close();
    }
    Core::C2DSize GetSize() const override
    {
        if (m_fault == EFault::NegativeEditor)
            return Core::C2DSize(-240, -120);
        if (m_fault == EFault::OversizedEditor)
            return Core::C2DSize(30000, 20000);
        return CAudioPluginSkinGUI::GetSize();
    }

private:
    static constexpr size_t kLostBytes = 8 << 20;
    // The last block lost (LeakyEditor): the ones before it are lost for good.
    static inline void* volatile s_lost = nullptr;
    const EFault m_fault;
    bool m_open = false;
};

/// Set while a state save runs (SaveRace): the process procedure spoils its block meanwhile.
inline std::atomic<bool> g_saving{false};

/// The effect with the faults that live in the effect's own calls.
class CFaultyParameters : public OrvexExt::AAXPlugin::CAAXPluginParameters
{
public:
    explicit CFaultyParameters(EFault fault) : m_fault(fault) {}

    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override
    {
        const AAX_Result result = CAAXPluginParameters::SetChunk(id, chunk);
        if (m_fault == EFault::ResetOnBadState && result != AAX_SUCCESS)
            ResetToDefaults();
        return result;
    }

    AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) override
    {
        if (m_fault == EFault::UnfetchableEditor && type == kEditorDataID)
        {
            *written = 0;
            return AAX_ERROR_UNIMPLEMENTED;
        }
        return CAAXPluginParameters::GetCustomData(type, size, data, written);
    }

    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) override
    {
        if (m_fault != EFault::SaveRace)
            return CAAXPluginParameters::GetChunk(id, chunk);
        // Long enough that a block processed meanwhile certainly sees it.
        g_saving = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const AAX_Result result = CAAXPluginParameters::GetChunk(id, chunk);
        g_saving = false;
        return result;
    }

private:
    void ResetToDefaults()
    {
        int32_t count = 0;
        GetNumberOfParameters(&count);
        for (int32_t i = 0; i < count; ++i)
        {
            OrvexExt::AAXPlugin::AAXExtString id;
            double normalized = 0;
            if (GetParameterIDFromIndex(i, &id) == AAX_SUCCESS &&
                GetParameterDefaultNormalizedValue(id.Get(), &normalized) == AAX_SUCCESS)
                SetParameterNormalizedValue(id.Get(), normalized);
        }
    }

    const EFault m_fault;
};

/// The skin editor whose menu's preset items run their panels against a state that saves as the
/// instance's and reads nothing (PresetlessMenu): "Load Preset..." loads nothing. The host's own
/// state calls go to the editor, not through this state.
class CPresetlessMenuEditor : public Audio::Plugin::CAudioPluginSkinGUI
{
public:
    void SetConnections(Audio::Plugin::IPluginGUIConnections* connections) override
    {
        if (!connections)
        {
            CAudioPluginSkinGUI::SetConnections(nullptr);
            return;
        }
        m_state.instance = connections->GetState();
        m_connections.CopyFrom(*connections);
        m_connections.SetState(m_state.instance ? &m_state : nullptr);
        CAudioPluginSkinGUI::SetConnections(&m_connections);
    }

private:
    struct SDeafState : Serialization::ISerializable
    {
        bool Serialize(Serialization::IWriteDataStream& stream) const override
        {
            return instance && instance->Serialize(stream);
        }
        bool Deserialize(const Serialization::IReadDataStream&) override { return true; }
        Serialization::ISerializable* instance = nullptr;
    };
    SDeafState m_state;
    Audio::Plugin::CGUIConnections m_connections;
};

/// A promise never kept, and its future, made at load: waiting on it always times out.
inline std::promise<void> g_neverKept;
inline const std::shared_future<void> g_neverReady = g_neverKept.get_future().share();

/// A block made on the main thread for the process callback to free (the large free's case).
inline std::atomic<void*> g_largeBlock{nullptr};

/// A gain whose process callback makes one call that can block or enter the kernel, or frees a
/// block the allocator hands back to the system: the call the number in its bundle's name
/// chooses (FaultyBlocking1 to FaultyBlocking12). Each call touches nothing (an invalid
/// descriptor, no descriptors); those that stall do so in every 16th callback, for 1 ms at most.
class CBlockingGain : public CFaultyGain
{
public:
    enum ECall
    {
        kSleep = 1,         // sleep(0) in every 200th callback
        kPoll,              // poll(nullptr, 0, 1) in every 16th callback
        kSelect,            // select with a 200 us timeout in every 16th callback
        kFutureWait,        // a 200 us wait on a future never ready in every 16th callback
        kMapping,           // mmap and munmap of 64 KiB
        kWritev,            // writev
        kPwrite,            // pwrite
        kSystemCallWrite,   // syscall(SYS_write)
        kFsync,             // fsync
        kStat,              // stat
        kLargeFree,         // free() of a 256 KiB block made on the main thread
        kOtherSystemCall,   // syscall(SYS_getppid)
        kLastCall = kOtherSystemCall
    };

    explicit CBlockingGain(int call) : CFaultyGain(EFault::Blocking), m_call(call) {}

    Audio::DSP::IFilter* Clone() const override { return new CBlockingGain(*this); }

    void SetSampleRate(double rate, bool* resetToDefaults) override
    {
        if (m_call == kLargeFree)
        {
            void* none = nullptr;
            void* block = std::malloc(256 * 1024);
            if (!g_largeBlock.compare_exchange_strong(none, block))
                std::free(block);
        }
        CFaultyGain::SetSampleRate(rate, resetToDefaults);
    }

protected:
    void ProcessAudio(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        Call();
        CFaultyGain::ProcessAudio(inputs, outputs, sampleCount, variations);
    }

private:
    void Call()
    {
        char byte = 0;
        iovec part{&byte, 1};
        const bool sixteenth = ++m_callbacks % 16 == 0;
        switch (m_call)
        {
            case kSleep:
                if (m_callbacks % 200 == 0)
                    sleep(0);
                break;
            case kPoll:
                if (sixteenth)
                    poll(nullptr, 0, 1);
                break;
            case kSelect:
                if (sixteenth)
                {
                    timeval timeout{0, 200};
                    select(0, nullptr, nullptr, nullptr, &timeout);
                }
                break;
            case kFutureWait:
                if (sixteenth && g_neverReady.wait_for(std::chrono::microseconds(200)) == std::future_status::ready)
                    byte = 1;
                break;
            case kMapping:
            {
                const size_t size = 64 * 1024;
                void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (block != MAP_FAILED)
                    munmap(block, size);
                break;
            }
            case kWritev:
                s_result = writev(-1, &part, 1);
                break;
            case kPwrite:
                s_result = pwrite(-1, &byte, 1, 0);
                break;
            case kSystemCallWrite:
                s_result = syscall(SYS_write, -1, &byte, 1);
                break;
            case kFsync:
                s_result = fsync(-1);
                break;
            case kStat:
            {
                struct stat status;
                s_result = stat("/", &status);
                break;
            }
            case kLargeFree:
                std::free(g_largeBlock.exchange(nullptr));
                break;
            case kOtherSystemCall:
                s_result = syscall(SYS_getppid);
                break;
            default:
                break;
        }
    }

    static inline volatile long s_result = 0;
    const int m_call;
    int64_t m_callbacks = 0;
};

} // namespace Orvex::Testing::Faulty
