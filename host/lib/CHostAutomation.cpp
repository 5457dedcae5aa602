/*
 * Plays the host's side of AAX automation: calls from the effect are logged as events and kept as
 * state, while value requests wait in a queue. AnswerRequests later takes them from the queue and
 * hands them to the effect, whose answer arrives through PostCurrentValue. A parameter must be
 * registered before its other posts are accepted. One mutex guards the effect pointer, the queue,
 * the log and the parameter state.
 */
#include "host/lib/CHostAutomation.h"

#include <cassert>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_UIDs.h"
#include "host/probe/CRealTimeProbe.h"

namespace Orvex::Host {

// The constructing thread is taken as the main thread, so AnswerRequests must be called on that
// same thread.
CHostAutomation::CHostAutomation() : m_mainThread(std::this_thread::get_id()), m_effect(nullptr) {}

// With null, requests stay queued until an effect is set again.
void CHostAutomation::SetEffect(AAX_IEffectParameters* effect)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_effect = effect;
}

int CHostAutomation::AnswerRequests()
{
    assert(std::this_thread::get_id() == m_mainThread && "the host answers on its main thread");
    int answered = 0;
    // Takes one request per pass and looks at the queue afresh each time, so requests the effect
    // posts during an update are answered in the same call.
    for (;;)
    {
        SRequest request;
        AAX_IEffectParameters* effect = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_pending.empty() || !m_effect)
                return answered;
            request = m_pending.front();
            // Removed before delivery, so a new post for the same id makes its own entry instead
            // of changing the one under way.
            m_pending.erase(m_pending.begin());
            // Copied under the lock, but used after it is dropped: the effect must stay alive
            // until the update returns.
            effect = m_effect;
        }
        // Without the lock: the answer comes back as a current value.
        effect->UpdateParameterNormalizedValue(request.id.c_str(), request.value, AAX_eUpdateSource_Parameter);
        ++answered;
    }
}

std::vector<CHostAutomation::SEvent> CHostAutomation::GetEvents() const
{
    // The result is a copy made under the lock, so the caller can read it while new events arrive.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events;
}

void CHostAutomation::ClearEvents()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.clear();
}

bool CHostAutomation::GetCurrentValue(const char* id, double* value) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A null id is replaced because a text key cannot be built from null. The output is written
    // only when a value is found.
    const auto found = m_current.find(id ? id : "");
    if (found == m_current.end())
        return false;
    *value = found->second;
    return true;
}

bool CHostAutomation::IsRegistered(const char* id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return id && m_registered.count(id) > 0;
}

int CHostAutomation::GetPendingRequestCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_pending.size());
}

ACFRESULT CHostAutomation::QueryInterface(const acfIID& iid, void** out)
{
    if (!out)
        return ACF_E_NOINTERFACE;
    *out = nullptr;
    if (iid != IID_IAAXAutomationDelegateV1)
        return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IACFAutomationDelegate*>(this);
    // The caller receives a reference of its own and must give it back with Release.
    AddRef();
    return ACF_OK;
}

uint32_t CHostAutomation::AddRef() { return m_references.AddRef(); }

uint32_t CHostAutomation::Release() { return m_references.Release(); }

// The caller must already hold m_lock; taking it here again would deadlock. Registration is exempt
// from the lookup because its id is not known yet. A refused call leaves no event.
bool CHostAutomation::Record(EKind kind, AAX_CParamID id, double value) const
{
    if (!id || (kind != eRegister && m_registered.count(id) == 0))
        return false;
    m_events.push_back(SEvent{kind, id, value});
    return true;
}

AAX_Result CHostAutomation::RegisterParameter(AAX_CParamID id)
{
    // Constructed before the lock, so its scope also covers the wait for the lock.
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eRegister, id, 0.0))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Registering twice logs two events, yet a single UnregisterParameter removes the id.
    m_registered.insert(id);
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::UnregisterParameter(AAX_CParamID id)
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eUnregister, id, 0.0))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    m_registered.erase(id);
    // Dropping the touch lets a later registration start untouched. The last current value stays
    // readable.
    m_touched.erase(id);
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::PostSetValueRequest(AAX_CParamID id, double normalized) const
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eRequest, id, normalized))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Keeps at most one waiting request per id, at its first place in the queue. Posting gain 0.2,
    // pan 0.5, gain 0.7 leaves gain 0.7 then pan 0.5, while the log holds all three.
    for (SRequest& pending : m_pending)
    {
        if (pending.id == id)
        {
            pending.value = normalized;
            return AAX_SUCCESS;
        }
    }
    m_pending.push_back(SRequest{id, normalized});
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::PostCurrentValue(AAX_CParamID id, double normalized) const
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eCurrent, id, normalized))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    m_current[id] = normalized;
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::PostTouchRequest(AAX_CParamID id)
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eTouch, id, 0.0))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    m_touched.insert(id);
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::PostReleaseRequest(AAX_CParamID id)
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!Record(eRelease, id, 0.0))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Touches are not counted, so one release ends any number of them.
    m_touched.erase(id);
    return AAX_SUCCESS;
}

AAX_Result CHostAutomation::GetTouchState(AAX_CParamID id, bool* touched)
{
    const CRealTimeProbe::CHostWork hostWork;
    std::lock_guard<std::mutex> lock(m_lock);
    // Checks by itself instead of calling Record, because a query must not appear in the log. On
    // failure the output is left unwritten.
    if (!id || !touched || m_registered.count(id) == 0)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *touched = m_touched.count(id) > 0;
    return AAX_SUCCESS;
}

} // namespace Orvex::Host
