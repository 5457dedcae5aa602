/*
 * Keeps a set of raw pointers that link a plug-in instance to its editor and hands them back
 * unchanged. Values enter one at a time through the setters or together through CopyFrom, leave
 * through the getters, and are dropped together by Clear. Nothing here dereferences, deletes or
 * checks a stored pointer, so whoever fills the record must keep the objects alive until it is
 * cleared or refilled. There is no lock and no change event: a caller that kept a getter's result
 * does not learn of a later change.
 */
#include "audio/plugin/CGUIConnections.h"

namespace Orvex::Audio::Plugin {

// A raw pointer member without an initializer holds an indeterminate value, so a connection
// missing from this list could pass a null check and be used. The entries follow the declaration
// order in the class, which is the order in which members are initialized.
CGUIConnections::CGUIConnections()
    : m_pProductInfo(nullptr), m_pProcessInfo(nullptr), m_pInputParams(nullptr), m_pOutputParams(nullptr),
      m_pOutputStrings(nullptr), m_pOutputCurves(nullptr), m_pOutputSurfaces(nullptr), m_pModel(nullptr),
      m_pState(nullptr), m_pHistoryManager(nullptr), m_pMIDIController(nullptr), m_pDefaultSettings(nullptr),
      m_pMIDIInputDefault(nullptr), m_pMIDIOutputDefault(nullptr), m_pAutomationOutputDefault(nullptr),
      m_pFilePaths(nullptr), m_pFactoryPresets(nullptr)
{
}

const DataModel::Objects::IConstProductInfo* CGUIConnections::GetProductInfo() const { return m_pProductInfo; }

const DSP::IProcessInfo* CGUIConnections::GetProcessInfo() const { return m_pProcessInfo; }

IPluginGUIConnections::IInputParams* CGUIConnections::GetInputParams() const { return m_pInputParams; }

IPluginGUIConnections::IOutputParams* CGUIConnections::GetOutputParams() const { return m_pOutputParams; }

IPluginGUIConnections::COutputCurves* CGUIConnections::GetOutputCurves() const { return m_pOutputCurves; }

IPluginGUIConnections::COutputStrings* CGUIConnections::GetOutputStrings() const { return m_pOutputStrings; }

IPluginGUIConnections::COutputSurfaces* CGUIConnections::GetOutputSurfaces() const { return m_pOutputSurfaces; }

// The method is const but the model it returns is not: constness of the record covers the pointer,
// not the object behind it.
CAudioPluginModel* CGUIConnections::GetModel() const { return m_pModel; }

Serialization::ISerializable* CGUIConnections::GetState() const { return m_pState; }

Serialization::CIncrementalHistoryManager* CGUIConnections::GetHistoryManager() const { return m_pHistoryManager; }

IMIDIController* CGUIConnections::GetMIDIController() const { return m_pMIDIController; }

CAudioPluginDefaultSettings* CGUIConnections::GetDefaultSettings() const { return m_pDefaultSettings; }

IPluginGUIConnections::CSwitch* CGUIConnections::GetMIDIInputDefault() const { return m_pMIDIInputDefault; }

IPluginGUIConnections::CSwitch* CGUIConnections::GetMIDIOutputDefault() const { return m_pMIDIOutputDefault; }

IPluginGUIConnections::CSwitch* CGUIConnections::GetAutomationOutputDefault() const
{
    return m_pAutomationOutputDefault;
}

IPluginGUIConnections::IPresets* CGUIConnections::GetFactoryPresets() const { return m_pFactoryPresets; }

const IAudioPluginDataPath* CGUIConnections::GetFilePaths() const { return m_pFilePaths; }

// Overwrites the pointer without releasing the object it named before. Null is accepted and makes
// the connection empty again; the other setters work the same way.
void CGUIConnections::SetProductInfo(const DataModel::Objects::IConstProductInfo* value) { m_pProductInfo = value; }

void CGUIConnections::SetProcessInfo(const DSP::IProcessInfo* value) { m_pProcessInfo = value; }

void CGUIConnections::SetInputParams(IPluginGUIConnections::IInputParams* value) { m_pInputParams = value; }

void CGUIConnections::SetOutputParams(IPluginGUIConnections::IOutputParams* value) { m_pOutputParams = value; }

void CGUIConnections::SetOutputCurves(IPluginGUIConnections::COutputCurves* value) { m_pOutputCurves = value; }

void CGUIConnections::SetOutputStrings(IPluginGUIConnections::COutputStrings* value) { m_pOutputStrings = value; }

void CGUIConnections::SetOutputSurfaces(IPluginGUIConnections::COutputSurfaces* value) { m_pOutputSurfaces = value; }

void CGUIConnections::SetModel(CAudioPluginModel* value) { m_pModel = value; }

void CGUIConnections::SetState(Serialization::ISerializable* value) { m_pState = value; }

void CGUIConnections::SetHistoryManager(Serialization::CIncrementalHistoryManager* value) { m_pHistoryManager = value; }

void CGUIConnections::SetMIDIController(IMIDIController* value) { m_pMIDIController = value; }

void CGUIConnections::SetDefaultSettings(CAudioPluginDefaultSettings* value) { m_pDefaultSettings = value; }

void CGUIConnections::SetMIDIInputDefault(IPluginGUIConnections::CSwitch* value) { m_pMIDIInputDefault = value; }

void CGUIConnections::SetMIDIOutputDefault(IPluginGUIConnections::CSwitch* value) { m_pMIDIOutputDefault = value; }

void CGUIConnections::SetAutomationOutputDefault(IPluginGUIConnections::CSwitch* value)
{
    m_pAutomationOutputDefault = value;
}

void CGUIConnections::SetFactoryPresets(IPluginGUIConnections::IPresets* value) { m_pFactoryPresets = value; }

void CGUIConnections::SetFilePaths(const IAudioPluginDataPath* value) { m_pFilePaths = value; }

// Reads through the interface getters, so the source may be another implementation of
// IPluginGUIConnections. The copy is shallow: afterwards both records name the same objects, but a
// later setter call on the source does not reach this one. A null in the source replaces a pointer
// held here, it is not skipped. Copying a record onto itself leaves it as it was.
void CGUIConnections::CopyFrom(const IPluginGUIConnections& source)
{
    m_pProductInfo = source.GetProductInfo();
    m_pProcessInfo = source.GetProcessInfo();
    m_pInputParams = source.GetInputParams();
    m_pOutputParams = source.GetOutputParams();
    m_pOutputCurves = source.GetOutputCurves();
    m_pOutputStrings = source.GetOutputStrings();
    m_pOutputSurfaces = source.GetOutputSurfaces();
    m_pModel = source.GetModel();
    m_pState = source.GetState();
    m_pHistoryManager = source.GetHistoryManager();
    m_pMIDIController = source.GetMIDIController();
    m_pDefaultSettings = source.GetDefaultSettings();
    m_pMIDIInputDefault = source.GetMIDIInputDefault();
    m_pMIDIOutputDefault = source.GetMIDIOutputDefault();
    m_pAutomationOutputDefault = source.GetAutomationOutputDefault();
    m_pFactoryPresets = source.GetFactoryPresets();
    m_pFilePaths = source.GetFilePaths();
}

// Forgets the pointers and leaves the objects untouched, which brings the record back to its state
// after construction; a second call changes nothing. A new connection needs a line here, in
// CopyFrom and in the constructor, or a cleared record would still hand out its old pointer.
void CGUIConnections::Clear()
{
    m_pProductInfo = nullptr;
    m_pProcessInfo = nullptr;
    m_pInputParams = nullptr;
    m_pOutputParams = nullptr;
    m_pOutputCurves = nullptr;
    m_pOutputStrings = nullptr;
    m_pOutputSurfaces = nullptr;
    m_pModel = nullptr;
    m_pState = nullptr;
    m_pHistoryManager = nullptr;
    m_pMIDIController = nullptr;
    m_pDefaultSettings = nullptr;
    m_pMIDIInputDefault = nullptr;
    m_pMIDIOutputDefault = nullptr;
    m_pAutomationOutputDefault = nullptr;
    m_pFactoryPresets = nullptr;
    m_pFilePaths = nullptr;
}

} // namespace Orvex::Audio::Plugin
