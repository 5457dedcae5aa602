// The skin UI: each input is loaded into a skin window in a stand-in frame window, as the editor
// loads a skin. The input is split at its NUL bytes into "skin.xml" and the files "a.xml" and
// "b.xml" that it may include, in a folder of their own.
// Invariants: a parse that read its files to the end leaves every stack of the element handler
// empty (each start pushed what its end popped); after the unload (or a failed load, which
// unloads at once) the skin data holds no widget, light widget or layout cell, the model no
// object, and the frame window's content no view.

#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include "tools/CSkinWindowHost.h"
#include "skin_ui/CGUISkinWindow.h"
#include "core/CMemMessageLog.h"
#include "core/I2WaysIterator.h"
#include "core/IConstValueIterator.h"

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
    host.Load(path.c_str());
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
