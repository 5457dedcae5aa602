/*
 * Turns the command line into an SSkinUIDumpOptions. The first argument is taken as the file
 * without a look at its form, and the rest is read as pairs of option and value. One flag collects
 * the errors of all checks and stops the loop, so every usage error ends in the same text and
 * status 2.
 */
#include "tools/SkinUIDumpOptions.h"

#include <cstdio>
#include <cstring>

namespace Orvex::SkinEngine {

const char* const kSkinUIDumpUsage =
    "usage: skin-ui-dump FILE [--png OUT] [--plugin BUNDLE [--set NAME=VALUE]...]\n"
    "Loads the skin FILE into a skin window and prints the font, the widget tree (class, frame in\n"
    "window coordinates, drawer size, bindings with positions count and response curve, tool\n"
    "tip), the tool tips, the model's objects and the messages.\n"
    "--png OUT saves the skin window as a PNG file.\n"
    "--plugin BUNDLE loads the plug-in bundle (an .aaxplugin folder or its module), creates an\n"
    "instance and gives the skin what the plug-in's editor gives it: the plug-in's defines, its\n"
    "parameters as \"dsp.inputN\" and \"dsp.outputN\" with their own value texts, and the editor's\n"
    "actions, which only report that no editor runs them. Without it the skin loads without a\n"
    "plug-in, and a skin bound to a plug-in's objects fails on each as an unknown identifier.\n"
    "--set NAME=VALUE sets a parameter first, in its own units.\n";

int ReadSkinUIDumpOptions(int argc, char** argv, SSkinUIDumpOptions& options)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
    {
        std::fputs(kSkinUIDumpUsage, stdout);
        return 0;
    }
    bool ok = argc >= 2;
    if (ok)
        options.file = argv[1];
    // Steps by two, so an option at the very end has no value: "FILE --png" fails, as does an
    // empty value.
    for (int i = 2; ok && i < argc; i += 2)
    {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        std::string* single = std::strcmp(option, "--png") == 0      ? &options.png
                              : std::strcmp(option, "--plugin") == 0 ? &options.bundle
                                                                     : nullptr;
        if (value == nullptr || value[0] == '\0')
            ok = false;
        else if (single != nullptr)
        {
            // A filled string means that the option was given before; a second --png or --plugin
            // is a usage error.
            ok = single->empty();
            *single = value;
        }
        else if (std::strcmp(option, "--set") == 0)
            options.sets.push_back(value);
        else
            ok = false;
    }
    // Checked after the loop because --set may stand before --plugin.
    if (ok && options.bundle.empty() && !options.sets.empty())
        ok = false;
    if (ok)
        return -1;
    std::fputs(kSkinUIDumpUsage, stderr);
    return 2;
}

} // namespace Orvex::SkinEngine
