#pragma once

#include "gui/osx/CWidget.h"

namespace Orvex::GUI {

/// A widget drawn entirely by the framework: a plain view of the framework's "CWidget" class
/// over NSView, showing what its graphics draw. [main-thread]
class CCustomWidget : public CWidget
{
public:
    /// Creates the view in the parent widget's view; false when the parent has none or the
    /// events target vetoes the creation.
    bool CreateNativeView(IWidget& parent) override;
};

/// A framework view that may also be created inside a foreign view, isolating the toolkit's
/// view tree from the host's: it can be moved into another host view, hidden, resized or torn
/// down as one view. [main-thread]
class CIsolationWidget : public CWidget
{
public:
    bool CreateNativeView(IWidget& parent) override;
    /// Creates the view inside the native view (any NSView, also one the host owns), first
    /// destroying a view the widget has; false when it is no view or the creation is vetoed.
    bool CreateInNativeView(void* nativeView);
};

} // namespace Orvex::GUI
