/*
 * Answers the host's questions about a plug-in's parameters, carries value changes towards the
 * algorithm and stores the values in a single chunk. Initialize comes first: it creates the
 * controller and the automation delegate and connects the parameter manager and packet dispatcher
 * to them, and Uninitialize takes this down. A set or touch goes to the parameter object alone,
 * while an update also marks the parameter dirty for the dispatcher, which GenerateCoefficients
 * then runs. Saving, restoring and comparing share one chunk parser, refill it each time and skip
 * the filtered IDs.
 */
#include "aaxplugin/AAXExtEffectParameters.h"

#include <cfloat>
#include <cstring>
#include <vector>

#include "aaxplugin/AAXExtAutomationDelegate.h"
#include "aaxplugin/AAXExtString.h"
#include "platform/aax/AAX_CMidiPacket.h"
#include "platform/aax/AAX_IParameter.h"
#include "platform/aax/AAX_LiveObjects.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "platform/aax/AAX_VController.h"

namespace OrvexExt::AAXPlugin {

namespace {

// A stored double as a float: beyond the float range it is the largest float of its sign, where
// narrowing it as it is would be undefined; the parameter's taper clamps it further.
float NarrowToFloat(double value)
{
    // 1e39 becomes FLT_MAX, about 3.4e38, and so does infinity. A NaN fails both tests and is cast
    // as it is.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

// Runs action on the parameter under id: AAX_SUCCESS, or AAX_ERROR_INVALID_PARAMETER_ID with
// nothing done when there is none.
template <class Manager, class Action>
AAX_Result WithParameter(Manager& manager, AAX_CParamID id, Action action)
{
    // With an unknown ID, the output variables captured by action keep what the caller had in
    // them.
    AAX_IParameter* parameter = manager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    action(parameter);
    return AAX_SUCCESS;
}

} // namespace

// The reference count starts at 1 for the creator, whose Release destroys the object unless AddRef
// was called in between. A chunk size of 0 means that GetChunkSize has not succeeded yet, and
// GetChunk refuses to work in that state.
AAXExtEffectParameters::AAXExtEffectParameters()
    : m_references(1), m_controller(nullptr), m_automationDelegate(nullptr), m_numberOfChanges(0), m_chunkSize(0)
{
    ++AAX_LiveObjects();
}

AAXExtEffectParameters::~AAXExtEffectParameters()
{
    // Both pointers are null if Uninitialize has run or Initialize never did, and deleting null
    // does nothing.
    delete m_controller;
    delete m_automationDelegate;
    --AAX_LiveObjects();
}

ACFRESULT AAXExtEffectParameters::QueryInterface(const acfIID&, void** out)
{
    // No interface is ever offered, whatever the ID; out is cleared so that the caller does not
    // keep a stale pointer.
    if (out)
        *out = nullptr;
    return ACF_E_NOINTERFACE;
}

uint32_t AAXExtEffectParameters::AddRef() { return ++m_references; }

uint32_t AAXExtEffectParameters::Release()
{
    // The count is copied first because the member no longer exists after delete this.
    const uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

AAX_Result AAXExtEffectParameters::Initialize(IACFUnknown* host)
{
    // The order counts: the manager needs the delegate and the dispatcher needs the controller,
    // and EffectInit runs once all of them are connected, so that whatever it sets up can rely on
    // them.
    m_controller = new AAX_VController(host);
    m_automationDelegate = new AAXExtAutomationDelegate(host);
    m_parameterManager.Initialize(m_automationDelegate);
    m_packetDispatcher.Initialize(m_controller, this);
    EffectInit();
    // Puts the master bypass into the filter, so its state is neither saved nor restored and
    // cannot make a chunk compare as different.
    AAXExtString bypassID;
    GetMasterBypassParameter(&bypassID);
    m_filteredParameterIDs.insert(bypassID.Get());
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::Uninitialize()
{
    // The manager was given a bare pointer to the automation delegate, so the parameters go while
    // the delegate still exists. Clearing the pointers afterwards keeps the destructor from
    // deleting twice and makes DoMIDITransfers return early.
    m_parameterManager.RemoveAllParameters();
    delete m_controller;
    m_controller = nullptr;
    delete m_automationDelegate;
    m_automationDelegate = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::NotificationReceived(AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }

AAX_Result AAXExtEffectParameters::GetNumberOfParameters(int32_t* count)
{
    *count = m_parameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetMasterBypassParameter(AAX_IString* id)
{
    id->Set(kMasterBypassID);
    return AAX_SUCCESS;
}

// An unknown ID gives false along with the error, so the output is defined either way.
AAX_Result AAXExtEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable)
{
    *automatable = false;
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *automatable = parameter->Automatable();
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps)
{
    return WithParameter(m_parameterManager, id, [&](AAX_IParameter* parameter) {
        *steps = static_cast<int32_t>(parameter->GetNumberOfSteps());
    });
}

// An unknown ID is not an error here: the name becomes empty and the result is still AAX_SUCCESS.
AAX_Result AAXExtEffectParameters::GetParameterName(AAX_CParamID id, AAX_IString* name)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    *name = parameter ? parameter->Name().Get() : "";
    return AAX_SUCCESS;
}

// The shortened name may list several alternatives separated by newlines; the longest that fits
// into length is chosen. With Frequency, Freq and Frq and a length of 5, the answer is Freq. If
// none fits, the whole text is returned, newlines included. As in GetParameterName, an unknown ID
// gives an empty name and success.
AAX_Result AAXExtEffectParameters::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    if (!parameter)
    {
        *name = "";
        return AAX_SUCCESS;
    }
    const std::string text = parameter->ShortenedName(length).Get();
    // Only the first 255 characters are split, so an alternative that crosses this point takes
    // part cut short.
    const std::string copy = text.substr(0, 255);
    if (copy.empty())
        return AAX_SUCCESS;
    std::vector<std::string> alternatives;
    size_t start = 0;
    for (;;)
    {
        const size_t end = copy.find('\n', start);
        // The last piece has no newline after it and runs to the end of the text; it is stored
        // before the loop ends.
        alternatives.push_back(copy.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const std::string* best = nullptr;
    size_t bestLength = 0;
    // The strict comparison lets the first of two equally long alternatives win and rules out
    // empty ones. The cast keeps the length test signed: a negative length fits nothing, where an
    // unsigned comparison would let everything through.
    for (const std::string& alternative : alternatives)
        if (alternative.size() > bestLength && static_cast<int64_t>(alternative.size()) <= length)
        {
            best = &alternative;
            bestLength = alternative.size();
        }
    *name = best ? best->c_str() : text.c_str();
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { *value = parameter->GetNormalizedDefaultValue(); });
}

AAX_Result AAXExtEffectParameters::SetParameterDefaultNormalizedValue(AAX_CParamID id, double value)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { parameter->SetNormalizedDefaultValue(value); });
}

AAX_Result AAXExtEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type)
{
    return WithParameter(m_parameterManager, id, [&](AAX_IParameter* parameter) { *type = parameter->GetType(); });
}

AAX_Result AAXExtEffectParameters::GetParameterOrientation(AAX_CParamID id, AAX_EParameterOrientation* orientation)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { *orientation = parameter->GetOrientation(); });
}

