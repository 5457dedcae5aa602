#pragma once

#include <vector>

#include "audio/plugin/IConstMIDICCMessage.h"
#include "audio/plugin/IMIDICCSetting.h"
#include "editor/settings/CSettingsPane.h"
#include "core/IVector.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "widgets/gui/CGUIParamTextControl.h"

namespace Orvex::Audio::Plugin {

/// The "MIDI Input" and "MIDI Output" panes: a table with one row per parameter (name, channel,
/// CC, enable, "Learn", response, Min, Max), an "All Parameters " row that sets the channel,
/// enable or response of every row, and, with a use-global flag, "Use global setting", which
/// greys the table out. Learn copies the last received message's channel and CC into the row
/// while it is on; at most one row learns. [main-thread]
class CMIDICCSettingsPane : public CSettingsPane
{
public:
    using TParameters =
        Containers::IConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

    /// All borrowed; useGlobal may be null (global configuration). An input pane until
    /// SetOutput.
    CMIDICCSettingsPane(IConstMIDICCMessage const& lastMessage, TParameters const& parameters,
                        Containers::IVector<IMIDICCSetting>& settings, TFlag* useGlobal);
    ~CMIDICCSettingsPane() override;

    /// The output pane's channels run from 1, the input pane's from 0 (any channel).
    void SetOutput(bool output) { m_output = output; }

    // The current build (for inspection): the All row's values and each row's Learn value and
    // Min and Max controls; rows in order.
    DataModel::Objects::CCaptureParam* GetAllChannel() { return m_allChannel; }
    DataModel::Objects::CCaptureParam* GetAllEnable() { return m_allEnable; }
    DataModel::Objects::CCaptureParam* GetAllResponse() { return m_allResponse; }
    int GetRowCount() const { return int(m_rows.size()); }
    struct CRow
    {
        GUI::IWidget* channel;
        GUI::IWidget* controller;
        GUI::IWidget* enable;
        GUI::IWidget* learnButton;
        GUI::IWidget* response;
        DataModel::Objects::CCaptureParam* learn;
        DataModel::GUIWidgets::CGUIParamTextControl* minimum;
        DataModel::GUIWidgets::CGUIParamTextControl* maximum;
    };
    CRow const& GetRow(int index) const { return m_rows[std::size_t(index)]; }
    /// The All row's channel box, enable box and response list.
    GUI::IWidget* GetAllControl(int index) const { return m_allControls[std::size_t(index)]; }

protected:
    void BuildContent() override;
    void TearDown() override;

private:
    IConstMIDICCMessage const& m_lastMessage;
    TParameters const& m_parameters;
    Containers::IVector<IMIDICCSetting>& m_settings;
    bool m_output = false;
    DataModel::Objects::CCaptureParam* m_allChannel = nullptr;
    DataModel::Objects::CCaptureParam* m_allEnable = nullptr;
    DataModel::Objects::CCaptureParam* m_allResponse = nullptr;
    std::vector<GUI::IWidget*> m_allControls;
    std::vector<CRow> m_rows;
};

} // namespace Orvex::Audio::Plugin
