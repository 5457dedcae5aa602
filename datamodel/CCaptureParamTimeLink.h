#pragma once

#include "datamodel/IConstParamInfo.h"
#include "datamodel/TCaptureObjectTimeLink.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The timed parameter link: each change of the source glides the target from its current
/// value to the source's value, clamped to the target's range, over the link's duration.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                            TICaptureObject<float, IConstParamInfo>>
{
public:
    /// 250 ms glides in 50 ms steps; the tick is registered with the timer at once.
    CCaptureParamTimeLink(System::ITimerProvider* timer, TIConstCaptureObject<float, IConstParamInfo>* source = nullptr,
                          TICaptureObject<float, IConstParamInfo>* target = nullptr);

protected:
    bool PrepareAnimation() override;
    /// Stops (false) once the target holds the goal, whoever wrote it.
    bool Step(double p) override;

private:
    float startValue = 0.0f;
    float goalValue = 0.0f;
};

} // namespace Orvex::DataModel::Objects
