/*
 * Presents an AAX bundle loaded by the host to the validation checks through the IValidatedBundle
 * and IValidatedInstance interfaces. Load opens the bundle and reads its description from a
 * short-lived instance; CreateInstance then makes CInstance objects that use this description to
 * turn parameter indices into IDs and to size their channel lists. A CInstance has no effect until
 * Initialize succeeds, and its parameter and chunk methods return an error before that. Process
 * hooks arm the real-time probe around each call of the process procedure, and their counts add up
 * until probing is switched on again.
 */
#include "platform/host/validate/CHostValidatedBundle.h"

#include <cstdlib>
#include <cstring>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/host/lib/CHostInstance.h"
#include "platform/host/lib/CHostString.h"
#include "platform/host/validate/CRealTimeProbe.h"

namespace Orvex::Host::Validation {

namespace {

constexpr AAX_EStemFormat kMono = 0x00000001;
constexpr AAX_EStemFormat kStereo = 0x00010002;

// The channels a known stem format stands for; -1 for any other format.
int32_t ChannelsOfStem(AAX_CPropertyValue format)
{
    // A value of 0, with which ReadDescription starts, matches neither format and so gives -1.
    if (static_cast<AAX_EStemFormat>(format) == kMono)
        return 1;
    if (static_cast<AAX_EStemFormat>(format) == kStereo)
        return 2;
    return -1;
}

// The number a value text starts with ("-6.0 dB" gives -6), or fallback when there is none.
double LeadingNumber(const std::string& text, double fallback)
{
    // strtod skips leading blanks and stops at the first character that does not fit, leaving end
    // at begin when nothing was read. "Off" therefore gives the fallback, "1.5 kHz" gives 1.5 with
    // the unit ignored, and "-inf dB" gives minus infinity.
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? fallback : value;
}

// One instance under test. It keeps its own copy of the parameter IDs and small pointer lists, so
// that Process can pass the channels on without building new vectors.
class CInstance : public IValidatedInstance
{
public:
    CInstance(CHostBundle& bundle, const CEffectDescription& description)
        : m_instance(bundle.GetEffect(), bundle.GetComponent())
    {
        // The order follows the description, so an index means the same parameter here as it does
        // in the checks.
        for (const CEffectDescription::CParameter& parameter : description.parameters)
            m_ids.push_back(parameter.id);
        m_inputs.resize(static_cast<size_t>(description.inputChannels));
        m_outputs.resize(static_cast<size_t>(description.outputChannels));
    }

    // The hooks carry a pointer to this object, so they are removed before its members go.
    ~CInstance() override { m_instance.SetProcessHooks(nullptr, nullptr, nullptr); }

    int32_t Initialize(double rate, int32_t maxBlock) override
    {
        // The block limit is only checked against the host's maximum; the setup does not carry it
        // on.
        if (maxBlock > CHostInstance::kMaxBlock)
            return AAX_ERROR_NULL_OBJECT;
        CHostInstance::SSetup setup;
        setup.sampleRate = static_cast<float>(rate);
        std::string error;
        if (!m_instance.Create(setup, error))
            return AAX_ERROR_NULL_OBJECT;
        // Hooked after Create has succeeded, so a failed Initialize leaves no hooks behind.
        m_instance.SetProcessHooks(&CInstance::BeforeProcess, &CInstance::AfterProcess, this);
        return AAX_SUCCESS;
    }

    // The plug-in reads the rate when it is initialised; a host that changes its rate without
    // initialising the instance again just goes on calling it.
    int32_t SetSampleRate(double) override { return m_instance.GetEffect() ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT; }

    // The callers' arrays must have at least as many channels as the description names, since the
    // loops go by the sizes of the member lists.
    void Process(const float* const* inputs, float* const* outputs, int32_t samples) override
    {
        for (size_t c = 0; c < m_inputs.size(); ++c)
            m_inputs[c] = inputs[c];
        for (size_t c = 0; c < m_outputs.size(); ++c)
            m_outputs[c] = outputs[c];
        m_instance.Process(m_inputs, m_outputs, samples, m_queued);
        // Queued messages go to exactly one process call, so they are dropped once it has had
        // them.
        m_queued.clear();
        // Output adds up over several calls until TakeMIDIOutput fetches it. Three bytes of each
        // packet are kept, whatever its length.
        for (const AAX_CMidiPacket& packet : m_instance.TakeMIDIOutput())
            m_sent.push_back({packet.mData[0], packet.mData[1], packet.mData[2]});
    }

    // Switching on starts a new count. Switching off leaves the totals as they are, so they can be
    // read afterwards.
    void SetProbing(bool on) override
    {
        if (on)
        {
            m_allocations = 0;
            m_locks = 0;
        }
        m_probing = on;
    }
    // Totals over all process calls since probing was last switched on.
    SProbeCounts GetProbeCounts() override { return {m_allocations, m_locks}; }

