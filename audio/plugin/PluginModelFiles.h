#pragma once

namespace Orvex::Core {
class ICommand;
}
namespace Orvex::CoreUtilities {
class CMemMessageLog;
}
namespace Orvex::SkinEngine {
class CSkinModel;
}

namespace Orvex::Audio::Plugin {

class IPluginGUIConnections;

/// Reads the MODEL section of a plug-in model file into a skin model. The reader belongs to
/// the editor layer, which builds the skin parser and the model factory and publishes the
/// plug-in's objects; it is installed once per bundle (SetPluginModelFileReader) before the
/// first instance connects. [loop-thread] Problems go into the log as messages of type 0.
class IPluginModelFileReader
{
public:
    /// Publishes the plug-in's defines and objects (binding the two commands to them) and,
    /// when given, the shared model's objects into `model`, then parses the file's MODEL
    /// section; false when the pre-parse or the parse failed.
    virtual bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model,
                                     const IPluginGUIConnections& connections, CoreUtilities::CMemMessageLog& log,
                                     Core::ICommand& persistentChanged, Core::ICommand& persistentNotify,
                                     SkinEngine::CSkinModel* sharedModel) = 0;
    /// Parses the file's MODEL section into `model`; nothing of the plug-in is published.
    virtual bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model,
                                     CoreUtilities::CMemMessageLog& log) = 0;
    virtual ~IPluginModelFileReader() = default;
};

/// [main-thread] Installs the bundle's reader (borrowed, it must outlive every model load);
/// null removes it.
void SetPluginModelFileReader(IPluginModelFileReader* reader);

/// [loop-thread] Forwards to the installed reader; without one, writes an error naming the
/// file into the log and returns false, so that no model is loaded.
bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand& persistentChanged,
                         Core::ICommand& persistentNotify, SkinEngine::CSkinModel* sharedModel);
bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log);

} // namespace Orvex::Audio::Plugin
