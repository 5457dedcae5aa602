// The skin UI: each input is loaded into a skin window in a stand-in frame window, as the editor
// loads a skin. The input is split at its NUL bytes into "skin.xml" and the files "a.xml" and
// "b.xml" that it may include, in a folder of their own.
// Invariants: a parse that read its files to the end leaves every stack of the element handler
// empty (each start pushed what its end popped); a skin that loaded is 0 to 16384 pixels a side
// (the editor's cap) and is drawn (up to 4 million pixels); after the unload (or a failed load, which
// unloads at once) the skin data holds no widget, light widget or layout cell, the model no
// object, and the frame window's content no view.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "tools/CSkinWindowHost.h"
#include "skin_ui/CGUISkinWindow.h"
#include "core/CMemMessageLog.h"
#include "core/I2WaysIterator.h"
#include "core/IConstValueIterator.h"
#include "platform/appkit/AppKitTesting.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace Orvex;
using namespace Orvex::SkinEngine;

namespace {

const char* const kFiles[] = {"skin.xml", "a.xml", "b.xml"};

/// Whether the XML reader stopped a file before its end (a fatal error), leaving elements open.
bool StoppedEarly(CoreUtilities::CMemMessageLog const& log)
{
    for (int i = 0; i < log.GetCount(); ++i)
        if (std::strncmp(log.GetMessage(i).text.GetString(), "Fatal error line", 16) == 0)
            return true;
    return false;
}

int CountObjects(CGUISkinWindow& skin)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> it(
        skin.GetSkinData().GetSkinModel().GetConstAllObjects().CreateIdIterator());
    int count = 0;
    for (it->First(); !it->IsDone(); it->Next())
        ++count;
    return count;
}

int CountChildren(GUI::IWidget& widget)
{
    std::unique_ptr<Containers::I2WaysIterator<GUI::IWidget*>> children(widget.CreateChildrenIterator());
    int count = 0;
    if (children)
        for (children->First(); !children->IsDone(); children->Next())
            ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;
    static Orvex::Fuzz::CFuzzFolder folder("orvex-fuzz-skin-ui");
    const std::string input(reinterpret_cast<const char*>(data), size);
    folder.WriteSplitFiles(input, kFiles, sizeof kFiles / sizeof kFiles[0]);
    const std::string path = (folder.Path() / kFiles[0]).string();

    CSkinWindowHost host;
    CGUISkinWindow& skin = host.GetSkinWindow();
    if (host.Load(path.c_str()))
    {
        const Core::C2DSize size = skin.GetSize();
        ORVEX_FUZZ_CHECK(size.width >= 0 && size.width <= CGUISkinWindow::kMaxSide);
        ORVEX_FUZZ_CHECK(size.height >= 0 && size.height <= CGUISkinWindow::kMaxSide);
        // Drawing runs every widget's graphics over the whole skin; skins above 4 million pixels
        // are not drawn, so that one input cannot take the run's memory.
        void* window = skin.GetNativeWindow();
        if (window != nullptr && std::int64_t(size.width) * size.height <= 4194304)
            OrvexWindowRender(static_cast<NSWindow*>(window));
    }
    if (!StoppedEarly(skin.GetLastMessages()))
        ORVEX_FUZZ_CHECK(skin.GetUIFactory().GetStackEntriesLeftByLastParse() == 0);
    host.Unload();
    ORVEX_FUZZ_CHECK(!skin.IsLoaded());
    ORVEX_FUZZ_CHECK(skin.GetSkinData().GetWidgets().empty());
    ORVEX_FUZZ_CHECK(skin.GetSkinData().GetLightWidgets().empty());
    ORVEX_FUZZ_CHECK(skin.GetSkinData().GetLayoutCells().empty());
    ORVEX_FUZZ_CHECK(CountObjects(skin) == 0);
    if (GUI::IWidget* content = host.GetFrame().GetContentWidget())
        ORVEX_FUZZ_CHECK(CountChildren(*content) == 0);
    return 0;
}
