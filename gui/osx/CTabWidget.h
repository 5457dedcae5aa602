#pragma once

#include "core/TArgCommand.h"
#include "gui/osx/CWidget.h"

namespace Orvex::GUI::Widgets {

/// A tab view (NSTabView) whose pages are widgets; it keeps the selected page index, which
/// survives the native view and is applied again at creation. Pages are owned by their
/// creators; the tab view holds only their views. [main-thread]
class CTabWidget : public CWidget
{
public:
    /// 200 x 200, nothing selected (-1), can become key view.
    CTabWidget();
    ~CTabWidget() override;

    /// Appends a page labelled with the title (null gives ""), creating the page's view in
    /// this widget first when it has none; the first page is selected. The page moves to
    /// (0, 0) of the tab's content area.
    void AddTab(IWidget& page, char const* title);
    /// Removes every page, reporting no selection meanwhile; the kept index stays.
    void RemoveAllTabs();
    /// Keeps the index and selects that page when there is one (a negative index selects
    /// nothing).
    void SelectTab(int index);
    /// The page selected natively, else the kept index (-1 when nothing was ever selected).
    int GetSelectedIndex();
    /// Where the user's selections arrive: keeps the index.
    void SetSelectedIndexField(int index) { m_selectedIndex = index; }

    bool CreateNativeView(IWidget& parent) override;

private:
    int ItemCount() const;

    int m_selectedIndex = -1;
    id m_delegate = nil; // owned
    Core::TArgCommand<CTabWidget, int> m_selectionCommand;
};

} // namespace Orvex::GUI::Widgets
