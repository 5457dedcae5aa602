#pragma once

#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TICaptureObjectTimerProxy.h"

namespace Orvex::DataModel::Objects {

/// The writable timer proxy: writes and gestures go straight to the source and are reported
/// to the proxy's listeners at once; the source's own changes wait for the next tick.
/// Threads as CConstCaptureParamTimerProxy; writes run on the timer provider's thread.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>,
                                                                         TICaptureObject<float, IConstParamInfo>>,
                                public CConstCaptureParamTimerProxy
{
public:
    using TParam = TICaptureObject<float, IConstParamInfo>;

    /// Both must be non-null.
    CCaptureParamTimerProxy(TParam* source, System::ITimerProvider* timer);

    /// Writes the source, drops the change mark that the write causes, and notifies at once
    /// when the value differs from the source's previous one (NaN compares as equal) or a
    /// change was pending.
    void SetValue(float value) override;
    /// Begins the source's gesture; notifies when the proxy was not captured.
    void BeginCapture() override;
    /// Ends the source's gesture; notifies when the proxy was captured.
    void EndCapture() override;

private:
    TParam* writableSource;
};

} // namespace Orvex::DataModel::Objects
