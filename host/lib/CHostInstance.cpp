/*
 * Runs one audio effect the way a host would, with its procedure on an audio thread of its own and
 * the other effect calls on the caller's thread. Create builds the services and the table of field
 * pointers, starts the effect and then the thread; Destroy undoes this in reverse. A buffer passes
 * between the two threads through m_work, guarded by m_lock and signalled on m_wake, while Idle
 * carries parameter changes to the procedure's data between buffers. Parameters are set from text,
 * and the effect's state is saved, loaded and compared as chunks: byte records with a header in
 * front. Apart from creation, idling, processing and loading, the methods that reach the effect
 * expect Create to have succeeded.
 */
#include "host/lib/CHostInstance.h"

#include <cstdio>
#include <cstring>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "host/lib/CHostString.h"

namespace Orvex::Host {

CHostInstance::CHostInstance(const CHostEffectDescriptor& effect, const CHostComponentDescriptor& component)
    : m_description(effect), m_component(component)
{
}

// Destroying a std::thread that is still joinable ends the program, so the thread has to be joined
// or detached before the members go.
CHostInstance::~CHostInstance() { Destroy(); }

// Checks come first, then the services, the context table, the effect and last the thread. False
// leaves no effect behind, so Create can be tried again after a refusal.
bool CHostInstance::Create(const SSetup& setup, std::string& error)
{
    if (m_effect)
    {
        error = "the instance exists already";
        return false;
    }
    if (setup.maxBlock < 1 || setup.maxBlock > kMaxBlock)
    {
        error = "the longest buffer must be 1 to " + std::to_string(kMaxBlock) + " samples";
        return false;
    }
    m_maxBlock = setup.maxBlock;
    const CHostPropertyMap* properties = m_component.GetProperties();
    // The starting formats hold when the component has no property map: the low 16 bits of
    // 0x00010002 give 2 channels each way.
    AAX_CPropertyValue input = 0x00010002, output = 0x00010002, value = 0;
    if (properties)
    {
        properties->Find(AAX_eProperty_InputStemFormat, &input);
        properties->Find(AAX_eProperty_OutputStemFormat, &output);
        if (properties->Find(AAX_eProperty_ManufacturerID, &value))
            m_manufacturerID = static_cast<AAX_CTypeID>(value);
        if (properties->Find(AAX_eProperty_ProductID, &value))
            m_productID = static_cast<AAX_CTypeID>(value);
        if (properties->Find(AAX_eProperty_PlugInID_Native, &value))
            m_pluginID = static_cast<AAX_CTypeID>(value);
    }
    // The low 16 bits of a stem format are its channel count, which sizes the pointer arrays
    // below. More than 8 channels on either side is refused.
    m_inputChannels = static_cast<int>(static_cast<uint32_t>(input) & 0xFFFF);
    m_outputChannels = static_cast<int>(static_cast<uint32_t>(output) & 0xFFFF);
    if (static_cast<uint32_t>(input) == AAX_eStemFormat_None || static_cast<uint32_t>(output) == AAX_eStemFormat_None ||
        m_inputChannels > 8 || m_outputChannels > 8)
    {
        error = "the component declares no usable stem format";
        return false;
    }
    // Both procedures are looked up before anything is built, so an effect that cannot run is
    // refused without having been created.
    auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(
        m_description.GetProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
    if (!create || !m_component.GetProcessProc())
    {
        error = "the effect has no create or process procedure";
        return false;
    }

    CHostInstanceServices::SSetup services;
    services.sampleRate = setup.sampleRate;
    services.input = static_cast<AAX_EStemFormat>(input);
    services.output = static_cast<AAX_EStemFormat>(output);
    services.offerAutomation = setup.offerAutomation;
    services.maxBufferLength = setup.maxBlock;
    m_services = std::make_unique<CHostInstanceServices>(services);

    // The context is the table the process procedure reads, one slot per field index; a slot that
    // no declared field fills stays null. The slots take the addresses of m_inputPointers,
    // m_outputPointers and m_length, so after this point only the contents of these may change.
    // Resizing either vector would leave its slot pointing at freed memory.
    m_context.assign(m_component.GetFieldCount(), nullptr);
    m_inputPointers.assign(m_inputChannels, nullptr);
    m_outputPointers.assign(m_outputChannels, nullptr);
    for (const CHostComponentDescriptor::SField& field : m_component.GetFields())
    {
        void*& slot = m_context[field.index];
        switch (field.kind)
        {
            case CHostComponentDescriptor::ePrivateData:
                // The block exists once the field is declared, so its address is asked for second.
                m_services->GetController().DeclarePrivateField(field.index, static_cast<uint32_t>(field.size));
                slot = m_services->GetController().GetFieldBlock(field.index);
                break;
            case CHostComponentDescriptor::eAudioIn:
                slot = m_inputPointers.data();
                break;
            case CHostComponentDescriptor::eAudioOut:
                slot = m_outputPointers.data();
                break;
            case CHostComponentDescriptor::eBufferLength:
                slot = &m_length;
                break;
            case CHostComponentDescriptor::eMIDINode:
                // The slot is a void pointer and loses the type, so the node is first converted to
                // the interface the procedure will read it as.
                slot = field.nodeType == AAX_eMIDINodeType_LocalInput ? static_cast<AAX_IMIDINode*>(&m_midiIn)
                                                                      : static_cast<AAX_IMIDINode*>(&m_midiOut);
                break;
        }
    }

    m_effect = create();
    if (!m_effect)
    {
        error = "the create procedure gave no effect";
        return false;
    }
    // Private blocks are handed to the effect for their first contents before Initialize and
    // before any buffer can reach them.
    for (const CHostComponentDescriptor::SField& field : m_component.GetFields())
        if (field.kind == CHostComponentDescriptor::ePrivateData)
            m_effect->ResetFieldData(field.index, m_context[field.index], static_cast<uint32_t>(field.size));
    if (CHostAutomation* automation = m_services->GetAutomation())
        automation->SetEffect(m_effect);
    const AAX_Result initialized = m_effect->Initialize(m_services.get());
    if (initialized != AAX_SUCCESS)
    {
        error = "Initialize failed (" + std::to_string(initialized) + ")";
        // The thread has not started yet, so Destroy goes straight to uninitialising and releasing
        // the effect.
        Destroy();
        return false;
    }
    // One idle pass before the thread starts delivers the first coefficients, so that the first
    // buffer does not run without them.
    Idle();
    // Destroy leaves m_quit set; without this reset the thread of an instance created again would
    // return at once.
    m_quit = false;
    m_audioThread = std::thread(&CHostInstance::AudioThread, this);
    return true;
}

// Gives the number of references to the services still held after the effect's release. The result
// is 0 as well when there is no effect or when the procedure hung, so 0 alone does not show that
// an effect was released. A second call finds m_effect null and does nothing more.
uint32_t CHostInstance::Destroy()
{
    if (m_hung)
    {
        // The procedure still runs on the audio thread: neither it nor the effect can go.
        if (m_audioThread.joinable())
            m_audioThread.detach();
        // The pointer is dropped without a Release, because the procedure may still be using the
        // effect's data.
        m_effect = nullptr;
        return 0;
    }
    if (m_audioThread.joinable())
    {
        {
            // The flag changes under the lock so that the thread cannot test it, miss the change
            // and then sleep through the notification.
            std::lock_guard<std::mutex> lock(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_audioThread.join();
    }
    if (!m_effect)
        return 0;
    // The thread is joined by now, so no procedure runs while the effect shuts down. The
    // automation lets go of the effect before Release, which may delete it.
    m_effect->Uninitialize();
    if (CHostAutomation* automation = m_services->GetAutomation())
        automation->SetEffect(nullptr);
    m_effect->Release();
    m_effect = nullptr;
    return m_services->GetOutstandingReferences();
}

// Lists parameters in the effect's index order. One whose ID cannot be read is left out, so a
// position in the result may differ from the effect's own index.
std::vector<CHostInstance::SParameter> CHostInstance::GetParameters()
{
    std::vector<SParameter> parameters;
    int32_t count = 0;
    m_effect->GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        CHostString id, name;
        if (m_effect->GetParameterIDFromIndex(i, &id) != AAX_SUCCESS)
            continue;
        m_effect->GetParameterName(id.Get(), &name);
        parameters.push_back({id.Text(), name.Text()});
    }
    return parameters;
}

// The first parameter whose ID or name matches exactly wins, so of two with the same name the
// later one is reachable by its ID alone. An empty result means no match.
std::string CHostInstance::FindParameter(const std::string& nameOrID)
{
    for (const SParameter& parameter : GetParameters())
        if (parameter.id == nameOrID || parameter.name == nameOrID)
            return parameter.id;
    return "";
}

namespace {

// Whether text is one decimal number and nothing else (spaces around it allowed): the
// plug-in reads a number from the start of a text and ignores the rest, so "6,5" would set 6
// and "0x10" 0.
bool IsWholeNumber(const std::string& text)
{
    // The index i moves forward through sign, digits, fraction and exponent, and the text passes
    // when it ends up at the end. "-3", ".5", "5." and "1e-3" pass; ".", "1e" and "6 dB" do not.
    size_t i = 0;
    const size_t n = text.size();
    auto digits = [&] {
        const size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool mantissa = digits();
    if (i < n && text[i] == '.')
    {
        ++i;
        // The digits call has to stand first: with mantissa in front, "1.5" would skip it, leave i
        // at the 5 and be refused.
        mantissa = digits() || mantissa;
    }
    if (!mantissa)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    return i == n;
}

} // namespace

// Tries the text as a number, then as the text of a step, and sets the parameter to the normalized
// value found. On failure the parameter is untouched and the error names the range.
bool CHostInstance::SetParameterFromText(const std::string& nameOrID, const std::string& text, std::string& error)
{
    const std::string id = FindParameter(nameOrID);
    if (id.empty())
    {
        error = "unknown parameter '" + nameOrID + "'";
        return false;
    }
    double normalized = 0.0;
    bool found = IsWholeNumber(text) &&
                 m_effect->GetParameterValueFromString(id.c_str(), &normalized, CHostString(text)) == AAX_SUCCESS;
    // A discrete parameter also takes the text of one of its steps ("On").
    int32_t steps = 0;
    // Two steps at least keep the division by steps - 1 valid, and the upper bound limits the
    // search. With 5 steps the candidates are 0, 0.25, 0.5, 0.75 and 1; the effect's text for each
    // must equal the given text exactly, case included.
    if (!found && m_effect->GetParameterNumberOfSteps(id.c_str(), &steps) == AAX_SUCCESS && steps >= 2 && steps <= 128)
        for (int32_t step = 0; step < steps && !found; ++step)
        {
            const double candidate = static_cast<double>(step) / (steps - 1);
            CHostString stepText;
            if (m_effect->GetParameterStringFromValue(id.c_str(), candidate, &stepText, 64) == AAX_SUCCESS &&
                stepText.Text() == text)
            {
                normalized = candidate;
                found = true;
            }
        }
    if (!found)
    {
        // The range is shown in the effect's own words, by asking for the texts of the normalized
        // ends 0 and 1.
        CHostString minimum, maximum;
        m_effect->GetParameterStringFromValue(id.c_str(), 0.0, &minimum, 64);
        m_effect->GetParameterStringFromValue(id.c_str(), 1.0, &maximum, 64);
        error = "parameter '" + nameOrID + "' does not take the value '" + text + "' (range " + minimum.Text() +
                " to " + maximum.Text() + ")";
        return false;
    }
    m_effect->SetParameterNormalizedValue(id.c_str(), normalized);
    Idle();
    return true;
}

std::string CHostInstance::GetValueText(const std::string& id)
{
    CHostString text;
    if (m_effect->GetParameterValueString(id.c_str(), &text, 64) != AAX_SUCCESS)
        return "";
    return text.Text();
}

// One pass of the main thread's work, and the order matters: answered automation requests can
// change values, GenerateCoefficients turns values into packets, and delivery puts the packets
// into the private fields. Delivering earlier would hold a change back until the next pass. Does
// nothing without an effect.
void CHostInstance::Idle()
{
    if (!m_effect)
        return;
    if (CHostAutomation* automation = m_services->GetAutomation())
        automation->AnswerRequests();
    m_effect->GenerateCoefficients();
    m_services->GetController().DeliverPostedPackets();
    // The idle-time wake-up a host gives its plug-ins on the main thread.
    m_effect->TimerWakeup();
}

// ProcessBuffer with an idle pass on both sides: the first brings pending parameter changes into
// this buffer. A length of 0 is allowed; one above the maximum given to Create is refused before
// any idle work.
bool CHostInstance::Process(const std::vector<const float*>& inputs, const std::vector<float*>& outputs, int n,
                            const std::vector<AAX_CMidiPacket>& midiIn)
{
    if (!m_effect || m_hung || n < 0 || n > m_maxBlock)
        return false;
    Idle();
    if (!ProcessBuffer(inputs, outputs, n, midiIn))
        return false;
    // Requests the audio thread made (automated outputs) are answered here.
    Idle();
    return true;
}

// Hands one buffer to the audio thread and blocks until it is done, with no idle work. False means
// that the arguments were refused or the time limit passed; after a timeout every later call is
// refused too.
bool CHostInstance::ProcessBuffer(const std::vector<const float*>& inputs, const std::vector<float*>& outputs, int n,
                                  const std::vector<AAX_CMidiPacket>& midiIn)
{
    if (!m_effect || m_hung || n < 0 || n > m_maxBlock)
        return false;
    // A channel the caller gave no buffer for gets a null pointer: with 2 input channels and 1
    // buffer, the second is null. These writes need no lock, as the audio thread sleeps until
    // m_work is set.
    for (int c = 0; c < m_inputChannels; ++c)
        m_inputPointers[c] = c < static_cast<int>(inputs.size()) ? const_cast<float*>(inputs[c]) : nullptr;
    for (int c = 0; c < m_outputChannels; ++c)
        m_outputPointers[c] = c < static_cast<int>(outputs.size()) ? outputs[c] : nullptr;
    m_length = n;
    m_midiIn.SetPackets(midiIn);
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_work = true;
        // Both directions share m_wake, so each side waits with a condition of its own and a
        // wake-up meant for the other is harmless. Waiting releases m_lock, which lets the audio
        // thread pick up the work.
        m_wake.notify_all();
        const auto done = [this] { return !m_work; };
        // A limit of zero means waiting for as long as the procedure takes.
        if (m_processLimit.count() == 0)
            m_wake.wait(lock, done);
        else if (!m_wake.wait_for(lock, m_processLimit, done))
        {
            // The audio thread still reads the buffers and the MIDI input: leave them be.
            m_hung = true;
            return false;
        }
    }
    m_midiIn.SetPackets({});
    return true;
}

// Sleeps until there is work or a request to quit, and runs the procedure once for each buffer
// handed over. Quitting is tested first, so work still pending at that moment is not started.
void CHostInstance::AudioThread()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_work || m_quit; });
        if (m_quit)
            return;
        // The lock is released while the procedure runs. A timed wait must take m_lock again
        // before it can return, so holding it here would keep ProcessBuffer from ever reporting a
        // timeout.
        lock.unlock();
        void* context = m_context.data();
        if (m_before)
            m_before(m_hookUser);
        // The procedure takes a range of context pointers, from the first to one past the last;
        // here the range holds this single instance.
        m_component.GetProcessProc()(&context, &context + 1);
        if (m_after)
            m_after(m_hookUser);
        lock.lock();
        m_work = false;
        m_wake.notify_all();
    }
}

