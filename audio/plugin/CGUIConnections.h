/*
 * Gives the connection interface a concrete holder whose getters implement the interface and whose
 * setters serve the code that builds the connection. Readers can therefore work with an
 * IPluginGUIConnections reference while the filling side keeps the concrete type. The order of the
 * setter calls does not matter, because none of them looks at another field. A reader must expect
 * null for a connection that has not been set yet.
 */
#pragma once

#include "audio/plugin/IPluginGUIConnections.h"

namespace Orvex::Audio::Plugin {

/// A plain record of the 17 connection pointers, none owned, all null when built. The
/// instance fills it once when it connects its editor; copies of it are taken with CopyFrom.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
    CGUIConnections();
    // Copy construction and assignment are ruled out, and declaring them also keeps the compiler
    // from adding moves. Duplicating a record thus has to be written as a CopyFrom call, which
    // accepts the interface and not just this class.
    CGUIConnections(const CGUIConnections&) = delete;
    CGUIConnections& operator=(const CGUIConnections&) = delete;

    // Queries.
    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override;
    const DSP::IProcessInfo* GetProcessInfo() const override;
    IInputParams* GetInputParams() const override;
    IOutputParams* GetOutputParams() const override;
    COutputCurves* GetOutputCurves() const override;
    COutputStrings* GetOutputStrings() const override;
    COutputSurfaces* GetOutputSurfaces() const override;
    CAudioPluginModel* GetModel() const override;
    Serialization::ISerializable* GetState() const override;
    Serialization::CIncrementalHistoryManager* GetHistoryManager() const override;
    IMIDIController* GetMIDIController() const override;
    CAudioPluginDefaultSettings* GetDefaultSettings() const override;
    CSwitch* GetMIDIInputDefault() const override;
    CSwitch* GetMIDIOutputDefault() const override;
    CSwitch* GetAutomationOutputDefault() const override;
    IPresets* GetFactoryPresets() const override;
    const IAudioPluginDataPath* GetFilePaths() const override;

    // Filling.
    void SetProductInfo(const DataModel::Objects::IConstProductInfo* productInfo);
    void SetProcessInfo(const DSP::IProcessInfo* processInfo);
    void SetInputParams(IInputParams* inputParams);
    void SetOutputParams(IOutputParams* outputParams);
    void SetOutputCurves(COutputCurves* curves);
    void SetOutputStrings(COutputStrings* strings);
    void SetOutputSurfaces(COutputSurfaces* surfaces);
    void SetModel(CAudioPluginModel* model);
    void SetState(Serialization::ISerializable* state);
    void SetHistoryManager(Serialization::CIncrementalHistoryManager* history);
    void SetMIDIController(IMIDIController* controller);
    void SetDefaultSettings(CAudioPluginDefaultSettings* settings);
    void SetMIDIInputDefault(CSwitch* value);
    void SetMIDIOutputDefault(CSwitch* value);
    void SetAutomationOutputDefault(CSwitch* value);
    void SetFactoryPresets(IPresets* presets);
    void SetFilePaths(const IAudioPluginDataPath* paths);

    /// Takes the 17 pointers of `source`.
    void CopyFrom(const IPluginGUIConnections& source);
    /// Sets the 17 pointers to null.
    void Clear();

private:
    // Pointers to const mark what can be read but not changed through the record: product info,
    // process info and file paths.
    const DataModel::Objects::IConstProductInfo* m_pProductInfo;
    const DSP::IProcessInfo* m_pProcessInfo;
    IInputParams* m_pInputParams;
    IOutputParams* m_pOutputParams;
    // Strings come before curves here, while the getters list curves first. Members are
    // initialized in this declaration order, so the constructor's list should be kept in step with
    // it.
    COutputStrings* m_pOutputStrings;
    COutputCurves* m_pOutputCurves;
    COutputSurfaces* m_pOutputSurfaces;
    CAudioPluginModel* m_pModel;
    Serialization::ISerializable* m_pState;
    Serialization::CIncrementalHistoryManager* m_pHistoryManager;
    IMIDIController* m_pMIDIController;
    CAudioPluginDefaultSettings* m_pDefaultSettings;
    CSwitch* m_pMIDIInputDefault;
    CSwitch* m_pMIDIOutputDefault;
    CSwitch* m_pAutomationOutputDefault;
    const IAudioPluginDataPath* m_pFilePaths;
    IPresets* m_pFactoryPresets;
};

} // namespace Orvex::Audio::Plugin
