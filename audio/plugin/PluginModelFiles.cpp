#include "audio/plugin/PluginModelFiles.h"

#include "core/CCharString.h"
#include "core/CMemMessageLog.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

namespace {

std::atomic<IPluginModelFileReader*> g_reader{nullptr};

void ReportNoReader(const char* path, CoreUtilities::CMemMessageLog& log)
{
    Core::CCharString text("No reader for the MODEL section of model files is installed: ");
    text.Append(path != nullptr ? path : "");
    log.AddMessage(0, text.GetString(), 0);
}

} // namespace

void SetPluginModelFileReader(IPluginModelFileReader* reader)
{
    g_reader = reader;
}

bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand& persistentChanged,
                         Core::ICommand& persistentNotify, SkinEngine::CSkinModel* sharedModel)
{
    if (IPluginModelFileReader* reader = g_reader)
        return reader->LoadPluginModelFile(path, model, connections, log, persistentChanged, persistentNotify,
                                           sharedModel);
    ReportNoReader(path, log);
    return false;
}

bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log)
{
    if (IPluginModelFileReader* reader = g_reader)
        return reader->LoadSharedModelFile(path, model, log);
    ReportNoReader(path, log);
    return false;
}

} // namespace Orvex::Audio::Plugin
