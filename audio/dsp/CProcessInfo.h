#pragma once

#include "audio/dsp/CInputInfo.h"
#include "audio/dsp/COutputInfo.h"
#include "audio/dsp/IProcessInfo.h"
#include "core/TDynamicCollection.h"

namespace Orvex::Audio::DSP {

/// The channel descriptions of a filter, built at construction and only read afterwards.
class CProcessInfo : public virtual IProcessInfo
{
public:
    typedef CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo> CInputs;
    typedef CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo> COutputs;

    /// Inputs named "In" and outputs named "Out" with empty comments; description i then
    /// copies name and comment of element i of a given array (one notification each).
    CProcessInfo(int inputCount, int outputCount, const CInputInfo* inputs = nullptr,
                 const COutputInfo* outputs = nullptr);
    CProcessInfo(const CProcessInfo& source);
    CProcessInfo& operator=(const CProcessInfo&) = delete;
    ~CProcessInfo() override;

    const Containers::IVector<IInputInfo>& GetInputsInfo() const override;
    const Containers::IVector<IOutputInfo>& GetOutputsInfo() const override;

    /// The descriptions, for a filter that renames its channels while it is built.
    CInputs& GetInputs();
    COutputs& GetOutputs();

private:
    CInputs m_Inputs;
    COutputs m_Outputs;
};

} // namespace Orvex::Audio::DSP
