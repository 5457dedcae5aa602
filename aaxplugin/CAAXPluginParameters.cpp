/*
 * Ties one plug-in instance to the AAX host: it sets up parameters, hands the DSP host to the
 * render and stores the state as an XML chunk. The constructor builds the adapters; EffectInit
 * then puts an AAX parameter over each, configures the DSP host and posts its address. From then
 * on TimerWakeup delivers the changes that the audio thread only counted. For the state chunk,
 * GetChunkSize has to succeed before GetChunk, because the size it records is the limit for the
 * write.
 */
#include "aaxplugin/CAAXPluginParameters.h"

#include <cstring>

#include "aaxplugin/AAXExtString.h"
#include "aaxplugin/AAXPluginDefinition.h"
#include "aaxplugin/CAAXPluginParameter.h"
#include "audio/dsp/IFilter.h"
#include "datamodel/CProductInfo.h"
#include "platform/aax/AAX_CPacketHandler.h"
#include "platform/aax/AAX_IController.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "serialization/CXmlDataObject.h"

namespace OrvexExt::AAXPlugin {

namespace {

// Added to the text length to give the state chunk's size; the text's terminating null is counted
// in it. Saving, loading and comparing all rely on the same number, so changing it breaks the
// reading of stored chunks.
constexpr uint32_t kStateExtraBytes = 58;

} // namespace

AAX_IEffectParameters* CAAXPluginParameters::Create() { return new CAAXPluginParameters(); }

CAAXPluginParameters::SDefinition CAAXPluginParameters::CallDefinition()
{
    // Separate statements fix the order of these calls; as arguments of one call their order would
    // be unspecified.
    SDefinition definition;
    definition.product = GetProductInfo();
    definition.editor = CreatePluginGUI();
    definition.refreshRate = GetDefaultOutputRefreshRate();
    definition.filter = CreateFilter();
    return definition;
}

CAAXPluginParameters::CAAXPluginParameters() : CAAXPluginParameters(CallDefinition()) {}

CAAXPluginParameters::CAAXPluginParameters(const SDefinition& definition)
    : m_internals(definition.filter, definition.refreshRate, definition.editor, definition.product),
      m_dspHost(m_internals, m_inputAdapters, m_outputAdapters), m_stateChunkSize(0)
{
    // The DSP host received references to both collections before they were built here. It takes
    // their values later, in SetSampleRate.
    m_inputAdapters.Build(m_internals.GetInputParamsInfo(), 0);
    m_outputAdapters.Build(m_internals.GetOutputParamsInfo(), m_inputAdapters.GetCount());
}

CAAXPluginParameters::~CAAXPluginParameters()
{
    // The editor is disconnected while the adapters still have their parameters.
    m_internals.DisconnectGUI();
    // The AAX parameters point at the adapters: they go first.
    DetachAdapters();
    ParameterManager().RemoveAllParameters();
}

// Once detached, an adapter's Store refuses every value, so no late write reaches a parameter that
// is being removed. Both Uninitialize and the destructor call this; a second run changes nothing.
void CAAXPluginParameters::DetachAdapters()
{
    for (int i = 0; i < m_inputAdapters.GetCount(); ++i)
        m_inputAdapters.GetAdapter(i).SetParameter(nullptr);
    for (int j = 0; j < m_outputAdapters.GetCount(); ++j)
        m_outputAdapters.GetAdapter(j).SetParameter(nullptr);
}

AAX_Result CAAXPluginParameters::Uninitialize()
{
    DetachAdapters();
    return AAXExtEffectParameters::Uninitialize();
}

AAX_Result CAAXPluginParameters::EffectInit()
{
    AAXExtString bypassID;
    GetMasterBypassParameter(&bypassID);
    // Input 0 is the bypass and takes the host's master bypass ID in place of P0. This has to
    // precede the loop, because the parameter's constructor reads the ID from the adapter.
    m_inputAdapters.GetAdapter(0).SetID(bypassID.Get());
    for (int i = 0; i < m_inputAdapters.GetCount(); ++i)
        ParameterManager().AddParameter(new CAAXPluginParameter(m_inputAdapters.GetAdapter(i), ""));
    for (int j = 0; j < m_outputAdapters.GetCount(); ++j)
        ParameterManager().AddParameter(new CAAXPluginParameter(m_outputAdapters.GetAdapter(j), "OUT:"));

    PacketDispatcher().RegisterPacket(bypassID.Get(), kFieldBypassPacket,
                                      AAX_CPacketHandler<AAXExtPacketDispatcher>(
                                          &PacketDispatcher(), &AAXExtPacketDispatcher::GenerateSingleValuePacket));

    AAX_IController* controller = Controller();
    AAX_EStemFormat input = 0, output = 0;
    controller->GetInputStemFormat(&input);
    controller->GetOutputStemFormat(&output);
    // The low bits of a stem format are its channel count: stereo, 0x00010002, gives 2.
    m_dspHost.SetChannelCounts(static_cast<int32_t>(input & 0xFFF), static_cast<int32_t>(output & 0xFFF));
    // Buffers sized for the host's longest block; a host that does not say keeps the default.
    int32_t longest = 0;
    if (controller->GetMaxBufferLength(&longest) == AAX_SUCCESS && longest > 0)
        m_internals.SetMaxBlockSize(longest);
    float rate = 0.0f;
    controller->GetSampleRate(&rate);
    m_dspHost.SetSampleRate(static_cast<double>(rate));

    // The field holds a pointer: pointer-sized here.
    CAAXPluginDSPHost* address = &m_dspHost;
    // Posted after channel counts, block size and rate are set, since a render may use the DSP
    // host once the packet arrives. The payload is the pointer itself, not the object.
    controller->PostPacket(kFieldDSPHost, &address, sizeof address);

    m_internals.ConnectGUI(m_inputAdapters, m_outputAdapters);
    // Asked after the rate is set, as a filter's latency in samples may depend on it.
    controller->SetSignalLatency(m_internals.GetFilter().GetLatency());
    return AAX_SUCCESS;
}

AAX_Result CAAXPluginParameters::TimerWakeup()
{
    m_dspHost.NotifyChanges();
    return AAXExtEffectParameters::TimerWakeup();
}

AAX_Result CAAXPluginParameters::GetNumberOfChunks(int32_t* count)
{
    const AAX_Result result = AAXExtEffectParameters::GetNumberOfChunks(count);
    *count += 1;
    return result;
}

AAX_Result CAAXPluginParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id)
{
    int32_t baseCount = 0;
    AAXExtEffectParameters::GetNumberOfChunks(&baseCount);
    // The state chunk follows the base class's own: if those are 2, at indices 0 and 1, the state
    // has index 2.
    if (index == baseCount)
    {
        *id = kStateChunkID;
        return AAX_SUCCESS;
    }
    return AAXExtEffectParameters::GetChunkIDFromIndex(index, id);
}

