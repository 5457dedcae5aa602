// Corvane: the dual stereo gain.
#include "aaxplugin/AAXPluginDefinition.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "datamodel/CProductInfo.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("Corvane", "2.42", "Copyright Morvik Audio",
                                                        "https://www.morvikaudio.com");

} // namespace

// This and the functions below have external linkage and the same names in each plug-in
// definition, so one binary can link just one of these files.
const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }

bool HasExtraMonoComponent() { return false; }

/// '0698'
int GetAAXProductID() { return 0x30363938; }

double GetDefaultOutputRefreshRate() { return 50.0; }

/// The framework's skin editor, owned by the caller.
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return new Orvex::Audio::Plugin::CAudioPluginSkinGUI(); }

Orvex::Audio::DSP::IFilter* CreateFilter()
{
    using namespace Orvex::Audio::DSP;
    // CGain sits directly in the full-stereo wrapper, with no mid/side stage around it. Repeated
    // calls give separate filter objects.
    return new TFullStereoFromMonoFilter<Filters::CGain>(0, -1);
}
