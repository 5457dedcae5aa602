#pragma once

#include "core/CEventProvider.h"
#include "core/ICommand.h"
#include "core/IEnable.h"
#include "datamodel/EParamValueCurve.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/IReverse.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::Math {
class IFunction;
}

namespace Orvex::DataModel::Objects {

/// Keeps two writable float parameters in step both ways: when either end changes, the
/// other follows through a response curve (its inverse in the second-to-first direction),
/// optionally normalized, mirrored, constrained or as a relative change; edit gestures on
/// one end are repeated on the other.
///
/// The ends are borrowed and may be null. The connection is live (listening) only while it
/// is enabled and has both ends. Used on one thread; no lock. Echoes of its own writes are
/// bounded by a depth counter and by the event providers' no-re-entry rule.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    using TParam = TICaptureObject<float, IConstParamInfo>;

    /// Disabled, Linear, every option off.
    CCaptureParamConnection(TParam* second = nullptr, TParam* first = nullptr);
    CCaptureParamConnection(CCaptureParamConnection const&) = delete;
    CCaptureParamConnection& operator=(CCaptureParamConnection const&) = delete;
    ~CCaptureParamConnection() override;

    // Ends. Replacing an end of a live connection reconnects, which synchronises.
    void SetFirst(TParam* first);
    void SetSecond(TParam* second);
    TParam* GetFirst() const { return first; }
    TParam* GetSecond() const { return second; }

    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    /// With both ends, enabling connects and (in normal mode) copies first to second;
    /// disabling closes the gestures that the connection opened.
    void SetEnabled(bool enabled) override;
    /// While paused values do not travel, gestures still do; resuming reconnects.
    void SetPaused(bool paused) override;
    bool IsPaused() const { return paused; }
    /// Clears both ends.
    void Disconnect() override;

    // Options; those that change the transfer synchronise first to second when enabled.
    void SetResponseCurve(EParamValueCurve curve);
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return reverse; }
    Core::IEventProvider& GetReverseChangedEvent() override { return reverseChangedEvent; }
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return normalized; }
    /// Diff mode moves the receiving end by the converted movement of the sending end.
    void SetDiffMode(bool diffMode);
    bool GetDiffMode() const { return diffMode; }
    /// Constrained: a value that the receiving end does not accept as given is pushed back,
    /// so an end that clamps also limits the other.
    void SetConstrained(bool constrained) { this->constrained = constrained; }
    bool IsConstrained() const { return constrained; }

protected:
    virtual void BeginSecondCapture();
    virtual void SyncFirstToSecond();
    virtual void EndSecondCapture();
    virtual void BeginFirstCapture();
    virtual void SyncSecondToFirst();
    virtual void EndFirstCapture();

private:
    void Connect();
    void DisconnectEnds();
    void Sync(bool fromFirst, float oldValue);
    /// Converts a value of the sending end into one for the receiving end.
    float Transfer(float x, bool fromFirst) const;

    TParam* first;
    TParam* second;
    Core::ICommand* firstValueCommand = nullptr;
    Core::ICommand* firstBeginCommand = nullptr;
    Core::ICommand* firstEndCommand = nullptr;
    Core::ICommand* secondValueCommand = nullptr;
    Core::ICommand* secondBeginCommand = nullptr;
    Core::ICommand* secondEndCommand = nullptr;
    bool enabled = false;
    Math::IFunction const* curve;
    Math::IFunction const* inverseCurve;
    bool reverse = false;
    Core::CEventProvider reverseChangedEvent;
    bool normalized = false;
    bool constrained = false;
    int depth = 0;
    bool diffMode = false;
    float lastFirst = 0.0f;
    float lastSecond = 0.0f;
    Core::CEventProvider enabledChangedEvent;
    bool paused = false;
    bool secondCapturedByUs = false;
    bool firstCapturedByUs = false;
};

} // namespace Orvex::DataModel::Objects