std::vector<AAX_CMidiPacket> CHostInstance::TakeMIDIOutput() { return m_midiOut.TakePosted(); }

void CHostInstance::SetProcessLimit(std::chrono::milliseconds limit) { m_processLimit = limit; }

// The hooks run on the audio thread just before and after the procedure. Set them between buffers,
// since the thread reads them after releasing m_lock. A null hook is skipped.
void CHostInstance::SetProcessHooks(TProcessHook before, TProcessHook after, void* user)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_before = before;
    m_after = after;
    m_hookUser = user;
}

// Reads the effect's chunks in index order into records with a filled-in header. When one fails,
// those read before it remain in chunks, so the contents count only when the result is true.
bool CHostInstance::SaveChunks(std::vector<SChunk>& chunks, std::string& error)
{
    chunks.clear();
    int32_t count = 0;
    m_effect->GetNumberOfChunks(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CTypeID id = 0;
        uint32_t size = 0;
        AAX_Result result = m_effect->GetChunkIDFromIndex(i, &id);
        if (result == AAX_SUCCESS)
            result = m_effect->GetChunkSize(id, &size);
        // The bound keeps header and data together within a signed 32-bit size.
        if (result != AAX_SUCCESS || size > 0x7FFFFFFF - AAX_kPlugInChunkHeaderSize)
        {
            error = "chunk " + std::to_string(i) + " has no size (" + std::to_string(result) + ")";
            return false;
        }
        SChunk chunk{id, std::vector<unsigned char>(AAX_kPlugInChunkHeaderSize + size, 0)};
        AAX_SPlugInChunk* record = reinterpret_cast<AAX_SPlugInChunk*>(chunk.bytes.data());
        record->fSize = static_cast<int32_t>(size);
        record->fManufacturerID = m_manufacturerID;
        record->fProductID = m_productID;
        record->fPlugInID = m_pluginID;
        record->fChunkID = id;
        result = m_effect->GetChunk(id, record);
        // The effect may write less than it announced but not more. If it announced 100 bytes and
        // sets fSize to 60, the record is cut to the header plus 60, which keeps the size field
        // and the byte count equal as CheckedRecord demands.
        if (result != AAX_SUCCESS || record->fSize < 0 || static_cast<uint32_t>(record->fSize) > size)
        {
            error = "chunk " + std::to_string(i) + " could not be read (" + std::to_string(result) + ")";
            return false;
        }
        chunk.bytes.resize(AAX_kPlugInChunkHeaderSize + record->fSize);
        chunks.push_back(std::move(chunk));
    }
    return true;
}

