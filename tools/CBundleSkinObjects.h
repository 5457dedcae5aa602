#pragma once

#include "tools/CSkinWindowHost.h"
#include "audio/dsp/CProcessInfo.h"
#include "audio/plugin/CGUIConnections.h"
#include "core/CMemMessageLog.h"
#include "datamodel/CAction.h"
#include "datamodel/CProductInfo.h"
#include "host/lib/CHostBundle.h"
#include "host/lib/CHostInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

class CHostParam;

/// A plug-in bundle's instance as a skin sees it in the plug-in's editor, for the skin tools:
/// the bundle is loaded and one instance created through the host library, and its
/// parameters, read through the host's parameter calls, are published with the editor's own
/// routines (the defines, "dsp.inputN", "dsp.outputN" and their paused forms). The editor's
/// actions are there under their ids and only report that no editor runs them. What the host
/// cannot see stays out: units, MIDI settings, output curves and the plug-in model's objects.
///
/// Ranges: the value texts of both ends when both are plain numbers, else 0 to steps - 1 (or 0
/// to 1). Outlives the skin window it publishes into. [main-thread]
class CBundleSkinObjects : public CSkinWindowHost::IPublisher
{
public:
    /// At most this many parameters are taken from a bundle.
    static constexpr int kMaxParameters = 1024;

    CBundleSkinObjects();
    CBundleSkinObjects(const CBundleSkinObjects&) = delete;
    CBundleSkinObjects& operator=(const CBundleSkinObjects&) = delete;
    /// Drops the published sources, destroys the instance, then unloads the bundle.
    ~CBundleSkinObjects() override;

    /// path is a bundle folder ("X.aaxplugin") or its module file. False with a one-line reason
    /// when it is neither, when the bundle does not load, the instance cannot be created or
    /// its parameters cannot be read.
    bool Open(const std::string& path, std::string& error);
    /// Sets each NAME=VALUE (value in the parameter's own units, or one of its step texts)
    /// through the host's parameter path; false with a reason at the first one refused.
    bool SetParameters(const std::vector<std::string>& sets, std::string& error);

    /// The plug-in's name (the effect's first name).
    const std::string& GetName() const { return m_name; }
    /// What the pre-parse pass logged, copied when Publish ran.
    const CoreUtilities::CMemMessageLog& GetPreParseMessages() const { return m_preParseMessages; }

    // CSkinWindowHost::IPublisher
    void SetDefines(Containers::INamedAttributes& variables) override;
    bool Publish(CGUISkinWindow& skin, ISkinModelExposure& exposure) override;

private:
    template <class I>
    class TParams;

    bool ReadParameters(std::string& error);
    void Close();

    Host::CHostBundle m_bundle;
    std::unique_ptr<Host::CHostInstance> m_instance;
    std::string m_name;
    std::unique_ptr<DataModel::Objects::CProductInfo> m_product;
    std::unique_ptr<Audio::DSP::CProcessInfo> m_process;
    std::vector<std::unique_ptr<CHostParam>> m_params;
    std::unique_ptr<Audio::Plugin::IPluginGUIConnections::IInputParams> m_inputs;
    std::unique_ptr<Audio::Plugin::IPluginGUIConnections::IOutputParams> m_outputs;
    Audio::Plugin::CGUIConnections m_connections;
    std::vector<std::unique_ptr<DataModel::Objects::CAction>> m_actions;
    CoreUtilities::CMemMessageLog m_preParseMessages;
};

} // namespace Orvex::SkinEngine
