#pragma once

#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CStringViewer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A light widget that shows the text of a string object (element TEXT with a "string_id").
/// Colours and size stay the drawer's defaults until the element handler sets them.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the widget or be replaced
/// through the viewer's Connect first.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    CGUIStringViewer(Controls::CStringViewer::TConstString& string, bool transparent);
    ~CGUIStringViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    Controls::CStringViewer& GetStringViewer() { return m_stringViewer; }
    Graphics::CTextDrawer& GetDrawer() { return m_drawer; }

private:
    Controls::CStringViewer m_stringViewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace Orvex::DataModel::GUIWidgets
