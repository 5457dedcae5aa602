#pragma once

#include <memory>

#include "editor/settings/CSettingsPane.h"
#include "editor/settings/SettingsBindings.h"
#include "core/TCommand.h"
#include "datamodel/TICaptureValue.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "widgets/gui/CGUISysParamCheckBox.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"

namespace Orvex::Audio::Plugin {

/// The "General" pane: the skin file path with "Browse...", the "Use global skin" flag (preset
/// configuration), which locks the path while set, and the output data refresh rate (global
/// configuration). Its controls live as long as the pane; each content build shows them again.
/// [main-thread]
class CGeneralSettingsPane : public CSettingsPane
{
public:
    using TRate = Core::TValue<double, Core::CEventProvider>;

    /// All borrowed; useGlobalSkin and refreshRate may be null.
    CGeneralSettingsPane(DataModel::TICaptureValue<char const*>& skinPath, TFlag* useGlobalSkin, TRate* refreshRate);
    ~CGeneralSettingsPane() override;

    // The controls (for inspection); the optional ones are null when absent.
    GUI::Widgets::CTextEditBoxBase& GetSkinPathBox() { return m_pathBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalBox() { return m_useGlobalBox.get(); }
    DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateBox() { return m_rateBox.get(); }

    /// Lets the user choose a skin file; a confirmed choice replaces the path text.
    void OnBrowse();

protected:
    void BuildContent() override;
    /// Drops the lock's targets and the labels; the controls stay.
    void TearDown() override;

private:
    DataModel::TICaptureValue<char const*>& m_skinPath;
    Core::TCommand<CGeneralSettingsPane> m_browseCommand;
    GUI::Widgets::CTextEditBoxBase m_pathBox;
    GUI::Widgets::CButton m_browseButton;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_lockLink;
    std::unique_ptr<CSettingsFlagBinding> m_flagBinding;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_useGlobalBox;
    std::unique_ptr<CSettingsNumberBinding> m_rateBinding;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_rateBox;
};

} // namespace Orvex::Audio::Plugin