AAX_Result AAXExtEffectParameters::GetParameter(AAX_CParamID id, AAX_IParameter** parameter)
{
    *parameter = m_parameterManager.GetParameterByID(id);
    return *parameter ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

// On failure the negative index is still written to the output, next to the error code.
AAX_Result AAXExtEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index)
{
    *index = m_parameterManager.GetParameterIndex(id);
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* id)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameter(index);
    if (!parameter)
    {
        *id = "";
        return AAX_ERROR_INVALID_PARAMETER_ID;
    }
    *id = parameter->Identifier();
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetParameterValueInfo(AAX_CParamID, int32_t, int32_t* value)
{
    *value = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

// Two failures are told apart: no such parameter, and a text that the parameter cannot convert.
AAX_Result AAXExtEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString& text)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetNormalizedValueFromString(text, value) ? AAX_SUCCESS : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAXExtEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                               int32_t maxLength)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetStringFromNormalizedValue(value, maxLength, *text) ? AAX_SUCCESS
                                                                            : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAXExtEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { parameter->GetValueString(maxLength, text); });
}

AAX_Result AAXExtEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { *value = parameter->GetNormalizedValue(); });
}

// Hands the value to the parameter and does no more. Marking it dirty and counting the change
// belong to UpdateParameterNormalizedValue.
AAX_Result AAXExtEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    return WithParameter(m_parameterManager, id,
                         [&](AAX_IParameter* parameter) { parameter->SetNormalizedValue(value); });
}

