// FaultyAllocating: a mono gain that allocates in its callback, for the validation tests.
#include "aaxplugin/AAXPluginDefinition.h"
#include "datamodel/CProductInfo.h"
#include "tests/host/faulty/FaultyParts.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("FaultyAllocating", "1.0", "Copyright Morvik Audio", "web");

} // namespace

const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }
bool HasExtraMonoComponent() { return false; }
int GetAAXProductID() { return 0x6661616C; }
double GetDefaultOutputRefreshRate() { return 50.0; }
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return nullptr; }
Orvex::Audio::DSP::IFilter* CreateFilter() { return new Orvex::Testing::Faulty::CAllocatingGain(); }
