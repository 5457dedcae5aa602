// orvex-host gui: an instance's editor opened in a host window and saved as a PNG.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/appkit/AppKit.h"
#include "host/lib/CHostEditor.h"
#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"

namespace Orvex::Host::Tool {

// Opens the editor of a newly loaded instance, lets the main loop run briefly and saves the window
// as a PNG. Arguments and the output path are checked first, before any bundle code runs. Modal
// requests are collected while the editor is up, then printed and judged before the image is
// written. An error alert or an empty view therefore ends the run with no PNG written.
const char* const kGuiHelp =
    "usage: orvex-host gui BUNDLE --png FILE [--set NAME=VALUE]...\n"
    "Opens the editor of a fresh instance (after the --set values, in their own units) in a host\n"
    "window of the size the editor asks for, runs the main loop for a while so that its values\n"
    "are shown, and saves the window as a PNG. Alerts are answered with their first button and\n"
    "file panels cancelled; each is printed. An error alert, a bundle without an editor or a\n"
    "file that cannot be written ends with an error.\n";

namespace {

// Long enough for several refreshes of the editor's 50 ms proxies.
constexpr double kRunSeconds = 0.4;

} // namespace

int Gui(const std::vector<std::string>& args)
{
    std::string bundle, png;
    std::vector<std::string> sets;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // A repeated --png replaces the earlier one, while --set values pile up in the order
        // given.
        if (a == "--png")
            png = OptionValue(args, i);
        else if (a == "--set")
            sets.push_back(OptionValue(args, i));
        else
            TakeBundle(a, bundle);
    }
    if (bundle.empty())
        Fail("gui needs a BUNDLE");
    if (png.empty())
        Fail("gui needs --png FILE");
    if (PathExists(png) && !IsRegularFile(png))
        Fail(png + " is not a regular file");
    const size_t slash = png.rfind('/');
    // "out/a.png" gives "out" and "a.png" gives ".". "/a.png" needs its own case, since cutting at
    // position 0 would leave an empty folder name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : png.substr(0, slash);
    if (access(folder.c_str(), W_OK) != 0)
        Fail("cannot write " + png + ": " + std::strerror(errno));

    SLoaded loaded(bundle, 48000.0f);
    // Applied before the editor exists, so it opens on these values.
    ApplySets(*loaded.instance, sets);

    NSApplicationLoad();
    // Has to precede Open, since an editor may raise an alert while opening and nobody is there to
    // answer it.
    CHostEditor::ScriptModalAnswers();

    CHostEditor editor(*loaded.instance);
    std::string error;
    if (!editor.Open(error))
        Fail(loaded.bundle.GetModulePath() + ": " + error);
    const AAX_Point size = editor.GetReportedSize();
    // An empty view skips the run loop, but its failure waits until the modal requests are
    // printed, as one of them may explain it.
    const bool empty = size.horz < 1 || size.vert < 1;
    if (!empty)
        editor.RunFor(kRunSeconds);
    std::string alert;
    for (const CHostEditor::SModalRequest& request : CHostEditor::TakeModalRequests())
    {
        std::cout << request.text << "\n";
        // Only the first error alert is kept for the failure message; later ones are still
        // printed.
        if (request.error && alert.empty())
            alert = "the editor showed an " + request.text;
    }
    if (!alert.empty())
        Fail(alert);
    if (empty)
        Fail(loaded.bundle.GetModulePath() + ": the bundle has no editor (its view size is " +
             std::to_string(static_cast<int>(size.horz)) + "x" + std::to_string(static_cast<int>(size.vert)) + ")");
    if (!editor.WritePNG(png, error))
        Fail(error);
    // The casts drop any fraction, so a width of 640.5 prints as 640.
    std::cout << "size: " << static_cast<int>(size.horz) << "x" << static_cast<int>(size.vert) << "\n";
    const std::string skin = ShownSkinFile(*loaded.instance, loaded.bundle.GetModulePath());
    if (!skin.empty())
        std::cout << "skin: " << skin << "\n";
    std::cout << "png: " << png << "\n";
    editor.Close();
    return 0;
}

} // namespace Orvex::Host::Tool
