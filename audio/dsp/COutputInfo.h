#pragma once

#include "audio/dsp/IOutputInfo.h"
#include "datamodel/CObjectInfo.h"

namespace Orvex::Audio::DSP {

/// The description of one audio output channel; named "Out" with an empty comment by default.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    COutputInfo();
    /// Copies name and comment; the copy has its own, empty change event.
    COutputInfo(const COutputInfo& source);
    /// Takes name and comment and notifies once.
    COutputInfo& operator=(const COutputInfo& source);
    ~COutputInfo() override;
};

} // namespace Orvex::Audio::DSP
