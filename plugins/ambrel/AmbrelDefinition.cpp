// Ambrel: the mid/side gain.
#include "aaxplugin/AAXPluginDefinition.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "audio/dsp/TMidSideFromStereoFilter.h"
#include "datamodel/CProductInfo.h"

namespace {

// Internal linkage lets the other plug-in definitions reuse the name g_product. GetProductInfo
// hands out this object's address, which stays valid until static destruction, so callers must not
// delete it.
const Orvex::DataModel::Objects::CProductInfo g_product("Ambrel", "2.42", "Copyright Morvik Audio",
                                                        "https://www.morvikaudio.com");

} // namespace

const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }

bool HasExtraMonoComponent() { return false; }

/// 'f2l8'
int GetAAXProductID() { return 0x66326C38; }

double GetDefaultOutputRefreshRate() { return 50.0; }

/// The framework's skin editor, owned by the caller.
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return new Orvex::Audio::Plugin::CAudioPluginSkinGUI(); }

Orvex::Audio::DSP::IFilter* CreateFilter()
{
    using namespace Orvex::Audio::DSP;
    // Wraps the filter type that Corvane returns bare in a mid/side stage. Each call allocates a
    // new chain and keeps no pointer to it.
    return new TMidSideFromStereoFilter<TFullStereoFromMonoFilter<Filters::CGain>>(0);
}
