#pragma once

#include "audio/dsp/IInputInfo.h"
#include "audio/dsp/IOutputInfo.h"
#include "core/IVector.h"

namespace Orvex::Audio::DSP {

/// The audio inputs and outputs of a filter; their counts are the filter's channel counts.
class IProcessInfo
{
public:
    virtual const Containers::IVector<IInputInfo>& GetInputsInfo() const = 0;
    virtual const Containers::IVector<IOutputInfo>& GetOutputsInfo() const = 0;
    virtual ~IProcessInfo() = default;
};

} // namespace Orvex::Audio::DSP
