/*
 * Builds the input and output channel descriptions of a filter and hands them out, read-only
 * through the interface or writable through the concrete class. The references point into this
 * object and end with it.
 */
#include "audio/dsp/CProcessInfo.h"

namespace Orvex::Audio::DSP {

CProcessInfo::CProcessInfo(int inputCount, int outputCount, const CInputInfo* inputs, const COutputInfo* outputs)
    : m_Inputs(inputCount > 0 ? inputCount : 0), m_Outputs(outputCount > 0 ? outputCount : 0)
{
    // A given array must hold at least as many elements as its count, since the loop reads one per
    // channel; with null the default texts stay.
    if (inputs)
        for (int i = 0; i < m_Inputs.GetCount(); ++i)
            m_Inputs.GetElements().GetData()[i].CopyFrom(inputs[i]);
    if (outputs)
        for (int i = 0; i < m_Outputs.GetCount(); ++i)
            m_Outputs.GetElements().GetData()[i].CopyFrom(outputs[i]);
}

CProcessInfo::CProcessInfo(const CProcessInfo& source)
    : IProcessInfo(), m_Inputs(source.m_Inputs), m_Outputs(source.m_Outputs)
{
}

CProcessInfo::~CProcessInfo() = default;

const Containers::IVector<IInputInfo>& CProcessInfo::GetInputsInfo() const { return m_Inputs; }

const Containers::IVector<IOutputInfo>& CProcessInfo::GetOutputsInfo() const { return m_Outputs; }

CProcessInfo::CInputs& CProcessInfo::GetInputs() { return m_Inputs; }

CProcessInfo::COutputs& CProcessInfo::GetOutputs() { return m_Outputs; }

} // namespace Orvex::Audio::DSP
