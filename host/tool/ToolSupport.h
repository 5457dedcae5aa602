#pragma once

// What the subcommands of orvex-host share: failing with a one-line message, reading option
// values and numbers, and a bundle loaded with one created instance.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/lib/CHostBundle.h"
#include "host/lib/CHostInstance.h"

namespace Orvex::Host::Tool {

/// Thrown by Fail; main prints it as the one line on stderr.
struct SFailure
{
    std::string message;
};

[[noreturn]] void Fail(const std::string& message);

/// The value after the option at args[i], stepping i onto it; fails when there is none.
const std::string& OptionValue(const std::vector<std::string>& args, size_t& i);

/// An argument no option took: the bundle, the first time; fails on an unknown option or a
/// second such argument.
void TakeBundle(const std::string& argument, std::string& bundle);

/// One line on stderr that does not end the command ("orvex-host: " first).
void Warn(const std::string& message);

/// Whether path names a regular file (not a device, a FIFO or a folder).
bool IsRegularFile(const std::string& path);
/// Whether anything (of any kind) is at path.
bool PathExists(const std::string& path);
/// The skin file an open editor of the instance shows, as its state and the preferences it
/// saved name it; "" when they name none.
std::string ShownSkinFile(CHostInstance& instance, const std::string& modulePath);
/// The sample rates the host runs: 1000 to 768000 Hz.
bool IsRateInRange(double rate);

double ParseNumber(const std::string& text, const char* what);
/// Fails naming the range for a text that is no whole number in it.
long ParseInteger(const std::string& text, const char* what, long minimum, long maximum);

/// The bundle and one created instance.
struct SLoaded
{
    CHostBundle bundle;
    std::unique_ptr<CHostInstance> instance;

    SLoaded(const std::string& path, float rate);
    ~SLoaded();
};

/// Sets every NAME=VALUE of sets through the instance's parameter path.
void ApplySets(CHostInstance& instance, const std::vector<std::string>& sets);

} // namespace Orvex::Host::Tool
