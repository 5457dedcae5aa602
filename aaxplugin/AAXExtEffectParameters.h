#pragma once

#include <set>
#include <string>

#include "aaxplugin/AAXExtChunkDataParser.h"
#include "aaxplugin/AAXExtPacketDispatcher.h"
#include "aaxplugin/AAXExtParameterManager.h"
#include "platform/aax/AAX_IEffectParameters.h"

class AAX_IController;
struct AAX_CMidiPacket;

namespace OrvexExt::AAXPlugin {

class AAXExtAutomationDelegate;

/// The program's effect-parameters object: answers every parameter request of the host
/// through the parameter manager, forwards host-side changes to the real-time side through
/// the packet dispatcher, and saves and restores the values of every parameter as the
/// parameter-values chunk 'elck' ("Complete Controls State"). The master bypass is left out
/// of that chunk.
///
/// Derived classes hook EffectInit (run once by Initialize) and UpdateMIDINodes (each MIDI
/// packet the host gives the non-real-time side). The object dies through Release.
/// [main-thread] Every operation runs on the threads on which the host calls the effect.
class AAXExtEffectParameters : public AAX_IEffectParameters
{
public:
    static constexpr AAX_CTypeID kChunkID = 0x656C636B; // 'elck'
    static constexpr const char* kChunkName = "Complete Controls State";
    static constexpr const char* kMasterBypassID = "MasterBypassID";

    AAXExtEffectParameters();
    AAXExtEffectParameters(const AAXExtEffectParameters&) = delete;
    AAXExtEffectParameters& operator=(const AAXExtEffectParameters&) = delete;

    // Reference counting: the object starts with one reference, the host's.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    AAX_Result Initialize(IACFUnknown* host) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;

    AAX_Result GetNumberOfParameters(int32_t* count) override;
    AAX_Result GetMasterBypassParameter(AAX_IString* id) override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) override;
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) override;
    /// The longest '\n'-separated alternative of the parameter's shortened name that fits in
    /// length characters (the first of equal length); the whole text when none fits.
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) override;
    AAX_Result GetParameterOrientation(AAX_CParamID id, AAX_EParameterOrientation* orientation) override;
    AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) override;
    AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) override;
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* id) override;
    AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t selector, int32_t* value) override;
    AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString& text) override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) override;
    AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    AAX_Result UpdateParameterTouch(AAX_CParamID id, bool touched) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source) override;
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    AAX_Result GenerateCoefficients() override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;

    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* id) override;
    AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) override;
    /// -20008 when the data size differs from the one GetChunkSize last reported.
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) override;
    /// A chunk that does not parse leaves every parameter as it was and gives -20004.
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* equal) override;
    AAX_Result GetNumberOfChanges(int32_t* changes) override;

    AAX_Result TimerWakeup() override;
    AAX_Result GetCurveData(AAX_CTypeID curve, const float* values, uint32_t count, float* out) override;
    AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) override;
    AAX_Result SetCustomData(AAX_CTypeID type, uint32_t size, const void* data) override;
    AAX_Result DoMIDITransfers() override;

    /// Hook: one MIDI packet for the non-real-time side. Returns 0.
    virtual AAX_Result UpdateMIDINodes(AAX_CFieldIndex field, AAX_CMidiPacket& packet);
    /// Hook: run once by Initialize after the controller, delegate and dispatcher exist.
    virtual AAX_Result EffectInit();

protected:
    virtual ~AAXExtEffectParameters();

    AAX_IController* Controller() { return m_controller; }
    AAXExtParameterManager& ParameterManager() { return m_parameterManager; }
    AAXExtPacketDispatcher& PacketDispatcher() { return m_packetDispatcher; }

private:
    bool IsFiltered(const char* id) const;
    /// The parser filled with a record per unfiltered parameter.
    void BuildChunkData();

    uint32_t m_references;
    AAX_IController* m_controller;
    AAXExtAutomationDelegate* m_automationDelegate;
    int32_t m_numberOfChanges;
    AAXExtParameterManager m_parameterManager;
    AAXExtPacketDispatcher m_packetDispatcher;
    AAXExtChunkDataParser m_chunkParser;
    int32_t m_chunkSize;
    std::set<std::string> m_filteredParameterIDs;
};

} // namespace OrvexExt::AAXPlugin
