#pragma once

#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// The command line of skin-ui-dump: FILE, then in any order --png OUT, --plugin BUNDLE and,
/// with --plugin, --set NAME=VALUE (repeatable).
struct SSkinUIDumpOptions
{
    std::string file;
    std::string png;
    std::string bundle;
    std::vector<std::string> sets;
};

/// The usage text.
extern const char* const kSkinUIDumpUsage;

/// Reads the arguments into options. -1 to go on; else the exit status after printing the usage
/// (0 for a lone --help, on stdout; 2 for a usage error, on stderr).
int ReadSkinUIDumpOptions(int argc, char** argv, SSkinUIDumpOptions& options);

} // namespace Orvex::SkinEngine
