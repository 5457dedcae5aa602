// FaultyForgetful: a mono gain whose state restore loses the gain, for the validation tests.
#include "aaxplugin/AAXPluginDefinition.h"
#include "datamodel/CProductInfo.h"
#include "tests/host/faulty/FaultyParts.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("FaultyForgetful", "1.0", "Copyright Morvik Audio", "web");

} // namespace

const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }
bool HasExtraMonoComponent() { return false; }
int GetAAXProductID() { return 0x66616673; }
double GetDefaultOutputRefreshRate() { return 50.0; }
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return new Orvex::Testing::Faulty::CForgetfulEditor(); }
Orvex::Audio::DSP::IFilter* CreateFilter() { return new Orvex::Audio::DSP::Filters::CGain(); }
