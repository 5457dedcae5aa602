/*
 * Builds a settings pane with one automation checkbox per output parameter, topped by an "All
 * Parameters" checkbox that is linked to the rows. Labels, checkboxes and bindings are created
 * through the base pane, and the cells arrange them in a table inside a column. The use-global row
 * comes first, and each automation checkbox is tied to it. The column and table exist only while
 * the content is being built.
 */
#include "editor/settings/CAutomationSettingsPane.h"

#include <algorithm>

#include "editor/settings/SettingsBindings.h"
#include "datamodel/CCaptureParam.h"
#include "gui/layout/CTableLayoutCell.h"
#include "widgets/gui/CGUISysParamCheckBox.h"

namespace Orvex::Audio::Plugin {

using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;

namespace {

// A spacer for the middle column. It has no children to take a size from, so automatic sizing is
// turned off to keep the given one. The caller takes ownership, here by adding it to the table
// with true.
Layout::CGroupLayoutCell* EmptyCell(int width, int height)
{
    auto* cell = new Layout::CGroupLayoutCell(width, height, 0, 0, 0, Layout::eLayoutTypeVertical);
    cell->SetAutoSize(false);
    return cell;
}

} // namespace

CAutomationSettingsPane::CAutomationSettingsPane(TParameters const& outputParameters,
                                                 Containers::IVector<IAutomationSetting>& settings, TFlag* useGlobal)
    : CSettingsPane(useGlobal), m_parameters(outputParameters), m_settings(settings)
{
}

// Called here so that it runs while this class's members still exist; they are destroyed before
// the base destructor starts.
CAutomationSettingsPane::~CAutomationSettingsPane() { TearDown(); }

void CAutomationSettingsPane::BuildContent()
{
    using namespace Core::Align;
    Layout::CGroupLayoutCell column(0, 0, 15, 5, 15, Layout::eLayoutTypeVertical);
    AddUseGlobalRow(column, "Use global setting");

    Layout::CTableLayoutCell table(0, 0, 0, 0, 10, 5);
    // The table is a local object, so it is added with false: the column must not delete it.
    column.AddCell(&table, Layout::CLayoutOptions(), false);
    Graphics::CSharedFont regular = MakeRegularFont();
    Graphics::CSharedFont bold(regular);
    bold.SetWeight(700);
    Graphics::CSharedFont boldItalic(bold);
    boldItalic.SetItalic(true);

    table.AddRow(-1.0f, -1);
    table.AddCell(CellOf(AddLabel("Parameter Name", &bold)), Aligned(eHAlignCenter, eVAlignTop), true);
    table.AddCell(EmptyCell(0, 0), Layout::CLayoutOptions(), true);
    // Two labels stacked in one cell give the heading two lines without a second table row.
    auto* heading = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutTypeVertical);
    heading->AddCell(CellOf(AddLabel("Enable", &bold)), Layout::CLayoutOptions(), true);
    heading->AddCell(CellOf(AddLabel("Automation", &bold)), Layout::CLayoutOptions(), true);
    table.AddCell(heading, Aligned(eHAlignCenter, eVAlignTop), true);

    table.AddRow(-1.0f, -1);

    table.AddRow(-1.0f, -1);
    table.AddCell(CellOf(AddLabel("All Parameters ", &boldItalic)), Aligned(eHAlignLeft, eVAlignCenter), true);
    table.AddCell(EmptyCell(0, 15), Layout::CLayoutOptions(), true);
    // This value belongs to the pane alone and stands for no setting. Keep takes ownership and
    // returns the plain pointer that the checkbox and the link use.
    auto all = std::make_unique<CCaptureParam>();
    all->GetParamInfo().CopyFrom(CParamInfo(0, 0.0f, 1.0f, 0.0f, "", "", "", nullptr, true));
    CCaptureParam* allValue = Keep(std::move(all));
    auto* allBox = AddControl(std::make_unique<CGUISysParamCheckBox>(*allValue));
    table.AddCell(CellOf(allBox), Layout::CLayoutOptions(), true);
    LinkEnableToUseGlobal(*allBox);
    // One link serves the whole table: the value of the "All Parameters" box goes in here, and
    // each row adds its own binding in the loop below.
    auto* allLink = NewLink();
    allLink->AddObject(allValue);
    allLink->SetEnabled(true);
    allLink->SetSourceChangesOnly(true);

    table.AddRow(-1.0f, 5);

    // A row needs both a setting and a parameter at its index: 12 settings and 10 parameters give
    // 10 rows. If either is empty, the "All Parameters" row stands alone.
    const int rows = std::min(m_settings.GetCount(), m_parameters.GetCount());
    for (int i = 0; i < rows; ++i)
    {
        table.AddRow(-1.0f, -1);
        const char* name = m_parameters.GetAt(i).GetInfo().GetName();
        table.AddCell(CellOf(AddLabel(name != nullptr ? name : "", &regular)), Aligned(eHAlignLeft, eVAlignCenter),
                      true);
        table.AddCell(EmptyCell(0, 0), Layout::CLayoutOptions(), true);
        // The binding is kept by the pane because both the link and the row's checkbox refer to
        // it.
        auto* enable = Keep(NewEnableBinding(m_settings.GetAtMutable(i)));
        allLink->AddLinkedObject(enable);
        auto* box = AddControl(std::make_unique<CGUISysParamCheckBox>(*enable));
        table.AddCell(CellOf(box), Layout::CLayoutOptions(), true);
        LinkEnableToUseGlobal(*box);
    }

    FinishContent(column);
    // Comes after FinishContent, which needs the complete column. The table is destroyed before
    // the column, being declared later, so it is taken out first, without deletion, to leave no
    // dangling pointer.
    column.RemoveCell(&table, false);
}

} // namespace Orvex::Audio::Plugin
