#pragma once

// The entry functions of a deliverable's definition (plugins/<name>/), the only code that
// differs between the bundles. The host adapter calls them by name.

namespace Orvex::DataModel::Objects {
class CProductInfo;
}
namespace Orvex::Audio::DSP {
class IFilter;
}
namespace Orvex::Audio::Plugin {
class IPluginGUI;
}

/// The module's product record; the same object for the module's life.
const Orvex::DataModel::Objects::CProductInfo* GetProductInfo();
/// True when the description adds a mono-only second component.
bool HasExtraMonoComponent();
/// The AAX product ID, a four-character code.
int GetAAXProductID();
/// Output refreshes per second.
double GetDefaultOutputRefreshRate();
/// A new editor owned by the caller, or null.
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI();
/// A new filter owned by the caller, or null.
Orvex::Audio::DSP::IFilter* CreateFilter();
