/*
 * Tells the host what the module offers: one effect with its names, create procedures and
 * algorithm components. GetEffectDescriptions leads to DescribeEffectCollection, which makes a
 * temporary filter to learn the channel layout, has DescribeEffect fill the descriptor and adds it
 * to the collection only on success. DescribeAlgorithmComponent sets up the context fields that
 * the process procedure later reads. The GUI procedure is read while describing, so
 * SetEffectGUICreateProc must be called earlier.
 */
#include "aaxplugin/AAXPluginDescription.h"

#include "aaxplugin/AAXPluginDefinition.h"
#include "aaxplugin/CAAXPluginDSPHost.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/dsp/IFilter.h"
#include "audio/dsp/IInputInfo.h"
#include "audio/dsp/IOutputInfo.h"
#include "audio/dsp/IProcessInfo.h"
#include "core/CCharStringTokenizer.h"
#include "core/CModuleInfo.h"
#include "core/NameShortener.h"
#include "datamodel/CProductInfo.h"
#include "platform/aax/AAX_ICollection.h"
#include "platform/aax/AAX_IComponentDescriptor.h"
#include "platform/aax/AAX_IEffectDescriptor.h"
#include "platform/aax/AAX_IPropertyMap.h"

#ifndef ORVEX_EFFECT_ID_PREFIX
#define ORVEX_EFFECT_ID_PREFIX "com.morvikaudio."
#endif

