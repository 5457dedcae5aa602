/*
 * Adds the module's static settings to the arguments and leaves all work to the base class, which
 * still uses those settings in its destructor, so they must outlive the instance.
 */
#include "audio/plugin/CAudioPluginInternals.h"

#include "audio/plugin/GetStaticSettings.h"

namespace Orvex::Audio::Plugin {

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter, double defaultOutputRefreshRate, IPluginGUI* editor,
                                             const DataModel::Objects::IConstProductInfo* productInfo)
    : CAudioPluginInternalsBase(filter, defaultOutputRefreshRate, editor, productInfo, &GetStaticSettings())
{
}

CAudioPluginInternals::~CAudioPluginInternals() = default;

} // namespace Orvex::Audio::Plugin