// A NaN fails both comparisons and comes back unchanged.
static double ClampNormalized(double value) { return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

// Reads the current value, adds delta and limits the sum to 0 to 1: 0.9 plus 0.25 sets 1.0. With
// an unknown ID the read fails and nothing is set.
AAX_Result AAXExtEffectParameters::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    double value = 0.0;
    const AAX_Result result = GetParameterNormalizedValue(id, &value);
    if (result != AAX_SUCCESS)
        return result;
    return SetParameterNormalizedValue(id, ClampNormalized(value + delta));
}

AAX_Result AAXExtEffectParameters::TouchParameter(AAX_CParamID id)
{
    return WithParameter(m_parameterManager, id, [&](AAX_IParameter* parameter) { parameter->Touch(); });
}

// Counterpart of TouchParameter. Release on a parameter ends its touch and has nothing to do with
// the reference count of this object.
AAX_Result AAXExtEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    return WithParameter(m_parameterManager, id, [&](AAX_IParameter* parameter) { parameter->Release(); });
}

AAX_Result AAXExtEffectParameters::UpdateParameterTouch(AAX_CParamID, bool) { return AAX_SUCCESS; }

// Stores the value before marking the parameter dirty, so that a dispatch prompted by the mark
// finds the new value. The change is counted even if SetDirty fails, because the parameter has
// been updated by then; the caller still gets that failure as the result. The update source is
// ignored.
AAX_Result AAXExtEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource)
{
    AAX_IParameter* parameter = m_parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->UpdateNormalizedValue(value);
    const AAX_Result result = m_packetDispatcher.SetDirty(id, true);
    ++m_numberOfChanges;
    return result;
}

// Same arithmetic as SetParameterNormalizedRelative, but the result takes the update path, so it
// is marked dirty and counted. 0.1 minus 0.3 gives 0.0.
AAX_Result AAXExtEffectParameters::UpdateParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    double value = 0.0;
    const AAX_Result result = GetParameterNormalizedValue(id, &value);
    if (result != AAX_SUCCESS)
        return result;
    return UpdateParameterNormalizedValue(id, ClampNormalized(value + delta), AAX_eUpdateSource_Unspecified);
}

AAX_Result AAXExtEffectParameters::GenerateCoefficients() { return m_packetDispatcher.Dispatch(); }