namespace OrvexExt::AAXPlugin {

using Orvex::Core::CCharString;

namespace {

AAX_CreateEffectGUIProc g_guiCreateProc = nullptr;

} // namespace

void SetEffectGUICreateProc(AAX_CreateEffectGUIProc procedure) { g_guiCreateProc = procedure; }

AAX_CreateEffectGUIProc GetEffectGUICreateProc() { return g_guiCreateProc; }

// Stereo, for example, is layout 1 with 2 channels, hence 0x00010002. The layout index is not
// simply the count minus one: 3 channels use index 2, but 4 use index 4. Counts outside 1 to 8,
// with 0 and negative ones, take the default.
AAX_EStemFormat StemFormatForChannelCount(int channels)
{
    switch (channels)
    {
        case 1:
            return 0x00000001u;
        case 2:
            return 0x00010002u;
        case 3:
            return 0x00020003u;
        case 4:
            return 0x00040004u;
        case 5:
            return 0x00050005u;
        case 6:
            return 0x00060006u;
        case 7:
            return 0x00070006u;
        case 8:
            return 0x00080007u;
        default:
            return 0xFF9C0000u;
    }
}

// These are the counts declared to the host, not the ones the DSP host runs with:
// CAAXPluginDSPHost takes the filter's raw counts. A filter with 0 inputs and 2 outputs is
// declared as 2 in, 2 out.
void GetFilterChannelCounts(const Orvex::Audio::DSP::IProcessInfo& info, int& inputs, int& outputs)
{
    inputs = info.GetInputsInfo().GetCount();
    outputs = info.GetOutputsInfo().GetCount();
    if (inputs == 0)
        inputs = outputs;
    if (outputs == 0)
        outputs = inputs;
    // After the two steps above, a side can be 0 only if both were.
    if (inputs == 0 && outputs == 0)
        inputs = outputs = 2;
}

CCharString BuildShortName(const CCharString& name, int length)
{
    CCharString result(name);
    // The replacements come before the abbreviation, so that the length limit is spent only on the
    // text that remains.
    result.Replace("Morvik's", "MV");
    result.Replace("AAX", "");
    return Orvex::CoreUtilities::AbbreviateName(result, length);
}

CCharString BuildEffectNames(const Orvex::DataModel::Objects::IConstProductInfo& product)
{
    const CCharString name(product.GetName() ? product.GetName() : "");
    CCharString longName(name);
    // The forms with a leading space go first. If "(Stereo)" were replaced first, "Gate (Stereo)"
    // would end up with two spaces before the S; this way it becomes "Gate S", and so does
    // "Gate(Stereo)".
    longName.Replace(" (Stereo)", " S");
    longName.Replace(" (Mono)", " M");
    longName.Replace(" (Dual)", " Dual");
    longName.Replace("(Stereo)", " S");
    longName.Replace("(Mono)", " M");
    longName.Replace("(Dual)", " Dual");
    CCharString names(Orvex::CoreUtilities::AbbreviateName(longName, 31));
    names.Append("\n");
    // The shorter names start from the full product name, not from longName, so the suffix
    // replacements above don't apply to them.
    names.Append(BuildShortName(name, 16));
    names.Append("\n");
    names.Append(BuildShortName(name, 8));
    return names;
}

// The field indices used here must agree with those that Render and AlgorithmProcessProc look up
// in the context. A field added on one side needs its counterpart on the other.
void DescribeAlgorithmComponent(const Orvex::Audio::DSP::IProcessInfo& info, AAX_IComponentDescriptor* component,
                                int nativePluginID, bool monoOnly)
{
    // Field 1 holds the DSP host's address: pointer-sized here.
    component->AddPrivateData(kFieldBypassPacket, 4, AAX_ePrivateDataOptions_KeepOnReset);
    // The field must outlive a reset: AlgorithmProcessProc finds the DSP host only through this
    // pointer and skips the instance when it is null.
    component->AddPrivateData(kFieldDSPHost, static_cast<int32_t>(sizeof(void*)), AAX_ePrivateDataOptions_KeepOnReset);
    component->AddAudioIn(kFieldAudioIn);
    component->AddAudioOut(kFieldAudioOut);
    component->AddAudioBufferLength(kFieldBufferLength);
    const char* productName = GetProductInfo()->GetName();
    CCharString name(productName ? productName : "");
    // The mask 0xFFFF has one bit for each of the 16 MIDI channels, so the node takes them all;
    // ApplyMIDIPackets does the filtering by channel.
    component->AddMIDINode(kFieldMIDIIn, AAX_eMIDINodeType_LocalInput, name, 0xFFFF);
    CCharString outName(name);
    outName.Append(" Out");
    component->AddMIDINode(kFieldMIDIOut, AAX_eMIDINodeType_LocalOutput, outName, 0xFFFF);

    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (!properties)
        return;
    // Mono on both sides is the answer for monoOnly; otherwise both formats are replaced by the
    // filter's own.
    AAX_EStemFormat input = StemFormatForChannelCount(1);
    AAX_EStemFormat output = input;
    if (!monoOnly)
    {
        int inputs = 0, outputs = 0;
        GetFilterChannelCounts(info, inputs, outputs);
        input = StemFormatForChannelCount(inputs);
        output = StemFormatForChannelCount(outputs);
    }
    properties->AddProperty(AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(kManufacturerID));
    properties->AddProperty(AAX_eProperty_ProductID, GetAAXProductID());
    properties->AddProperty(AAX_eProperty_CanBypass, 1);
    properties->AddProperty(AAX_eProperty_InputStemFormat, static_cast<AAX_CPropertyValue>(input));
    properties->AddProperty(AAX_eProperty_OutputStemFormat, static_cast<AAX_CPropertyValue>(output));
    // Tells the components of one effect apart: DescribeEffect passes 0 for the main one and 1 for
    // the extra mono one.
    properties->AddProperty(AAX_eProperty_PlugInID_Native, nativePluginID);
    component->AddProcessProc_Native(&AlgorithmProcessProc, properties, nullptr, nullptr, nullptr);
}

AAX_Result DescribeEffect(const Orvex::Audio::DSP::IProcessInfo& info, AAX_IEffectDescriptor* descriptor)
{
    if (!descriptor)
        return AAX_ERROR_NULL_OBJECT;
    const CCharString names = BuildEffectNames(*GetProductInfo());
    Orvex::Core::CCharStringTokenizer tokens(names, '\n');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
        descriptor->AddName(tokens.GetToken());
    descriptor->AddProcPtr(reinterpret_cast<void*>(&CAAXPluginParameters::Create),
                           kAAX_ProcPtrID_Create_EffectParameters);
    if (g_guiCreateProc)
        descriptor->AddProcPtr(reinterpret_cast<void*>(g_guiCreateProc), kAAX_ProcPtrID_Create_EffectGUI);

    AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
    if (!component)
        return AAX_ERROR_NULL_OBJECT;
    DescribeAlgorithmComponent(info, component, 0, false);
    AAX_Result result = descriptor->AddComponent(component);

    int inputs = 0, outputs = 0;
    GetFilterChannelCounts(info, inputs, outputs);
    // A filter that is already 1 in, 1 out has its mono component from the call above, and a
    // second one would repeat the same layout.
    if (HasExtraMonoComponent() && !(inputs == 1 && outputs == 1))
    {
        AAX_IComponentDescriptor* mono = descriptor->NewComponentDescriptor();
        if (!mono)
            return AAX_ERROR_NULL_OBJECT;
        DescribeAlgorithmComponent(info, mono, 1, true);
        result = descriptor->AddComponent(mono);
    }
    return result;
}

AAX_Result DescribeEffectCollection(AAX_ICollection* collection)
{
    AAX_IEffectDescriptor* descriptor = collection ? collection->NewDescriptor() : nullptr;
    if (!descriptor)
        return AAX_ERROR_NULL_OBJECT;
    // The filter is needed only for its process info. It is deleted on the normal path and, before
    // the exception goes on, on the throwing one.
    Orvex::Audio::DSP::IFilter* filter = CreateFilter();
    if (!filter)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result;
    try
    {
        result = DescribeEffect(filter->GetProcessInfo(), descriptor);
    }
    catch (...)
    {
        delete filter;
        throw;
    }
    delete filter;
    if (result != AAX_SUCCESS)
        return result;

    CCharString effectID(ORVEX_EFFECT_ID_PREFIX);
    // The file name makes the ID differ between bundles built from the same code. Renaming the
    // module therefore changes its effect ID.
    effectID.Append(Orvex::System::CModuleInfo::FromAddress(nullptr).GetFileName());
    const AAX_Result added = collection->AddEffect(effectID, descriptor);
    collection->SetManufacturerName(kManufacturerName);
    const CCharString names = BuildEffectNames(*GetProductInfo());
    Orvex::Core::CCharStringTokenizer tokens(names, '\n');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
        collection->AddPackageName(tokens.GetToken());
    collection->SetPackageVersion(1);
    return added;
}

} // namespace OrvexExt::AAXPlugin

// The AAX library calls this function by its global name, so it has to stay outside the namespace.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    return OrvexExt::AAXPlugin::DescribeEffectCollection(collection);
}