namespace {

/// A copy of the chunk with room for its data, or false with the fault in error when it is
/// malformed: shorter than its header, a negative size, fewer or more bytes than the size field says.
bool CheckedRecord(const CHostInstance::SChunk& chunk, std::vector<unsigned char>& copy, std::string& error)
{
    // This test has to come first: the subtraction below is unsigned and would wrap round to a
    // huge count for a shorter record.
    if (chunk.bytes.size() < AAX_kPlugInChunkHeaderSize)
    {
        error = "shorter than the " + std::to_string(AAX_kPlugInChunkHeaderSize) + "-byte header";
        return false;
    }
    int32_t size = 0;
    std::memcpy(&size, chunk.bytes.data(), sizeof size);
    const size_t data = chunk.bytes.size() - AAX_kPlugInChunkHeaderSize;
    // The negative case is ruled out before the conversion to unsigned, where -1 would become
    // 4294967295.
    if (size < 0 || data < static_cast<uint32_t>(size))
    {
        error = "its size field says " + std::to_string(size) + " bytes and it holds " + std::to_string(data);
        return false;
    }
    if (data > static_cast<uint32_t>(size))
    {
        error = "longer than its size field: " + std::to_string(data) + " bytes where it says " + std::to_string(size);
        return false;
    }
    copy = chunk.bytes;
    copy.push_back(0); // the record's one-byte data array even for an empty chunk
    return true;
}

// The name starts with a space so that it can follow the number directly; a result not listed adds
// nothing.
const char* ResultName(AAX_Result result)
{
    switch (result)
    {
        case AAX_ERROR_INVALID_PARAMETER_ID:
            return " AAX_ERROR_INVALID_PARAMETER_ID";
        case AAX_ERROR_INVALID_STRING_CONVERSION:
            return " AAX_ERROR_INVALID_STRING_CONVERSION";
        case AAX_ERROR_NULL_OBJECT:
            return " AAX_ERROR_NULL_OBJECT";
        case AAX_ERROR_INVALID_CHUNK_INDEX:
            return " AAX_ERROR_INVALID_CHUNK_INDEX";
        case AAX_ERROR_INVALID_CHUNK_ID:
            return " AAX_ERROR_INVALID_CHUNK_ID";
        case AAX_ERROR_INCORRECT_CHUNK_SIZE:
            return " AAX_ERROR_INCORRECT_CHUNK_SIZE";
        case AAX_ERROR_UNIMPLEMENTED:
            return " AAX_ERROR_UNIMPLEMENTED";
        default:
            return "";
    }
}

// "'mrvk' (0x6D72766B)".
std::string TypeIDName(AAX_CTypeID id) { return "'" + FourCC(id) + "' (" + Hex(id) + ")"; }

// Counts from 1 for the reader: index 0 of 2 chunks reads "1 of 2".
std::string ChunkName(const std::vector<CHostInstance::SChunk>& chunks, size_t i)
{
    return "chunk '" + FourCC(chunks[i].id) + "' (" + std::to_string(i + 1) + " of " + std::to_string(chunks.size()) +
           ")";
}

} // namespace