bool CAAXPluginParameters::WriteState(Orvex::Core::CCharString& text) const
{
    Orvex::Serialization::CXmlDataObject state("Preset", 0);
    if (!m_internals.Serialize(state))
        return false;
    char* printed = nullptr;
    if (!state.SaveToString(printed) || !printed)
    {
        // Covers a save that fails after allocating; for a null pointer the delete[] does nothing.
        delete[] printed;
        return false;
    }
    text.Attach(printed);
    return true;
}

AAX_Result CAAXPluginParameters::GetChunkSize(AAX_CTypeID id, uint32_t* size)
{
    if (id != kStateChunkID)
        return AAXExtEffectParameters::GetChunkSize(id, size);
    *size = 0;
    // Cleared before the attempt, so that after a failed save GetChunk refuses to write instead of
    // relying on an older size.
    m_stateChunkSize = 0;
    Orvex::Core::CCharString text;
    if (!WriteState(text))
        return AAX_ERROR_NULL_OBJECT;
    *size = static_cast<uint32_t>(text.GetLength()) + kStateExtraBytes;
    m_stateChunkSize = *size;
    return AAX_SUCCESS;
}

AAX_Result CAAXPluginParameters::GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk)
{
    if (id != kStateChunkID)
        return AAXExtEffectParameters::GetChunk(id, chunk);
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    Orvex::Core::CCharString text;
    if (!WriteState(text))
        return AAX_ERROR_NULL_OBJECT;
    // The state is serialized afresh and may have grown since the size was asked. With 1058 bytes
    // announced, a text of 1010 characters needs 1068 and is refused, while a shorter one is
    // written with its own smaller size.
    const uint32_t size = static_cast<uint32_t>(text.GetLength()) + kStateExtraBytes;
    // The host sized its buffer from the last GetChunkSize: never write past it.
    if (m_stateChunkSize == 0 || size > m_stateChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    chunk->fSize = static_cast<int32_t>(size);
    std::memcpy(chunk->fData, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    std::memset(chunk->fName, 0, sizeof chunk->fName);
    // Copying one byte less than the zeroed field keeps its last byte as the terminator.
    std::strncpy(chunk->fName, kStateChunkName, sizeof chunk->fName - 1);
    return AAX_SUCCESS;
}

AAX_Result CAAXPluginParameters::SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk)
{
    if (id != kStateChunkID)
        return AAXExtEffectParameters::SetChunk(id, chunk);
    // A smaller chunk could not hold even an empty text, and the length computed below would drop
    // to zero or less.
    if (!chunk || chunk->fSize < static_cast<int32_t>(kStateExtraBytes))
        return AAX_ERROR_NULL_OBJECT;
    Orvex::Serialization::CXmlDataObject state("Preset", 0);
    // The length passed covers the text and its null: a chunk of 1058 bytes gives 1058 - 57 = 1001
    // for 1000 characters.
    if (!state.LoadFromString(chunk->fData, chunk->fSize - static_cast<int32_t>(kStateExtraBytes - 1)))
        return AAX_ERROR_NULL_OBJECT;
    return m_internals.Deserialize(state) ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_Result CAAXPluginParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal)
{
    // A difference found by the base class stands; the texts are compared only when it reports
    // equality for a state chunk.
    const AAX_Result result = AAXExtEffectParameters::CompareActiveChunk(chunk, equal);
    if (!chunk || !*equal || chunk->fChunkID != kStateChunkID)
        return result;
    *equal = false;
    // The result is already false, so each early return from here on reports a difference, not an
    // error.
    if (chunk->fSize < static_cast<int32_t>(kStateExtraBytes))
        return AAX_SUCCESS;
    Orvex::Core::CCharString text;
    if (!WriteState(text))
        return AAX_SUCCESS;
    // Index of the null that ends the stored text, 1058 - 58 = 1000 for 1000 characters. Checking
    // it first keeps strcmp inside the chunk's data.
    const int32_t nul = chunk->fSize - static_cast<int32_t>(kStateExtraBytes);
    if (chunk->fData[nul] != '\0')
        return AAX_SUCCESS;
    *equal = std::strcmp(text.GetString(), chunk->fData) == 0;
    return AAX_SUCCESS;
}

AAX_Result CAAXPluginParameters::GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written)
{
    if (type != kEditorDataID)
        return AAXExtEffectParameters::GetCustomData(type, size, data, written);
    // The block holds a pointer: pointer-sized here.
    if (size != sizeof(void*) || !data)
    {
        *written = 0;
        return AAX_ERROR_NULL_OBJECT;
    }
    Orvex::Audio::Plugin::IPluginGUI* editor = m_internals.GetEditor();
    // Copies the editor's address, not the object, and memcpy asks no alignment of the host's
    // buffer.
    std::memcpy(data, &editor, sizeof editor);
    *written = sizeof editor;
    return AAX_SUCCESS;
}

} // namespace OrvexExt::AAXPlugin
