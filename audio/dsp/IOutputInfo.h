#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Orvex::Audio::DSP {

/// Description of one audio output channel: a name and a comment.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
};

} // namespace Orvex::Audio::DSP
