/*
 * Gives an output channel description its default texts; copying, assigning and destroying follow
 * the base classes memberwise.
 */
#include "audio/dsp/COutputInfo.h"

namespace Orvex::Audio::DSP {

COutputInfo::COutputInfo() : CObjectInfo("Out", "") {}

COutputInfo::COutputInfo(const COutputInfo& source) = default;

COutputInfo& COutputInfo::operator=(const COutputInfo& source) = default;

COutputInfo::~COutputInfo() = default;

} // namespace Orvex::Audio::DSP
