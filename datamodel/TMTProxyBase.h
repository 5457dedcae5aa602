#pragma once

#include "core/CEventProvider.h"
#include "core/ICapture.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "core/TCommand.h"
#include "core/TIValue.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectProxy.h"
#include "datamodel/TPostedProxyCommand.h"

#include <atomic>

namespace Orvex::DataModel {

/// What every cross-thread proxy shares: a capture object used on one thread (the proxy's)
/// that mirrors a source capture object of another thread (the source's), each thread reached
/// through its invoker. The value kept for the proxy's users, and how a source change is
/// taken and published, is the State's (see TConstCaptureValueMTProxy, TConstObjectMTProxy).
///
/// Hand-over: connecting, disconnecting and every forwarded write or gesture run on the
/// source's thread through Invoke, the proxy's thread waiting; the source's changes and
/// gestures are observed there by the proxy's listeners and reach the proxy's thread through
/// Post, where the proxy's events are notified. The source's thread never waits for the
/// proxy's. Commands still queued on the proxy's thread when the proxy is destroyed run as
/// no-ops.
///
/// The hand-off loses nothing: a post is skipped only when the proxy already shows the new
/// value or capture state, and an update reads the source's side again after storing, so
/// that a change made during the update is either taken by it or posted anew. A source
/// going 0, 1, 0 always leaves the proxy at 0.
///
/// The source and both invokers are borrowed and outlive the proxy; the proxy is built and
/// destroyed on its own thread, which must keep serving its queue until then.
template <class T, class Info, class State>
class TMTProxyBase : public virtual TIConstCaptureObjectProxy<TIConstCaptureObject<T, Info>>
{
public:
    using TSource = TIConstCaptureObject<T, Info>;

    /// [proxy's thread] Returns once the proxy listens to the source and holds its value and
    /// capture state. Nothing is notified.
    TMTProxyBase(TSource* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : proxyInvoker(proxyInvoker), sourceInvoker(sourceInvoker), source(source),
          updateCommand(new TPostedProxyCommand<TMTProxyBase>(this, &TMTProxyBase::RunUpdate)),
          captureStateCommand(new TPostedProxyCommand<TMTProxyBase>(this, &TMTProxyBase::UpdateCaptureState))
    {
        sourceInvoker->Invoke(new Core::TCommand<TMTProxyBase>(this, &TMTProxyBase::ConnectSource), true);
    }
    TMTProxyBase(TMTProxyBase const&) = delete;
    TMTProxyBase& operator=(TMTProxyBase const&) = delete;

    /// [proxy's thread] Removes the listeners on the source's thread and waits for it.
    /// Notifies nothing and does not end a gesture begun through the proxy.
    ~TMTProxyBase() override
    {
        sourceInvoker->Invoke(new Core::TCommand<TMTProxyBase>(this, &TMTProxyBase::DisconnectSource), true);
        // Nothing posts them any more; runs still queued find them released.
        updateCommand->Release();
        captureStateCommand->Release();
    }

    // [proxy's thread] Reads never wait.
    /// The value last published on the proxy's thread (see the State for its lifetime).
    T GetValue() const override { return state.Get(); }
    /// The source's own description, read directly.
    IConstObjectInfo const& GetObjectInfo() const override { return source->GetInfo(); }
    Info const& GetInfo() const override { return source->GetInfo(); }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return proxyCaptured.load(); }

