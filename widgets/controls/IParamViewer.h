#pragma once

#include "core/IConstCapture.h"
#include "datamodel/TIConstCaptureObject.h"
#include "widgets/controls/IParamViewerConfig.h"

namespace Orvex::DataModel::Controls {

/// A widget's binding to a float parameter object: the display position of its value and
/// the two capture states (this widget's own edit, and anybody's edit of the parameter). The
/// display settings are those of its own configuration.
///
/// [main-thread] No locks; notifications are synchronous.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    using TConstParam = TIConstCaptureObject<float, Objects::IConstParamInfo>;

    /// The bound parameter; borrowed.
    virtual TConstParam& GetConstParam() = 0;
    /// The position of the parameter's value, clamped to 0..1.
    virtual float GetPosition() const = 0;
    /// Captured while anybody (this widget, another one, the host's automation) edits the
    /// parameter. IsCaptured reports this widget's own gesture only.
    virtual Core::IConstCapture& GetCapture() = 0;
    /// Notified when the position changes.
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
};

} // namespace Orvex::DataModel::Controls
