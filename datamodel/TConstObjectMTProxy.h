#pragma once

#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "datamodel/TMTProxyBase.h"

namespace Orvex::DataModel {

/// How a curve or surface proxy keeps its function: a current clone for the proxy's users
/// and at most one incoming clone, guarded by a lock, waiting for the proxy's thread.
template <class F>
class TObjectMTProxyState
{
public:
    TObjectMTProxyState() = default;
    TObjectMTProxyState(TObjectMTProxyState const&) = delete;
    TObjectMTProxyState& operator=(TObjectMTProxyState const&) = delete;
    ~TObjectMTProxyState()
    {
        delete current;
        Core::CAutoLock held(lock);
        delete incoming;
    }

    /// [source's thread, the proxy's waiting]
    void Connect(F const& function) { current = function.Clone(); }
    /// [source's thread] Replaces the incoming clone with a clone of the source's function;
    /// true when none was waiting (then an update is due).
    bool TakeFromSource(F const& function)
    {
        F* clone = function.Clone();
        F* dropped;
        {
            Core::CAutoLock held(lock);
            dropped = incoming;
            incoming = clone;
        }
        delete dropped;
        return dropped == nullptr;
    }
    /// [proxy's thread] The waiting clone becomes current; true when there was one.
    bool Update()
    {
        F* dropped;
        {
            Core::CAutoLock held(lock);
            if (incoming == nullptr)
                return false;
            dropped = current;
            current = incoming;
            incoming = nullptr;
        }
        delete dropped;
        return true;
    }
    /// [proxy's thread] Valid until the next update or write.
    F const& Get() const { return *current; }
    /// [proxy's thread] Keeps a clone of the function; the source's change notifies later.
    /// The function handed over may be the current clone itself: the replaced clone lives
    /// until FinishWrite, after the source has taken the function.
    bool Write(F const& function)
    {
        retired = current;
        current = function.Clone();
        return false;
    }
    void FinishWrite()
    {
        delete retired;
        retired = nullptr;
    }

private:
    System::CCriticalSection lock;
    F* current = nullptr;  // proxy's thread only
    F* incoming = nullptr; // guarded by lock
    F* retired = nullptr;  // proxy's thread only, during a write
};

/// The read-only cross-thread proxy of a curve (F = Math::IFunction) or a surface
/// (Math::IBinaryFunction); see TMTProxyBase for the threads. The proxy reads its own clone;
/// any number of source changes before the proxy's thread runs make one update, which
/// carries a clone of the last function and always notifies.
template <class ConstObject, class Info, class F>
class TConstObjectMTProxy : public TMTProxyBase<F const&, Info, TObjectMTProxyState<F>>
{
public:
    TConstObjectMTProxy(ConstObject* source, System::IThreadInvoker* proxyInvoker,
                        System::IThreadInvoker* sourceInvoker)
        : TMTProxyBase<F const&, Info, TObjectMTProxyState<F>>(source, proxyInvoker, sourceInvoker)
    {
    }
};

} // namespace Orvex::DataModel
