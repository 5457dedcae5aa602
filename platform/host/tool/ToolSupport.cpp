/*
 * Turns command-line text into checked values, loaded bundles and parameter settings, and formats
 * codes for printing. Bad arguments end in Fail, which throws SFailure with the text to show, so a
 * caller gets either a usable value or an exception. SLoaded loads the bundle first and creates
 * the instance from its effect and component; ApplySets then works on that created instance. Warn
 * only prints, and execution goes on after it.
 */
#include "platform/host/tool/ToolSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <sys/stat.h>

namespace Orvex::Host::Tool {

[[noreturn]] void Fail(const std::string& message) { throw SFailure{message}; }

const std::string& OptionValue(const std::vector<std::string>& args, size_t& i)
{
    if (i + 1 >= args.size())
        Fail("missing value after " + args[i]);
    return args[++i];
}

// While bundle is empty, an empty argument passes both checks and leaves it empty, so a later
// argument can still fill it. A lone - is refused as an option.
void TakeBundle(const std::string& argument, std::string& bundle)
{
    if (!argument.empty() && argument[0] == '-')
        Fail("unknown option " + argument);
    if (!bundle.empty())
        Fail("unexpected argument " + argument);
    bundle = argument;
}

void Warn(const std::string& message) { std::cerr << "orvex-host: " << message << "\n"; }

// stat follows symbolic links, so a link to a regular file counts; a directory or a failed lookup
// gives false.
bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Both ends are included, and NaN gives false because it fails the comparisons.
bool IsRateInRange(double rate) { return rate >= 1000.0 && rate <= 768000.0; }

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string FourCC(uint32_t value)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

double ParseNumber(const std::string& text, const char* what)
{
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        Fail(std::string("bad ") + what + " '" + text + "'");
    return value;
}

long ParseInteger(const std::string& text, const char* what, long minimum, long maximum)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > maximum)
        Fail(std::string("bad ") + what + " '" + text + "'");
    return value;
}

SLoaded::SLoaded(const std::string& path, float rate)
{
    std::string error;
    if (!bundle.Load(path, error))
        Fail(error);
    instance = std::make_unique<CHostInstance>(bundle.GetEffect(), bundle.GetComponent());
    CHostInstance::SSetup setup;
    setup.sampleRate = rate;
    if (!instance->Create(setup, error))
        Fail(bundle.GetModulePath() + ": " + error);
}

SLoaded::~SLoaded()
{
    // The instance was built from the bundle's effect and component, so it goes before they are
    // unloaded.
    instance.reset();
    bundle.Unload();
}

void ApplySets(CHostInstance& instance, const std::vector<std::string>& sets)
{
    for (const std::string& set : sets)
    {
        const size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0)
            Fail("bad --set '" + set + "' (NAME=VALUE)");
        std::string error;
        if (!instance.SetParameterFromText(set.substr(0, equals), set.substr(equals + 1), error))
            Fail(error);
    }
}

} // namespace Orvex::Host::Tool
