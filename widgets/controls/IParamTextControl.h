#pragma once

#include "datamodel/TICaptureValue.h"
#include "widgets/controls/IParamTextViewer.h"

namespace Orvex::DataModel::Controls {

/// A parameter text viewer that is also a writable text: a typed text is read as a number,
/// limited to the parameter's range and written to the parameter. Its capture operations
/// bracket an edit of the parameter.
///
/// [main-thread] No locks; notifications are synchronous.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<char const*>
{
};

} // namespace Orvex::DataModel::Controls
