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

/// Reads the MODEL section of a plug-in model file into a skin model, publishing the
/// plug-in's defines and objects first: the editor layer's reader, installed once per bundle
/// (SetPluginModelFileReader) before the first instance connects. [loop-thread] Problems go
/// into the log as messages of type 0.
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

/// [loop-thread] Forward to the installed reader. Without one, the file's MODEL section is
/// read with a skin parser and a model factory writing into the log (the plug-in model after
/// a pre-parse, false and nothing built when that fails), but nothing of the plug-in is
/// published: a model that refers to the plug-in's objects fails with an error.
bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand& persistentChanged,
                         Core::ICommand& persistentNotify, SkinEngine::CSkinModel* sharedModel);
bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log);

} // namespace Orvex::Audio::Plugin