    /// [proxy's thread] Publishes the value last taken from the source; notifies the
    /// value-changed event when the State says it changed. Run by the posted update.
    void UpdateValue() override
    {
        if (state.Update())
            valueChangedEvent.Notify();
    }

protected:
    /// [proxy's thread] Writes the source on its thread and waits. The proxy's own value
    /// takes the new value first; when the State says it changed, the proxy notifies after
    /// the source has run.
    void ForwardSetValue(Core::TIValue<T>* writableSource, T value)
    {
        const bool changed = state.Write(value);
        using TSetValue = Core::TArgCommand<Core::TIValue<T>, T>;
        sourceInvoker->Invoke(
            new Core::TArgCommandWrapper<TSetValue>(TSetValue(writableSource, &Core::TIValue<T>::SetValue), value),
            true);
        state.FinishWrite();
        if (changed)
            valueChangedEvent.Notify();
    }
    /// [proxy's thread] The source's gesture is begun in every case; the proxy notifies when
    /// it was not captured.
    void ForwardBeginCapture(Core::ICapture* writableSource)
    {
        const bool wasCaptured = proxyCaptured.exchange(true);
        sourceInvoker->Invoke(new Core::TCommand<Core::ICapture>(writableSource, &Core::ICapture::BeginCapture), true);
        if (!wasCaptured)
            beginCaptureEvent.Notify();
    }
    void ForwardEndCapture(Core::ICapture* writableSource)
    {
        const bool wasCaptured = proxyCaptured.exchange(false);
        sourceInvoker->Invoke(new Core::TCommand<Core::ICapture>(writableSource, &Core::ICapture::EndCapture), true);
        if (wasCaptured)
            endCaptureEvent.Notify();
    }

private:
    using TListener = Core::TCommand<TMTProxyBase>;

    // [source's thread]
    void ConnectSource()
    {
        beginCaptureListener = new TListener(this, &TMTProxyBase::OnSourceBeginCapture);
        endCaptureListener = new TListener(this, &TMTProxyBase::OnSourceEndCapture);
        valueChangedListener = new TListener(this, &TMTProxyBase::OnSourceValueChanged);
        source->GetBeginCaptureEvent().Connect(beginCaptureListener);
        source->GetEndCaptureEvent().Connect(endCaptureListener);
        source->GetValueChangedEvent().Connect(valueChangedListener);
        state.Connect(source->GetValue());
        const bool captured = source->IsCaptured();
        proxyCaptured.store(captured);
        sourceCaptured.store(captured);
    }
    void DisconnectSource()
    {
        source->GetBeginCaptureEvent().DisconnectAndDelete(beginCaptureListener, true);
        source->GetEndCaptureEvent().DisconnectAndDelete(endCaptureListener, true);
        source->GetValueChangedEvent().DisconnectAndDelete(valueChangedListener, true);
    }
    void OnSourceValueChanged()
    {
        if (state.TakeFromSource(source->GetValue()))
            updateCommand->PostTo(*proxyInvoker);
    }
    void OnSourceBeginCapture()
    {
        sourceCaptured.store(true);
        if (!proxyCaptured.load())
            captureStateCommand->PostTo(*proxyInvoker);
    }
    void OnSourceEndCapture()
    {
        sourceCaptured.store(false);
        if (proxyCaptured.load())
            captureStateCommand->PostTo(*proxyInvoker);
    }

    // [proxy's thread]
    void RunUpdate() { UpdateValue(); }
    // The source's thread stores its flag and then compares with the proxy's (it posts when
    // they differ): a change stored there after the read here is either read again here or
    // sees the flag stored here and posts, so the proxy never keeps a gesture the source
    // ended, nor misses one it began and kept.
    void UpdateCaptureState()
    {
        for (;;)
        {
            const bool captured = sourceCaptured.load();
            if (proxyCaptured.load() != captured)
            {
                proxyCaptured.store(captured);
                if (captured)
                    beginCaptureEvent.Notify();
                else
                    endCaptureEvent.Notify();
            }
            if (sourceCaptured.load() == captured)
                return;
        }
    }

    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    System::IThreadInvoker* proxyInvoker;
    System::IThreadInvoker* sourceInvoker;
    State state;
    // Written on one thread, read on the other.
    std::atomic<bool> proxyCaptured{false};
    std::atomic<bool> sourceCaptured{false};
    TSource* source;
    // Owned; created and deleted on the source's thread.
    Core::ICommand* valueChangedListener = nullptr;
    Core::ICommand* beginCaptureListener = nullptr;
    Core::ICommand* endCaptureListener = nullptr;
    // Posted not owned; released, not deleted, by the destructor.
    TPostedProxyCommand<TMTProxyBase>* updateCommand;
    TPostedProxyCommand<TMTProxyBase>* captureStateCommand;
};

} // namespace Orvex::DataModel
