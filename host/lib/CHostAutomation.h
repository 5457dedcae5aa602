#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/aax/AAX_IACFAutomationDelegate.h"
#include "host/lib/CHostReferenceCount.h"

class AAX_IEffectParameters;

namespace Orvex::Host {

/// The host's automation of one instance: parameter registration, touch and release, set-value
/// requests and current values. It records every call in order. Set-value requests are queued
/// (a newer request for the same ID replaces the pending one, as automation keeps only the
/// latest value) and answered on the host's main thread by calling the effect's
/// UpdateParameterNormalizedValue, as a real host does.
///
/// Calls for IDs that were never registered fail with AAX_ERROR_INVALID_PARAMETER_ID.
/// [any-thread] for the plug-in's calls (one lock; the real-time thread may call); AnswerRequests
/// is [main-thread] only. The plug-in's calls are host work to the real-time probe: their lock
/// and recording are not counted against the plug-in.
class CHostAutomation : public AAX_IACFAutomationDelegate
{
public:
    enum EKind
    {
        eRegister,
        eUnregister,
        eTouch,
        eRequest,
        eRelease,
        eCurrent,
    };
    struct SEvent
    {
        EKind kind;
        std::string id;
        /// The normalised value of requests and current values, else 0.
        double value;
    };

    /// The constructing thread is the host's main thread.
    CHostAutomation();

    /// The effect that answers go to (borrowed, may be null: requests then wait).
    void SetEffect(AAX_IEffectParameters* effect);
    /// [main-thread] Answers every pending request in the order they came, including those that
    /// answers cause; returns how many were answered.
    int AnswerRequests();

    std::vector<SEvent> GetEvents() const;
    void ClearEvents();
    /// The last current value the plug-in posted for id.
    bool GetCurrentValue(const char* id, double* value) const;
    bool IsRegistered(const char* id) const;
    int GetPendingRequestCount() const;
    uint32_t GetReferenceCount() const { return m_references.GetCount(); }

    // The host interface.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    AAX_Result RegisterParameter(AAX_CParamID id) override;
    AAX_Result UnregisterParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) const override;
    AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) const override;
    AAX_Result PostTouchRequest(AAX_CParamID id) override;
    AAX_Result PostReleaseRequest(AAX_CParamID id) override;
    AAX_Result GetTouchState(AAX_CParamID id, bool* touched) override;

private:
    /// Records the call; false when id is not registered (or null).
    bool Record(EKind kind, AAX_CParamID id, double value) const;

    struct SRequest
    {
        std::string id;
        double value;
    };

    const std::thread::id m_mainThread;
    mutable std::mutex m_lock;
    mutable std::vector<SEvent> m_events;
    mutable std::vector<SRequest> m_pending;
    mutable std::map<std::string, double> m_current;
    std::set<std::string> m_registered;
    std::set<std::string> m_touched;
    AAX_IEffectParameters* m_effect;
    CHostReferenceCount m_references;
};

} // namespace Orvex::Host
