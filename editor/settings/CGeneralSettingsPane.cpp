/*
 * Lets the user type or browse for a skin file path and, where the caller passes the values in,
 * set a use-global flag and a refresh rate. The constructor makes the controls and bindings once;
 * BuildContent shows and arranges them anew on each build, and TearDown empties the lock link but
 * keeps the controls. The path box and the file dialog both work on m_skinPath. The flag reaches
 * the path controls through m_lockLink, so that link must be filled before they are tied to it.
 */
#include "editor/settings/CGeneralSettingsPane.h"

#include "core/CFilePath.h"
#include "gui/osx/CFileOpenDialog.h"

namespace Orvex::Audio::Plugin {

using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CMultipleCaptureParamLink;

namespace {

Layout::CGroupLayoutCell* Row(int spacing)
{
    return new Layout::CGroupLayoutCell(0, 0, 0, 0, spacing, Layout::eLayoutTypeHorizontal);
}

} // namespace

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::TICaptureValue<char const*>& skinPath, TFlag* useGlobalSkin,
                                           TRate* refreshRate)
    : CSettingsPane(useGlobalSkin), m_skinPath(skinPath), m_browseCommand(this, &CGeneralSettingsPane::OnBrowse),
      m_pathBox(&skinPath)
{
    m_pathBox.SetChangeOnType(true);
    m_browseButton.GetClickedEvent().Connect(&m_browseCommand);
    if (useGlobalSkin != nullptr)
    {
        m_lockLink = std::make_unique<CMultipleCaptureParamLink>();
        m_lockLink->SetEnabled(true);
        // Reversed, because a set flag has to disable its targets: flag 1 gives enabled 0.
        m_lockLink->SetReverse(true);
        m_flagBinding = NewFlagBinding(*useGlobalSkin);
        m_useGlobalBox = std::make_unique<CGUISysParamCheckBox>(*m_flagBinding);
    }
    if (refreshRate != nullptr)
    {
        // The rate runs from 1 to 500 with a default of 20, and the box shows it without decimals.
        m_rateBinding = NewNumberBinding(*refreshRate, 1.0f, 500.0f, 20.0f);
        m_rateBox = std::make_unique<CGUISysParamTextEditBox>(*m_rateBinding);
        m_rateBox->GetTextControl().GetConverter().SetValueFormat("%.0f");
        m_rateBox->GetTextControl().GetConverter().SetTextTemplate("{value}");
    }
}

CGeneralSettingsPane::~CGeneralSettingsPane()
{
    SetContent(nullptr, false);
    m_browseButton.GetClickedEvent().Disconnect(&m_browseCommand);
    // Called here because the base destructor can no longer reach this class's override.
    TearDown();
    // Both boxes were built on bindings held by this pane, so they go while the bindings still
    // exist.
    m_useGlobalBox.reset();
    m_rateBox.reset();
}

void CGeneralSettingsPane::BuildContent()
{
    using namespace Core::Align;
    Layout::CGroupLayoutCell column(0, 0, 15, 5, 5, Layout::eLayoutTypeVertical);
    Layout::CLayoutOptions left;
    left.SetHAlign(eHAlignLeft);
    auto show = [this](GUI::CWidget& control) {
        control.CreateInWidget(GetBackgroundHost());
        control.Invalidate();
    };

    if (m_useGlobalBox)
    {
        // The source goes in again with each build: the teardown empties the link.
        m_lockLink->AddObject(m_flagBinding.get());
        SetLockLink(m_lockLink.get());
        show(*m_useGlobalBox);
        auto* row = Row(5);
        row->AddCell(CellOf(m_useGlobalBox.get()), Layout::CLayoutOptions(), true);
        row->AddCell(CellOf(AddLabel("Use global skin", nullptr)), Layout::CLayoutOptions(), true);
        column.AddCell(row, left, true);
    }
    auto* gap = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutTypeVertical);
    gap->SetAutoSize(false);
    column.AddCell(gap, left, true);
    column.AddCell(CellOf(AddLabel("Skin file path:", nullptr)), left, true);

    m_pathBox.SetSize(Core::C2DSize(450, 20));
    show(m_pathBox);
    show(m_browseButton);
    m_browseButton.SetTitle("Browse...");
    auto* pathRow = Row(10);
    pathRow->AddCell(CellOf(&m_pathBox), Layout::CLayoutOptions(), true);
    pathRow->AddCell(CellOf(&m_browseButton), Layout::CLayoutOptions(), true);
    column.AddCell(pathRow, left, true);
    // Only the path controls are tied to the flag; the rate box below stays editable whatever the
    // flag says.
    LinkEnableToUseGlobal(m_pathBox);
    LinkEnableToUseGlobal(m_browseButton);

    if (m_rateBox)
    {
        m_rateBox->SetSize(Core::C2DSize(35, m_rateBox->GetSize().height));
        show(*m_rateBox);
        auto* row = Row(5);
        row->AddCell(CellOf(AddLabel("Output data refresh rate:", nullptr)), Layout::CLayoutOptions(), true);
        row->AddCell(CellOf(m_rateBox.get()), Layout::CLayoutOptions(), true);
        row->AddCell(CellOf(AddLabel("Hz", nullptr)), Layout::CLayoutOptions(), true);
        column.AddCell(row, left, true);
    }
    FinishContent(column);
}

void CGeneralSettingsPane::TearDown()
{
    // The link exists only when a use-global flag was given.
    if (m_lockLink)
        m_lockLink->Disconnect();
    CSettingsPane::TearDown();
}

void CGeneralSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    // The dialog opens at the present path only if that file exists; a null or stale path leaves
    // the dialog's own starting place.
    char const* current = m_skinPath.GetValue();
    if (current != nullptr && Core::CFilePath::Exists(current))
        dialog.SetInitialPath(current);
    char* chosen = nullptr;
    if (dialog.Run(this, &chosen) && chosen != nullptr)
        m_skinPath.SetValue(chosen);
    // The array belongs to this method and is freed after a cancel too, when it may still be null.
    delete[] chosen;
}

} // namespace Orvex::Audio::Plugin
