#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::Audio::DSP {

/// Description of one audio input channel: a name and a comment.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Orvex::Audio::DSP