// Aims at all or nothing: the checks run over the whole list first, and a refusal part-way puts
// the earlier state back where it can. The error text says which state the effect was left in. An
// empty list succeeds.
bool CHostInstance::LoadChunks(const std::vector<SChunk>& chunks, std::string& error)
{
    if (!m_effect)
    {
        error = "the instance does not exist";
        return false;
    }
    // Every record is checked before the effect sees any of them.
    std::vector<std::vector<unsigned char>> copies(chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        std::string fault;
        if (!CheckedRecord(chunks[i], copies[i], fault))
        {
            error = "the stored " + ChunkName(chunks, i) + " is malformed: " + fault + "; nothing was loaded";
            return false;
        }
        // A chunk of another plug-in would be read as this one's: its values in other places.
        const AAX_SPlugInChunk* record = reinterpret_cast<const AAX_SPlugInChunk*>(copies[i].data());
        // Manufacturer and product decide; the plug-in ID in the header is not compared.
        if (record->fManufacturerID != m_manufacturerID || record->fProductID != m_productID)
        {
            error = "the stored " + ChunkName(chunks, i) + " is of manufacturer " + TypeIDName(record->fManufacturerID) +
                    ", product " + TypeIDName(record->fProductID) + ", not of this effect's manufacturer " +
                    TypeIDName(m_manufacturerID) + ", product " + TypeIDName(m_productID) + "; nothing was loaded";
            return false;
        }
    }
    // What the effect has now, given back when it refuses a chunk after taking others.
    std::vector<SChunk> before;
    std::string saveError;
    // With fewer than two chunks no copy of the state is taken, because a refusal of the first
    // chunk has no earlier one to undo.
    const bool saved = chunks.size() < 2 || SaveChunks(before, saveError);
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        const AAX_Result result =
            m_effect->SetChunk(chunks[i].id, reinterpret_cast<AAX_SPlugInChunk*>(copies[i].data()));
        if (result == AAX_SUCCESS)
            continue;
        error = "the effect refused " + ChunkName(chunks, i) + " with " + std::to_string(result) + ResultName(result);
        if (i == 0)
            error += "; nothing was loaded";
        else if (!saved)
            error += "; the chunks before it stay loaded (the state before could not be saved: " + saveError + ")";
        else
        {
            bool restored = true;
            for (const SChunk& chunk : before)
            {
                std::vector<unsigned char> copy;
                std::string fault;
                // The old result stands last in the condition so that each saved chunk is still
                // given back after one has failed; in front, it would stop the remaining ones.
                restored = CheckedRecord(chunk, copy, fault) &&
                           m_effect->SetChunk(chunk.id, reinterpret_cast<AAX_SPlugInChunk*>(copy.data())) ==
                               AAX_SUCCESS &&
                           restored;
            }
            error += restored ? "; nothing was loaded" : "; the state before could not be given back whole";
        }
        // The refused load needs an idle pass as well, since chunks taken or given back may have
        // changed values the procedure has to see.
        Idle();
        return false;
    }
    Idle();
    return true;
}

// The return value says whether the comparison could be made, and equal holds its outcome. A
// malformed chunk gives false for both. The effect works on a copy, so the caller's bytes stay as
// they are.
bool CHostInstance::CompareChunk(const SChunk& chunk, bool* equal)
{
    std::vector<unsigned char> copy;
    std::string fault;
    *equal = false;
    if (!CheckedRecord(chunk, copy, fault))
        return false;
    return m_effect->CompareActiveChunk(reinterpret_cast<AAX_SPlugInChunk*>(copy.data()), equal) == AAX_SUCCESS;
}

std::string FourCC(uint32_t id)
{
    std::string fourCC;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((id >> shift) & 0xFF);
        fourCC += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return fourCC;
}

std::string Hex(uint32_t value)
{
    // "0x", eight digits and the end mark take 11 characters, so any 32-bit value fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

} // namespace Orvex::Host
