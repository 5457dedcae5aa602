#pragma once

#include <memory>
#include <vector>

#include "core/CEventProvider.h"
#include "core/IEnable.h"
#include "core/TValue.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "graphics/CSharedFont.h"
#include "gui/CTextLightWidget.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CScrollablePane.h"

namespace Orvex::Audio::Plugin {

/// What the settings panes share: a scroll pane whose content, a host filled with the system
/// text background colour, is built when the pane's native view is created and torn down when
/// it is destroyed, so that it can be built again; the host covers the laid-out content and at
/// least what the scroll view shows of it; the lists that own what a build made; and
/// the use-global lock, which disables the controls given to LinkEnableToUseGlobal while the
/// use-global flag is set. [main-thread]
class CSettingsPane : public GUI::Widgets::CScrollablePane, protected GUI::CWidgetEventsTarget
{
public:
    CSettingsPane(CSettingsPane const&) = delete;
    CSettingsPane& operator=(CSettingsPane const&) = delete;
    /// Lets go of the content and tears it down.
    ~CSettingsPane() override;

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    /// The scroll view with the content built, the host fitted to what it shows.
    bool CreateNativeView(GUI::IWidget& parent) override;

    /// The host of the content's controls and labels.
    GUI::CLightWidgetAdapter& GetBackgroundHost() { return m_host; }
    // What the current build holds (for inspection).
    int GetControlCount() const { return int(m_widgets.size()); }
    /// The native controls in the order the build made them.
    GUI::IWidget& GetControlAt(int index) { return *m_widgets[std::size_t(index)]; }
    int GetLabelCount() const { return int(m_labels.size()); }
    /// The text of label index, in the order the build made them.
    char const* GetLabelText(int index) const { return m_labels[std::size_t(index)]->GetText().GetValue(); }
    int GetValueCount() const { return int(m_values.size()); }
    int GetLockTargetCount() const { return m_lockTargets; }

    /// Makes the control a target of the use-global lock; nothing without a lock.
    void LinkEnableToUseGlobal(Core::IEnable& control);

protected:
    using TFlag = Core::TValue<bool, Core::CEventProvider>;

    /// useGlobal: borrowed, may be null (no lock then).
    explicit CSettingsPane(TFlag* useGlobal);

    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    void OnDestroy(GUI::IEvent const& event) override;
    /// Fits the host to the pane's new size (the tab view sizes its pages).
    void OnSize(GUI::ISizeEvent const& event) override;

    /// Builds the content inside the created host; runs after the default creation.
    virtual void BuildContent() = 0;
    /// Links, then controls, then labels, then values; every list ends empty.
    virtual void TearDown();

    /// The lock link with the flag's binding as source and the flag's check box with its label
    /// as a left-aligned row of the column; nothing without a flag.
    void AddUseGlobalRow(Layout::CGroupLayoutCell& column, char const* text);
    /// A transparent label in the host's root, in the given font (the default one when null).
    GUI::LightWidgets::CTextLightWidget* AddLabel(char const* text, Graphics::IFont const* font);
    /// Creates the control in the host, keeps it and synchronises it once.
    template <class Control>
    Control* AddControl(std::unique_ptr<Control> control)
    {
        Control* raw = control.get();
        raw->CreateInWidget(m_host);
        m_widgets.push_back(std::move(control));
        raw->Invalidate();
        return raw;
    }
    template <class Value>
    Value* Keep(std::unique_ptr<Value> value)
    {
        Value* raw = value.get();
        m_values.push_back(std::shared_ptr<void>(std::move(value)));
        return raw;
    }
    DataModel::Objects::CMultipleCaptureParamLink* NewLink();
    DataModel::Objects::CCaptureParamLink* NewSingleLink();
    /// Lays the column out, sizes the host to it and shows both scrollers.
    void FinishContent(Layout::CGroupLayoutCell& column);
    /// A 14-pixel copy of a label's default font.
    Graphics::CSharedFont MakeRegularFont();
    /// A layout cell of the label's or the control's size, for the build's temporary layout.
    static Layout::ILayoutCell* CellOf(GUI::ILightWidget* label);
    static Layout::ILayoutCell* CellOf(GUI::IWidget* control);
    static Layout::CLayoutOptions Aligned(Core::Align::EHAlign h, Core::Align::EVAlign v);

    /// Makes the link the lock that LinkEnableToUseGlobal feeds (null: none).
    void SetLockLink(DataModel::Objects::CMultipleCaptureParamLink* link) { m_lockLink = link; }

    TFlag* m_useGlobal;

private:
    /// The content's size decides the scrollers; the host then grows to the visible area too.
    void FitHost();

    GUI::CLightWidgetAdapter m_host;
    /// The laid-out content's size; empty without content.
    Core::C2DSize m_contentSize;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_singleLinks;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_links;
    std::vector<std::unique_ptr<GUI::IWidget>> m_widgets;
    std::vector<GUI::LightWidgets::CTextLightWidget*> m_labels;
    std::vector<std::shared_ptr<void>> m_values;
    DataModel::Objects::CMultipleCaptureParamLink* m_lockLink = nullptr;
    int m_lockTargets = 0;
};

} // namespace Orvex::Audio::Plugin
