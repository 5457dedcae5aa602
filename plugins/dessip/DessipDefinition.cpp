// Dessip: the linked stereo gain.
#include "aaxplugin/AAXPluginDefinition.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TStereoFromMonoFilter.h"
#include "datamodel/CProductInfo.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("Dessip", "2.43", "Copyright Morvik Audio",
                                                        "https://www.morvikaudio.com");

} // namespace

// Repeated calls return the same pointer, to an object with static storage, so it must not be
// freed.
const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }

bool HasExtraMonoComponent() { return false; }

/// 'g96x'
int GetAAXProductID() { return 0x67393678; }

double GetDefaultOutputRefreshRate() { return 50.0; }

/// The framework's skin editor, owned by the caller.
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return new Orvex::Audio::Plugin::CAudioPluginSkinGUI(); }

Orvex::Audio::DSP::IFilter* CreateFilter()
{
    using namespace Orvex::Audio::DSP;
    // Uses TStereoFromMonoFilter where the dual gain uses TFullStereoFromMonoFilter, and passes no
    // constructor arguments. The new object is returned without being stored here.
    return new TStereoFromMonoFilter<Filters::CGain>();
}
