/*
 * Supplies the pieces a test needs to run plug-in internals without a real module, filter, editor
 * or host. CTestModule builds the static settings over a scratch folder, CTestFilter describes
 * numbered parameters, CTestEditor carries a one-string state, and TParamObjects builds parameter
 * objects from the filter's descriptions. The filter and the editor report their destruction
 * through pointers supplied by the test, so ownership can be checked from outside.
 */
#pragma once

#include "tests/support/ViewlessEditor.h"
#include "audio/dsp/CBaseCoreDSPFilter.h"
#include "audio/dsp/CProcessInfo.h"
#include "audio/plugin/CAudioPluginFilePathsBase.h"
#include "audio/plugin/CAudioPluginInternalsBase.h"
#include "audio/plugin/IPluginGUI.h"
#include "audio/plugin/TAudioPluginConfig.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CProductInfo.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "tests/plugin/PluginTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Audio::Plugin::Testing {

/// Module paths inside a scratch folder; the files need not exist.
class CTestFilePaths : public CAudioPluginFilePathsBase
{
public:
    // Kept in a static because the paths object is default-constructed and cannot be passed a
    // folder. There is one value for the whole process: set it before constructing the paths,
    // which read it just once.
    static std::string& Folder()
    {
        static std::string folder;
        return folder;
    }
    CTestFilePaths()
    {
        m_globalPreferencesFile = (Folder() + "/global.pref").c_str();
        m_factoryPresetsFile = (Folder() + "/factory.presets").c_str();
        m_defaultSkinFile = (Folder() + "/default.xml").c_str();
        m_manualFile = (Folder() + "/manual.pdf").c_str();
        m_legalFolder = (Folder() + "/Legal").c_str();
    }
};

/// One module's static settings over a scratch folder, built per test.
class CTestModule
{
public:
    // The order matters: CTestFilePaths copies the folder into its paths when it is constructed,
    // so the folder has to be set before the config is built.
    CTestModule()
    {
        CTestFilePaths::Folder() = temp.Path();
        config = std::make_unique<TAudioPluginConfig<CTestFilePaths>>();
    }
    // Declared before the config, so the config is destroyed first, while the scratch folder
    // object still exists.
    TempFolder temp;
    std::unique_ptr<TAudioPluginConfig<CTestFilePaths>> config;
};

/// A filter with `inputs` parameters ("P0" ... from -10 to 10, default i) and `outputs`
/// output parameters; tells a flag when it is destroyed.
class CTestFilter : public DSP::CBaseCoreDSPFilter
{
public:
    // Parameter 3, for instance, is "P3" with default 3. Defaults stay within the range up to P10,
    // so ask for at most eleven inputs if a test relies on that. The flag and the sync object are
    // not owned and must outlive the filter.
    CTestFilter(int inputs, int outputs, bool* destroyed = nullptr, DSP::IOutputDataSync* sync = nullptr)
        : m_Info(1, 1), m_pDestroyed(destroyed), m_pSync(sync)
    {
        m_InputParamsInfo.GetElements().Resize(inputs, true);
        for (int i = 0; i < inputs; ++i)
        {
            DataModel::Objects::CParamInfo& info = m_InputParamsInfo.GetElements().GetData()[i];
            info.SetName(("P" + std::to_string(i)).c_str());
            info.SetMin(-10.0f);
            info.SetMax(10.0f);
            info.SetDefault(float(i));
        }
        m_OutputParamsInfo.GetElements().Resize(outputs, true);
    }
    ~CTestFilter() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    // The copy shares both pointers with the original, so destroying a clone sets the same flag.
    DSP::IFilter* Clone() const override { return new CTestFilter(*this); }
    const DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        static const DataModel::Objects::CProductInfo info("Test filter", "3", "", "");
        return info;
    }
    const DSP::IProcessInfo& GetProcessInfo() const override { return m_Info; }
    DSP::IOutputDataSync* GetOutputDataSync() override { return m_pSync; }

private:
    DSP::CProcessInfo m_Info;
    bool* m_pDestroyed;
    DSP::IOutputDataSync* m_pSync;
};

/// An editor whose state is one text, "skin"; an empty stream resets it to "".
class CTestEditor : public OrvexTest::CViewlessEditor
{
public:
    // A null log turns recording off. The log is not owned and must outlive the editor, because
    // the destructor still writes "deleted" to it.
    explicit CTestEditor(std::vector<std::string>* log = nullptr) : m_pLog(log) {}
    ~CTestEditor() override
    {
        if (m_pLog)
            m_pLog->push_back("deleted");
    }
    void SetConnections(IPluginGUIConnections* connections) override
    {
        if (m_pLog)
            m_pLog->push_back(connections ? "connected" : "disconnected");
    }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteString("skin", skin.c_str());
    }
    // Succeeds even when the stream has no "skin", since a missing value means a reset and not an
    // error.
    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        char* text = nullptr;
        // Both conditions are needed: a std::string must not be assigned from a null pointer. The
        // buffer belongs to this method, and delete[] accepts the null left by a stream without
        // the value.
        skin = stream.ReadString("skin", text) && text ? text : "";
        delete[] text;
        return true;
    }
    std::string skin;

private:
    std::vector<std::string>* m_pLog;
};

/// The host adapter's parameter objects: one per description, at its default.
template <class TInterface>
class TParamObjects : public virtual TInterface
{
public:
    // Builds the objects in the order of the descriptions, so an index means the same parameter on
    // both sides. Each description is copied into its object, and the value is then set to the
    // default explicitly.
    explicit TParamObjects(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
        {
            m_Params.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
            m_Params.back()->GetParamInfo() = infos.GetAt(i);
            m_Params.back()->SetValue(infos.GetAt(i).GetDefault());
        }
    }
    int GetCount() const override { return int(m_Params.size()); }
    // The index is not checked; it must lie between 0 and GetCount() - 1.
    const DataModel::Objects::CCaptureParam& GetAt(int index) const override { return *m_Params[index]; }
    DataModel::Objects::CCaptureParam& GetAtMutable(int index) override { return *m_Params[index]; }
    // A snapshot in index order, so a test can compare all values before and after an operation.
    std::vector<float> Values() const
    {
        std::vector<float> values;
        for (const auto& param : m_Params)
            values.push_back(param->GetValue());
        return values;
    }

private:
    // Held by pointer so that the objects keep their addresses while the vector grows.
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};

using CInputParamObjects = TParamObjects<CAudioPluginInternalsBase::IInputParams>;
using COutputParamObjects = TParamObjects<CAudioPluginInternalsBase::IOutputParams>;

} // namespace Orvex::Audio::Plugin::Testing