AAX_Result AAXExtEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size)
{
    // size is in bytes. Null data is accepted and leaves nothing to do.
    if (data)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetNumberOfChunks(int32_t* count)
{
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id)
{
    // GetNumberOfChunks reports one chunk, so 0 is the only valid index.
    if (index != 0)
    {
        *id = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *id = kChunkID;
    return AAX_SUCCESS;
}

bool AAXExtEffectParameters::IsFiltered(const char* id) const
{
    // A null id is replaced first, since a std::string cannot be built from a null pointer.
    return m_filteredParameterIDs.count(id ? id : "") != 0;
}

// The first getter that succeeds decides the kind of record. SetChunk and CompareActiveChunk try
// the getters in the same order and must go on doing so, because a lookup finds a record only
// under its exact type. Floats are widened to double records and bools become the integers 1 and
// 0. A parameter that answers none of the four getters is left out.
void AAXExtEffectParameters::BuildChunkData()
{
    // Also returns the version to -1, so GetChunk writes -1 even after a chunk with another
    // version was loaded.
    m_chunkParser.Clear();
    const int32_t count = m_parameterManager.NumParameters();
    for (int32_t i = 0; i < count; ++i)
    {
        const AAX_IParameter* parameter = m_parameterManager.GetParameter(i);
        const char* id = parameter->Identifier();
        if (IsFiltered(id))
            continue;
        float f;
        int32_t n;
        bool b;
        double d;
        if (parameter->GetValueAsFloat(&f))
            m_chunkParser.AddDouble(id, static_cast<double>(f));
        else if (parameter->GetValueAsInt32(&n))
            m_chunkParser.AddInt32(id, n);
        else if (parameter->GetValueAsBool(&b))
            m_chunkParser.AddInt32(id, b ? 1 : 0);
        else if (parameter->GetValueAsDouble(&d))
            m_chunkParser.AddDouble(id, d);
    }
}

AAX_Result AAXExtEffectParameters::GetChunkSize(AAX_CTypeID id, uint32_t* size)
{
    if (id != kChunkID)
    {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    // The size depends on the names and kinds of the parameters, not on their values: a float or
    // double takes 8 value bytes, an integer or bool 4. Values may therefore change before
    // GetChunk without upsetting the size remembered here.
    BuildChunkData();
    m_chunkSize = m_chunkParser.GetChunkDataSize();
    *size = static_cast<uint32_t>(m_chunkSize);
    return AAX_SUCCESS;
}

// Must follow a successful GetChunkSize, whose answer tells the caller how much room to provide
// behind the header.
AAX_Result AAXExtEffectParameters::GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk)
{
    if (id != kChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    // The records are built again, so the chunk holds the values of this moment. If the parameters
    // now need a different size, writing stops here, before the data could overrun the room
    // provided.
    BuildChunkData();
    if (m_chunkParser.GetChunkDataSize() != m_chunkSize || m_chunkSize == 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    chunk->fVersion = m_chunkParser.GetVersion();
    std::memset(chunk->fName, 0, sizeof chunk->fName);
    // Copies at most one byte less than the field holds; the last byte stays zero from the memset
    // and ends the name.
    std::strncpy(chunk->fName, kChunkName, sizeof chunk->fName - 1);
    m_chunkParser.GetChunkData(*chunk);
    return AAX_SUCCESS;
}

// Parses the whole chunk before touching any parameter. A parameter without a record of the
// matching type keeps its current value, and records that match no parameter are ignored.
AAX_Result AAXExtEffectParameters::SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk)
{
    if (id != kChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk || !m_chunkParser.LoadChunk(*chunk))
    {
        // Nothing of a chunk that does not parse is applied.
        m_chunkParser.Clear();
        return AAX_ERROR_NULL_OBJECT;
    }
    const int32_t count = m_parameterManager.NumParameters();
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_IParameter* parameter = m_parameterManager.GetParameter(i);
        const char* pid = parameter->Identifier();
        if (IsFiltered(pid))
            continue;
        float f;
        int32_t n;
        bool b;
        double d;
        // The getters in this chain only reveal the parameter's kind. The current values they
        // deliver are not used, and a setter runs only after a lookup has succeeded.
        if (parameter->GetValueAsFloat(&f))
        {
            if (m_chunkParser.GetDoubleValue(pid, &d))
                parameter->SetValueWithFloat(NarrowToFloat(d));
        }
        else if (parameter->GetValueAsInt32(&n))
        {
            if (m_chunkParser.GetInt32Value(pid, &n))
                parameter->SetValueWithInt32(n);
        }
        else if (parameter->GetValueAsBool(&b))
        {
            // Any nonzero integer counts as true, although BuildChunkData writes only 0 and 1.
            if (m_chunkParser.GetInt32Value(pid, &n))
                parameter->SetValueWithBool(n != 0);
        }
        else if (parameter->GetValueAsDouble(&d))
        {
            if (m_chunkParser.GetDoubleValue(pid, &d))
                parameter->SetValueWithDouble(d);
        }
    }
    return AAX_SUCCESS;
}

// Equal means that every unfiltered parameter of a known kind has a record of the right type with
// the same value. The first mismatch or missing record ends the check with false, and extra
// records in the chunk do not matter. A difference is an answer, not an error, so the result is
// still AAX_SUCCESS.
AAX_Result AAXExtEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal)
{
    if (!chunk)
    {
        *equal = false;
        return AAX_ERROR_NULL_OBJECT;
    }
    // A chunk with another ID holds nothing this class could compare, so it is reported as equal.
    if (chunk->fChunkID != kChunkID)
    {
        *equal = true;
        return AAX_SUCCESS;
    }
    *equal = false;
    // A chunk that does not parse counts as different. Loading replaces the parser's records,
    // which does not affect a later save because BuildChunkData starts by clearing them.
    if (!m_chunkParser.LoadChunk(*chunk))
        return AAX_SUCCESS;
    const int32_t count = m_parameterManager.NumParameters();
    for (int32_t i = 0; i < count; ++i)
    {
        const AAX_IParameter* parameter = m_parameterManager.GetParameter(i);
        const char* pid = parameter->Identifier();
        if (IsFiltered(pid))
            continue;
        float f;
        int32_t n, stored;
        bool b;
        double d, storedDouble;
        if (parameter->GetValueAsFloat(&f))
        {
            // The stored double is narrowed the same way as in SetChunk, so a float saved by
            // BuildChunkData compares equal to itself.
            if (!m_chunkParser.GetDoubleValue(pid, &storedDouble) || NarrowToFloat(storedDouble) != f)
                return AAX_SUCCESS;
        }
        else if (parameter->GetValueAsInt32(&n))
        {
            if (!m_chunkParser.GetInt32Value(pid, &stored) || stored != n)
                return AAX_SUCCESS;
        }
        else if (parameter->GetValueAsBool(&b))
        {
            if (!m_chunkParser.GetInt32Value(pid, &stored) || (stored != 0) != b)
                return AAX_SUCCESS;
        }
        else if (parameter->GetValueAsDouble(&d))
        {
            // Both sides are narrowed, so doubles that differ only beyond float precision count as
            // equal, such as 0.1 and 0.1000000001.
            if (!m_chunkParser.GetDoubleValue(pid, &storedDouble) || NarrowToFloat(storedDouble) != NarrowToFloat(d))
                return AAX_SUCCESS;
        }
    }
    *equal = true;
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::GetNumberOfChanges(int32_t* changes)
{
    // A negative count is not reported; the caller's variable then keeps its value.
    if (m_numberOfChanges >= 0)
        *changes = m_numberOfChanges;
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAXExtEffectParameters::GetCurveData(AAX_CTypeID, const float*, uint32_t, float*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

// Reports 0 bytes written and leaves the buffer alone, so success here means that there is no
// custom data.
AAX_Result AAXExtEffectParameters::GetCustomData(AAX_CTypeID, uint32_t, void*, uint32_t* written)
{
    *written = 0;
    return AAX_SUCCESS;
}

AAX_Result AAXExtEffectParameters::SetCustomData(AAX_CTypeID, uint32_t, const void*) { return AAX_SUCCESS; }

// Takes packets from the controller one by one and passes each to UpdateMIDINodes. The loop ends
// only when GetNextMIDIPacket returns something other than AAX_SUCCESS, and that code goes to the
// caller. Without a controller, before Initialize or after Uninitialize, there is nothing to fetch
// and the result is AAX_SUCCESS.
AAX_Result AAXExtEffectParameters::DoMIDITransfers()
{
    if (!m_controller)
        return AAX_SUCCESS;
    for (;;)
    {
        // Field and packet are reset on each round, so nothing of the previous packet carries
        // over.
        AAX_CFieldIndex field = 0;
        AAX_CMidiPacket packet{};
        const AAX_Result result = m_controller->GetNextMIDIPacket(&field, &packet);
        if (result != AAX_SUCCESS)
            return result;
        UpdateMIDINodes(field, packet);
    }
}

// Does nothing with the packet, so those fetched by DoMIDITransfers are dropped here.
AAX_Result AAXExtEffectParameters::UpdateMIDINodes(AAX_CFieldIndex, AAX_CMidiPacket&) { return AAX_SUCCESS; }

// Adds no parameters of its own; Initialize calls it at the point where the manager is ready to
// take them.
AAX_Result AAXExtEffectParameters::EffectInit() { return AAX_SUCCESS; }

} // namespace OrvexExt::AAXPlugin
