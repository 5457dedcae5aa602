// The work of the editor's actions and pop-up menu items; each does nothing yet.
#include "audio/plugin/editor/CAudioPluginSkinGUI.h"

namespace Orvex::Audio::Plugin {

void CAudioPluginSkinGUI::DisplayAbout() {}
void CAudioPluginSkinGUI::OpenSkinsWebPage() {}
void CAudioPluginSkinGUI::OpenWebsite() {}
void CAudioPluginSkinGUI::OpenManual() {}
void CAudioPluginSkinGUI::OpenMenu() {}
void CAudioPluginSkinGUI::OpenLegalInformation() {}
void CAudioPluginSkinGUI::LoadPreset() {}
void CAudioPluginSkinGUI::SavePreset() {}
void CAudioPluginSkinGUI::ResetPresetMIDISettings() {}
void CAudioPluginSkinGUI::SetPresetSkin() {}
void CAudioPluginSkinGUI::UseGlobalSkin() {}
void CAudioPluginSkinGUI::OpenPresetSettings() {}
void CAudioPluginSkinGUI::OpenGlobalSettings() {}
void CAudioPluginSkinGUI::LoadFactoryPreset(int) {}

} // namespace Orvex::Audio::Plugin
