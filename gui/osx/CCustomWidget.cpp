/*
 * Gives both widget classes the default framework view, placed in a parent widget or directly in a
 * native view.
 */
#include "gui/osx/CCustomWidget.h"

namespace Orvex::GUI {

bool CCustomWidget::CreateNativeView(IWidget& parent) { return CreateDefaultViewIn(parent); }

bool CIsolationWidget::CreateNativeView(IWidget& parent) { return CreateDefaultViewIn(parent); }

bool CIsolationWidget::CreateInNativeView(void* nativeView) { return CreateDefaultView(static_cast<id>(nativeView)); }

} // namespace Orvex::GUI
