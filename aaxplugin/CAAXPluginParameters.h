#pragma once

#include "aaxplugin/AAXExtEffectParameters.h"
#include "aaxplugin/CAAXPluginConstParamsAdapter.h"
#include "aaxplugin/CAAXPluginDSPHost.h"
#include "aaxplugin/CAAXPluginParamsAdapter.h"
#include "audio/plugin/CAudioPluginInternals.h"
#include "core/CCharString.h"

namespace OrvexExt::AAXPlugin {

/// The root of one plug-in instance on the host side: the host-independent instance, an
/// adapter and an AAX parameter per framework parameter ("MasterBypassID", "P1", ...; outputs
/// numbered on with names prefixed "OUT:"), the DSP host of the real-time side, the custom data
/// 'igui' (the editor's address) and the instance's own state chunk 'mrvk'
/// ("Morvik Audio Plugin State"): the instance state as the XML text of a "Preset" object, its
/// size field the text length + 58.
///
/// [main-thread] Built through Create by the host, which owns it.
class CAAXPluginParameters : public AAXExtEffectParameters
{
public:
    static constexpr AAX_CTypeID kStateChunkID = 0x6D72766B; // 'mrvk'
    static constexpr const char* kStateChunkName = "Morvik Audio Plugin State";
    static constexpr AAX_CTypeID kEditorDataID = 0x69677569; // 'igui'

    /// The create procedure: a new instance of the module's plug-in.
    static AAX_IEffectParameters* Create();

    CAAXPluginParameters();

    /// The adapters forget the AAX parameters the base deletes, so that nothing reaches them.
    AAX_Result Uninitialize() override;
    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) override;
    /// 'mrvk': the state's size; -20004 (size 0) when the state cannot be written.
    AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) override;
    /// 'mrvk': -20008 when the state no longer fits the size last reported, -20004 when it
    /// cannot be written; the chunk is then untouched.
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) override;
    /// 'mrvk': a chunk that does not hold a readable state gives -20004 and changes nothing.
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) override;
    /// 'igui' with a pointer-sized block: the editor's address (null without an editor).
    AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) override;
    AAX_Result EffectInit() override;
    /// The host's idle call: notifies what the audio thread changed (CAAXPluginDSPHost::NotifyChanges).
    AAX_Result TimerWakeup() override;

    Orvex::Audio::Plugin::CAudioPluginInternals& GetInternals() { return m_internals; }
    CAAXPluginDSPHost& GetDSPHost() { return m_dspHost; }
    CAAXPluginParamsAdapter& GetInputAdapters() { return m_inputAdapters; }
    CAAXPluginConstParamsAdapter& GetOutputAdapters() { return m_outputAdapters; }

protected:
    ~CAAXPluginParameters() override;

private:
    /// What the definition's entry functions gave, in the order they were called.
    struct SDefinition
    {
        const Orvex::DataModel::Objects::CProductInfo* product;
        Orvex::Audio::Plugin::IPluginGUI* editor;
        double refreshRate;
        Orvex::Audio::DSP::IFilter* filter;
    };
    static SDefinition CallDefinition();
    explicit CAAXPluginParameters(const SDefinition& definition);

    void DetachAdapters();
    /// The state text; false when writing or printing it failed.
    bool WriteState(Orvex::Core::CCharString& text) const;

    Orvex::Audio::Plugin::CAudioPluginInternals m_internals;
    CAAXPluginParamsAdapter m_inputAdapters;
    CAAXPluginConstParamsAdapter m_outputAdapters;
    CAAXPluginDSPHost m_dspHost;
    /// The 'mrvk' size last reported by GetChunkSize, 0 before.
    uint32_t m_stateChunkSize;
};

} // namespace OrvexExt::AAXPlugin