    // Messages wait here until the next Process, and several calls append in order.
    void QueueMIDIInput(const std::vector<SMIDIMessage>& messages) override
    {
        for (const SMIDIMessage& m : messages)
        {
            // The braces zero the fields that are not set below. Each packet is three bytes long,
            // even when the message needs fewer.
            AAX_CMidiPacket packet{};
            packet.mLength = 3;
            packet.mData[0] = m.status;
            packet.mData[1] = m.data1;
            packet.mData[2] = m.data2;
            m_queued.push_back(packet);
        }
    }
    std::vector<SMIDIMessage> TakeMIDIOutput() override
    {
        std::vector<SMIDIMessage> sent;
        // The swap empties the member, so each message is handed out once.
        sent.swap(m_sent);
        return sent;
    }
    int32_t MapMIDIInput(int32_t, int32_t, int32_t) override { return AAX_ERROR_UNIMPLEMENTED; }

    // Idle follows every change, whatever the result, and the result returned is that of the
    // change itself.
    int32_t SetNormalizedValue(int32_t index, double value) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        const AAX_Result result = m_instance.GetEffect()->SetParameterNormalizedValue(Id(index), value);
        m_instance.Idle();
        return result;
    }
    int32_t GetNormalizedValue(int32_t index, double& value) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        return m_instance.GetEffect()->GetParameterNormalizedValue(Id(index), &value);
    }
    int32_t ValueToText(int32_t index, double normalized, std::string& text) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        CHostString out;
        const AAX_Result result = m_instance.GetEffect()->GetParameterStringFromValue(Id(index), normalized, &out, 64);
        // The text is replaced even when the conversion failed, so callers have to look at the
        // result first.
        text = out.Text();
        return result;
    }
    int32_t TextToValue(int32_t index, const std::string& text, double& normalized) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        return m_instance.GetEffect()->GetParameterValueFromString(Id(index), &normalized, CHostString(text));
    }

    // The host saves all chunks at once, so this picks the wanted one from the full list. On an
    // error the caller's record stays as it was.
    int32_t SaveChunk(uint32_t id, std::vector<unsigned char>& record) override
    {
        std::vector<CHostInstance::SChunk> chunks;
        std::string error;
        if (!m_instance.GetEffect() || !m_instance.SaveChunks(chunks, error))
            return AAX_ERROR_NULL_OBJECT;
        for (CHostInstance::SChunk& chunk : chunks)
            if (chunk.id == id)
            {
                record = std::move(chunk.bytes);
                return AAX_SUCCESS;
            }
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    // -1 when the host finds the record malformed or the effect refuses it.
    int32_t LoadChunk(uint32_t id, const std::vector<unsigned char>& record) override
    {
        std::string error;
        if (!m_instance.GetEffect())
            return AAX_ERROR_NULL_OBJECT;
        // The host takes a list, and this passes a list with the single chunk.
        return m_instance.LoadChunks({{id, record}}, error) ? AAX_SUCCESS : -1;
    }

private:
    // Tests the effect as well as the range, so the parameter methods can use both without checks
    // of their own.
    bool Valid(int32_t index)
    {
        return m_instance.GetEffect() && index >= 0 && index < static_cast<int32_t>(m_ids.size());
    }
    const char* Id(int32_t index) const { return m_ids[static_cast<size_t>(index)].c_str(); }

    // [audio-thread] Around each call of the process procedure.
    static void BeforeProcess(void* user)
    {
        // Arm acts on the calling thread, so it has to run here, on the thread that is about to
        // process.
        if (static_cast<CInstance*>(user)->m_probing)
            CRealTimeProbe::Arm();
    }
    static void AfterProcess(void* user)
    {
        CInstance& self = *static_cast<CInstance*>(user);
        if (!self.m_probing)
            return;
        // Disarmed first, so the bookkeeping after it is not counted. Arm restarts the probe's
        // counts at zero, hence the addition: calls with 2 and 3 allocations give 5.
        CRealTimeProbe::Disarm();
        self.m_allocations += CRealTimeProbe::GetAllocations();
        self.m_locks += CRealTimeProbe::GetBlockingLocks();
    }

    CHostInstance m_instance;
    std::vector<std::string> m_ids;
    std::vector<const float*> m_inputs;
    std::vector<float*> m_outputs;
    std::vector<AAX_CMidiPacket> m_queued;
    std::vector<SMIDIMessage> m_sent;
    // Written by the audio thread inside a process call, read by the main thread after it:
    // the host's hand-over orders them.
    bool m_probing = false;
    uint64_t m_allocations = 0;
    uint64_t m_locks = 0;
};

} // namespace

// On failure the half-made bundle is destroyed on return, and error holds the text of the step
// that failed.
std::unique_ptr<IValidatedBundle> CHostValidatedBundle::Load(const std::string& path, std::string& error)
{
    std::unique_ptr<CHostValidatedBundle> bundle(new CHostValidatedBundle());
    if (!bundle->m_bundle.Load(path, error) || !bundle->ReadDescription(error))
        return nullptr;
    return bundle;
}

