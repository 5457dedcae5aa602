/*
 * Gives an input channel description its default texts; copying, assigning and destroying follow
 * the base classes memberwise.
 */
#include "audio/dsp/CInputInfo.h"

namespace Orvex::Audio::DSP {

CInputInfo::CInputInfo() : CObjectInfo("In", "") {}

CInputInfo::CInputInfo(const CInputInfo& source) = default;

CInputInfo& CInputInfo::operator=(const CInputInfo& source) = default;

CInputInfo::~CInputInfo() = default;

} // namespace Orvex::Audio::DSP
