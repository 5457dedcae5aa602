#pragma once

#include "gui/osx/CWindow.h"

namespace Orvex::GUI {

/// The framed top-level window: a standard window, titled and closable.
class CFrameWindow : public CWindow
{
public:
    bool CreateNativeWindow(void* nativeParent) override { return CreateStandardWindow(nativeParent); }
};

} // namespace Orvex::GUI
