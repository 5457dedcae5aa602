#pragma once

namespace Orvex::Containers {
class INamedAttributes;
}
namespace Orvex::Core {
class ICommand;
}
namespace Orvex::CoreUtilities {
class CMemMessageLog;
}
namespace Orvex::SkinEngine {
class CSkinModel;
class ISkinModel;
class ISkinModelExposure;
} // namespace Orvex::SkinEngine

namespace Orvex::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in instance in a skin model: its defines and its objects under fixed ids.
//
//   dsp.input%d, dsp.output%d, dsp.output_curve%d, dsp.output_string%d and
//   dsp.output_surface%d (the format of the output surfaces is ours), each with the paused
//   form <id>.paused (1 stops the proxy following its source, 0 resumes);
//   midi.last_message (its refresh time only), midi.last_message.channel and .cc (read-only);
//   midi.input%d.<s> and midi.output%d.<s> for s in channel, cc, min, max, enabled.
//
// Objects are made only for ids that the exposure record asks for (everything without one)
// and are owned by the model. The sources belong to the instance and outlive the model.

/// The surface id format.
extern char const* const kOutputSurfaceIdFormat;

/// Sets PLUGIN_AUDIO_INPUTS_COUNT, PLUGIN_AUDIO_OUTPUTS_COUNT, PLUGIN_NAME,
/// PLUGIN_INPUT_PARAMS_COUNT and PLUGIN_OUTPUT_PARAMS_COUNT, each when its source exists.
void SetPluginDefines(const IPluginGUIConnections& connections, Containers::INamedAttributes& variables);

/// Publishes the instance's objects into `model`. The first change listener follows every
/// input parameter and MIDI setting, the second those of them whose type is not 3, the MIDI
/// listeners the input or output settings; every listener may be null. Add results are not
/// looked at: a taken id leaves that object to the model. [model's thread]
void PublishPluginObjects(const IPluginGUIConnections& connections, SkinEngine::ISkinModel& model,
                          SkinEngine::ISkinModelExposure* exposure, Core::ICommand* firstChangeListener,
                          Core::ICommand* secondChangeListener, Core::ICommand* midiInputListener,
                          Core::ICommand* midiOutputListener);

/// Pre-parses the file, publishes the plug-in (and, when given, the shared model's objects)
/// into `model`, then parses it; the defines are variables of both passes. False when a pass
/// failed (nothing is published when the pre-parse failed). [model's thread]
bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                         CoreUtilities::CMemMessageLog& log, Core::ICommand* firstChangeListener,
                         Core::ICommand* secondChangeListener, SkinEngine::CSkinModel* sharedModel);

/// Reads a model file that refers to nothing of the plug-in.
bool LoadModelFile(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log);

/// Installs the two loaders above as the instance framework's model file reader. Done once per
/// module when it is loaded (a static initialiser of this library), so before the first
/// instance connects; repeating it does nothing more.
void InstallPluginModelFileReader();

} // namespace Orvex::Audio::Plugin
