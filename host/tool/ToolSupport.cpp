/*
 * Turns command-line text and paths into checked values and keeps a loaded bundle together with
 * its one instance. Bad input leaves the parsers and SLoaded through Fail, whose exception unwinds
 * to main, so code after such a call can rely on the result. Argument loops use OptionValue and
 * TakeBundle; SLoaded then loads the bundle and creates the instance that ApplySets works on.
 * ShownSkinFile searches the instance's saved chunks as text and gives an empty string instead of
 * failing.
 */
#include "host/tool/ToolSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include <sys/stat.h>

namespace Orvex::Host::Tool {

[[noreturn]] void Fail(const std::string& message) { throw SFailure{message}; }

// The reference points into args, so it holds as long as args is unchanged. A value that starts
// with "-" is taken as it is.
const std::string& OptionValue(const std::vector<std::string>& args, size_t& i)
{
    if (i + 1 >= args.size())
        Fail("missing value after " + args[i]);
    return args[++i];
}

// An empty argument passes both tests and leaves bundle empty, so the caller must still test for
// that after its loop.
void TakeBundle(const std::string& argument, std::string& bundle)
{
    if (!argument.empty() && argument[0] == '-')
        Fail("unknown option " + argument);
    if (!bundle.empty())
        Fail("unexpected argument " + argument);
    bundle = argument;
}

void Warn(const std::string& message) { std::cerr << "orvex-host: " << message << "\n"; }

// stat follows links, so a link to a regular file counts; a path that cannot be examined does not.
bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// lstat looks at the link itself, so a link whose target is gone still counts as present.
bool PathExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

namespace {

// The text of the first <tag>...</tag> in xml at or after from, with the five entities undone;
// false when there is none.
bool ElementText(const std::string& xml, const std::string& tag, size_t from, std::string& text)
{
    const std::string open = "<" + tag + ">";
    const size_t start = xml.find(open, from);
    // A missing start tag passes its npos on to stop, so one test covers both tags.
    const size_t stop = start == std::string::npos ? start : xml.find("</" + tag + ">", start);
    if (stop == std::string::npos)
        return false;
    const std::string raw = xml.substr(start + open.size(), stop - start - open.size());
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    text.clear();
    // One pass from left to right that does not look at its own output again: "&amp;lt;" becomes
    // "&lt;" and not "<".
    for (size_t i = 0; i < raw.size();)
    {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
            if (raw.compare(i, std::strlen(entity), entity) == 0)
            {
                text += c;
                i += std::strlen(entity);
                replaced = true;
                break;
            }
        if (!replaced)
            text += raw[i++];
    }
    return true;
}

// A skin path as the plug-in stores it: relative to the data folder unless it starts with "/".
std::string InDataFolder(const std::string& dataFolder, const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : dataFolder + "/" + path;
}

// Bounded, since the preferences are the user's file.
constexpr std::streamsize kMaxPreferencesFile = 1 << 20;

} // namespace

std::string ShownSkinFile(CHostInstance& instance, const std::string& modulePath)
{
    std::vector<CHostInstance::SChunk> chunks;
    std::string error;
    if (!instance.SaveChunks(chunks, error))
        return {};
    // "/p/Foo.so" becomes "/p/Foo", and the data folder "/p/Foo data". A path of three characters
    // or fewer is kept whole.
    std::string base = modulePath.substr(0, modulePath.size() - (modulePath.size() > 3 ? 3 : 0)); // ".so"
    const std::string dataFolder = base + " data";
    for (const CHostInstance::SChunk& chunk : chunks)
    {
        // Built from the byte range and not from a C string, so zero bytes ahead of the XML do not
        // end the search.
        const std::string xml(chunk.bytes.begin(), chunk.bytes.end());
        const size_t gui = xml.find("<GUI>");
        std::string flag, file;
        if (gui == std::string::npos || !ElementText(xml, "useDefault", gui, flag))
            continue;
        // The first chunk with a useDefault after <GUI> decides. "0" selects the skin named in the
        // chunk, and another value the one in the preferences.
        if (flag == "0")
            return ElementText(xml, "skinFile", gui, file) ? InDataFolder(dataFolder, file) : std::string();
        // The global skin, which the editor wrote into the user's preferences when it showed it.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        // An empty XDG_CONFIG_HOME counts as unset and falls back to HOME.
        const std::string root = config && *config ? config : std::string(home ? home : "") + "/.config";
        const size_t slash = base.rfind('/');
        const std::string preferences =
            root + "/Morvik Audio/" + base.substr(slash == std::string::npos ? 0 : slash + 1) + "/global.pref";
        if (!IsRegularFile(preferences))
            return dataFolder + "/Skins/default.xml";
        std::ifstream in(preferences, std::ios::binary);
        std::string text(static_cast<size_t>(kMaxPreferencesFile), '\0');
        // A file shorter than the buffer sets the stream's fail bit, so gcount, not the stream
        // state, tells how much text there is.
        in.read(&text[0], kMaxPreferencesFile);
        text.resize(static_cast<size_t>(in.gcount()));
        return ElementText(text, "skinFile", 0, file) ? InDataFolder(dataFolder, file)
                                                      : dataFolder + "/Skins/default.xml";
    }
    return {};
}

// Both ends are included; a NaN fails both comparisons and is refused.
bool IsRateInRange(double rate) { return rate >= 1000.0 && rate <= 768000.0; }

double ParseNumber(const std::string& text, const char* what)
{
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // count against this text.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since strtod then leaves end at the terminator as if all had
    // been read. "1.5x" stops at the x, and isfinite refuses "inf" and "nan", which strtod
    // accepts.
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        Fail(std::string("bad ") + what + " '" + text + "'");
    return value;
}

// Base 10 is fixed, so "010" is ten and "0x10" is refused at the x.
long ParseInteger(const std::string& text, const char* what, long minimum, long maximum)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < minimum || value > maximum)
        Fail(std::string("bad ") + what + " '" + text + "' (" + std::to_string(minimum) + " to " +
             std::to_string(maximum) + ")");
    return value;
}

// If Fail throws here the destructor does not run; the members are then destroyed in reverse
// order, the instance before the bundle it was made from.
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
    // The instance was made from the bundle's effect and component, so it must be gone before the
    // bundle is unloaded.
    instance.reset();
    bundle.Unload();
}

// Applies the entries in order and stops at the first bad one, with the earlier ones already set.
void ApplySets(CHostInstance& instance, const std::vector<std::string>& sets)
{
    for (const std::string& set : sets)
    {
        // The split is at the first "=", so "A=b=c" sets A to "b=c", "A=" passes an empty text and
        // "=5" is refused.
        const size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0)
            Fail("bad --set '" + set + "' (NAME=VALUE)");
        std::string error;
        if (!instance.SetParameterFromText(set.substr(0, equals), set.substr(equals + 1), error))
            Fail(error);
    }
}

} // namespace Orvex::Host::Tool
