#pragma once

#include "audio/plugin/CAudioPluginInternalsBase.h"

namespace Orvex::Audio::Plugin {

/// The plug-in instance that the host adapter creates: the internals bound to the module's
/// one set of static settings (its file paths and global defaults).
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    /// [main-thread] Takes ownership of `filter` and `editor`; `productInfo` may be null.
    CAudioPluginInternals(DSP::IFilter* filter, double defaultOutputRefreshRate, IPluginGUI* editor,
                          const DataModel::Objects::IConstProductInfo* productInfo);
    ~CAudioPluginInternals() override;
};

} // namespace Orvex::Audio::Plugin