// Also runs when Load or ReadDescription failed, so Unload is called in that case too.
CHostValidatedBundle::~CHostValidatedBundle() { m_bundle.Unload(); }

// Cannot fail by itself and leaves the error text alone; the effect is created later, in
// Initialize.
std::unique_ptr<IValidatedInstance> CHostValidatedBundle::CreateInstance(std::string&)
{
    return std::make_unique<CInstance>(m_bundle, m_description);
}

// Fills the description by appending to its lists, so it must run once per bundle.
bool CHostValidatedBundle::ReadDescription(std::string& error)
{
    CEffectDescription& d = m_description;
    d.names = m_bundle.GetEffect().GetNames();
    const CHostComponentDescriptor& component = m_bundle.GetComponent();
    // Stay 0 when the component has no property map, which makes both stem channel counts -1.
    AAX_CPropertyValue input = 0, output = 0;
    if (const CHostPropertyMap* properties = component.GetProperties())
    {
        properties->Find(AAX_eProperty_InputStemFormat, &input);
        properties->Find(AAX_eProperty_OutputStemFormat, &output);
    }
    d.inputStemChannels = ChannelsOfStem(input);
    d.outputStemChannels = ChannelsOfStem(output);
    // A component without an audio field gets 0 channels below, whatever its stem format says.
    bool audioIn = false, audioOut = false;
    for (const CHostComponentDescriptor::SField& field : component.GetFields())
    {
        audioIn = audioIn || field.kind == CHostComponentDescriptor::eAudioIn;
        audioOut = audioOut || field.kind == CHostComponentDescriptor::eAudioOut;
    }

    // The parameters and chunks live on an instance.
    CHostInstance instance(m_bundle.GetEffect(), component);
    if (!instance.Create({}, error))
    {
        error = "cannot create an instance: " + error;
        return false;
    }
    d.inputChannels = audioIn ? instance.GetInputChannels() : 0;
    d.outputChannels = audioOut ? instance.GetOutputChannels() : 0;
    AAX_IEffectParameters& effect = *instance.GetEffect();
    CHostString bypass;
    // The bypass is known by its ID; the loop below stores the index of the parameter whose ID
    // matches.
    effect.GetMasterBypassParameter(&bypass);
    int32_t count = 0;
    effect.GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        CHostString id, name;
        // A missing ID ends the whole read. Skipping the parameter would shift the later ones, and
        // positions in d.parameters must equal the effect's own indices.
        if (effect.GetParameterIDFromIndex(i, &id) != AAX_SUCCESS)
        {
            error = "parameter " + std::to_string(i) + " has no ID";
            return false;
        }
        effect.GetParameterName(id.Get(), &name);
        CEffectDescription::CParameter p;
        p.id = id.Text();
        p.name = name.Text();
        double normalized = 0;
        effect.GetParameterDefaultNormalizedValue(id.Get(), &normalized);
        CHostString minimum, maximum, initial;
        // The range is taken from the display texts at 0, 1 and the default. "-60.0 dB" and "12.0
        // dB" give -60 and 12, while texts without a number, such as "Off" and "On", give the
        // normalized ends 0 and 1.
        effect.GetParameterStringFromValue(id.Get(), 0.0, &minimum, 64);
        effect.GetParameterStringFromValue(id.Get(), 1.0, &maximum, 64);
        effect.GetParameterStringFromValue(id.Get(), normalized, &initial, 64);
        p.minimum = LeadingNumber(minimum.Text(), 0.0);
        p.maximum = LeadingNumber(maximum.Text(), 1.0);
        p.defaultValue = LeadingNumber(initial.Text(), normalized);
        // A range that runs downwards still has its default between the ends.
        if (p.minimum > p.maximum)
            std::swap(p.minimum, p.maximum);
        effect.GetParameterNumberOfSteps(id.Get(), &p.steps);
        // Starts as continuous, so a parameter counts as discrete only when the effect says so.
        AAX_EParameterType type = AAX_eParameterType_Continuous;
        effect.GetParameterType(id.Get(), &type);
        p.discrete = type == AAX_eParameterType_Discrete;
        if (p.id == bypass.Text())
            d.bypassIndex = i;
        d.parameters.push_back(std::move(p));
    }
    int32_t chunks = 0;
    effect.GetNumberOfChunks(&chunks);
    for (int32_t i = 0; i < chunks; ++i)
    {
        AAX_CTypeID id = 0;
        // A chunk whose ID cannot be read is left out, and the others are still listed.
        if (effect.GetChunkIDFromIndex(i, &id) == AAX_SUCCESS)
            d.chunkIDs.push_back(id);
    }
    return true;
}

} // namespace Orvex::Host::Validation
