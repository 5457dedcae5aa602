// The plug-in definition that the editor tests link: a mono gain without an editor of its own.
#include "aaxplugin/AAXPluginDefinition.h"
#include "audio/dsp/CGain.h"
#include "datamodel/CProductInfo.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("Orvex Editor Test", "1.0", "Copyright", "web");

} // namespace

const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }
bool HasExtraMonoComponent() { return false; }
int GetAAXProductID() { return 0x65646974; }
double GetDefaultOutputRefreshRate() { return 50.0; }
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return nullptr; }
Orvex::Audio::DSP::IFilter* CreateFilter() { return new Orvex::Audio::DSP::Filters::CGain(); }
