// The definition the effect-parameters tests instantiate: a mono gain with a product name that
// exercises the name rules.
#include "tests/aax/TestPluginDefinition.h"

#include "aaxplugin/AAXPluginDefinition.h"
#include "audio/dsp/CGain.h"
#include "datamodel/CProductInfo.h"

namespace {

const Orvex::DataModel::Objects::CProductInfo g_product("Morvik's Testa AAX (Stereo)", "1.0", "Copyright", "web");

Orvex::Audio::DSP::IFilter* CreateGain() { return new Orvex::Audio::DSP::Filters::CGain(); }

} // namespace

Orvex::Audio::DSP::IFilter* (*AAXTest::g_createFilter)() = &CreateGain;

const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_product; }
bool HasExtraMonoComponent() { return false; }
int GetAAXProductID() { return 0x74737461; }
double GetDefaultOutputRefreshRate() { return 50.0; }
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI() { return nullptr; }
Orvex::Audio::DSP::IFilter* CreateFilter() { return AAXTest::g_createFilter(); }
