#pragma once

#include <cstdint>

#include "core/CCharString.h"
#include "platform/aax/AAX.h"
#include "platform/aax/AAX_Description.h"

class AAX_ICollection;
class AAX_IEffectDescriptor;
class AAX_IComponentDescriptor;

namespace Orvex::Audio::DSP {
class IProcessInfo;
}
namespace Orvex::DataModel::Objects {
class IConstProductInfo;
}

namespace OrvexExt::AAXPlugin {

// The description of the module's one effect: ID (the build's reverse-domain prefix and the
// module's file name), "Morvik Audio", three names, the create procedures and one algorithm
// component with its context fields, MIDI nodes, properties and process procedure. The same
// code in every bundle; what differs comes from the definition's entry functions.
// [main-thread] Run once per registration.

constexpr const char* kManufacturerName = "Morvik Audio";
constexpr AAX_CTypeID kManufacturerID = 0x6D72766B; // 'mrvk'

/// The GUI create procedure that DescribeEffect registers with ID 1; null (the default)
/// registers none. The editor library, which sits above this one, sets it when the bundle
/// loads. [main-thread] Set before registration.
void SetEffectGUICreateProc(AAX_CreateEffectGUIProc procedure);
AAX_CreateEffectGUIProc GetEffectGUICreateProc();

AAX_Result DescribeEffectCollection(AAX_ICollection* collection);
AAX_Result DescribeEffect(const Orvex::Audio::DSP::IProcessInfo& info, AAX_IEffectDescriptor* descriptor);
void DescribeAlgorithmComponent(const Orvex::Audio::DSP::IProcessInfo& info, AAX_IComponentDescriptor* component,
                                int nativePluginID, bool monoOnly);
/// Long, medium and short name joined by "\n".
Orvex::Core::CCharString BuildEffectNames(const Orvex::DataModel::Objects::IConstProductInfo& product);
/// "Morvik's" as "MV", "AAX" removed, abbreviated to length.
Orvex::Core::CCharString BuildShortName(const Orvex::Core::CCharString& name, int length);
/// Layout index in the upper 16 bits, channel count in the lower; 0xFF9C0000 for none.
AAX_EStemFormat StemFormatForChannelCount(int channels);
/// The filter's input and output channel counts; a side of 0 takes the other side's count,
/// and both become 2 when both are 0.
void GetFilterChannelCounts(const Orvex::Audio::DSP::IProcessInfo& info, int& inputs, int& outputs);

} // namespace OrvexExt::AAXPlugin
