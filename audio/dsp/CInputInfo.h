#pragma once

#include "audio/dsp/IInputInfo.h"
#include "datamodel/CObjectInfo.h"

namespace Orvex::Audio::DSP {

/// The description of one audio input channel; named "In" with an empty comment by default.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    CInputInfo();
    /// Copies name and comment; the copy has its own, empty change event.
    CInputInfo(const CInputInfo& source);
    /// Takes name and comment and notifies once.
    CInputInfo& operator=(const CInputInfo& source);
    ~CInputInfo() override;
};

} // namespace Orvex::Audio::DSP
