/*
 * Sends model file loads to an installed reader, or without one to a local parse of the MODEL
 * section. Both load functions look up the shared reader pointer on each call, so installing or
 * removing a reader affects only later loads.
 */
#include "audio/plugin/PluginModelFiles.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "core/CMemMessageLog.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

namespace {

std::atomic<IPluginModelFileReader*> g_reader{nullptr};

/// Reads the file's MODEL section into the model with a skin parser and a model factory that
/// write into the log: everything, or, after a successful pre-parse, what it requested.
bool ReadModelSection(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log,
                      bool preParse)
{
    SkinEngine::CSkinParser parser(log);
    bool read = false;
    {
        SkinEngine::CSkinModelFactory factory(log, parser, model, nullptr, nullptr);
        // A failed pre-parse skips Parse and leaves the result false.
        if (!preParse || factory.PreParse(path))
            read = factory.Parse(path, preParse);
        // Runs after success and failure alike, while the factory still exists; the factory is
        // destroyed at the end of this block, before the parser.
        parser.ResetHandlers();
    }
    return read;
}

} // namespace

void SetPluginModelFileReader(IPluginModelFileReader* reader) { g_reader = reader; }

bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand& persistentChanged,
                         Core::ICommand& persistentNotify, SkinEngine::CSkinModel* sharedModel)
{
    // A single atomic load into a local, so the null test and the call use the same pointer even
    // if the reader is replaced in between.
    if (IPluginModelFileReader* reader = g_reader)
        return reader->LoadPluginModelFile(path, model, connections, log, persistentChanged, persistentNotify,
                                           sharedModel);
    return ReadModelSection(path, model, log, true);
}

bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log)
{
    if (IPluginModelFileReader* reader = g_reader)
        return reader->LoadSharedModelFile(path, model, log);
    // Passing false skips the pre-parse, so Parse alone decides the result.
    return ReadModelSection(path, model, log, false);
}

} // namespace Orvex::Audio::Plugin
