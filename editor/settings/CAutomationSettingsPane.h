#pragma once

#include "audio/plugin/IAutomationSetting.h"
#include "editor/settings/CSettingsPane.h"
#include "core/IVector.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::Audio::Plugin {

/// The "Automation Output" pane: one check box per output parameter switching its automation
/// output, an "All Parameters " box that sets every row (an action: it starts unticked and
/// never shows the rows) and, with a use-global flag, "Use global setting", which locks the
/// others. Rows: the smaller of the numbers of settings and parameters. [main-thread]
class CAutomationSettingsPane : public CSettingsPane
{
public:
    using TParameters =
        Containers::IConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

    /// All borrowed; useGlobal may be null (global configuration).
    CAutomationSettingsPane(TParameters const& outputParameters, Containers::IVector<IAutomationSetting>& settings,
                            TFlag* useGlobal);
    ~CAutomationSettingsPane() override;

protected:
    void BuildContent() override;

private:
    TParameters const& m_parameters;
    Containers::IVector<IAutomationSetting>& m_settings;
};

} // namespace Orvex::Audio::Plugin
