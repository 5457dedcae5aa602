#include "gui/osx/SystemOpen.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace Orvex::GUI {

namespace {

char const* const kDefaultOpenProgram = "xdg-open";

std::string& OpenProgram()
{
    static std::string program(kDefaultOpenProgram);
    return program;
}

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

/// The length of the URL scheme that text starts with (letters, then letters, digits, '+',
/// '-' or '.', up to the first ':'), or 0 when text starts with none.
std::size_t SchemeLength(char const* text)
{
    if (std::isalpha(static_cast<unsigned char>(text[0])) == 0)
        return 0;
    std::size_t length = 1;
    while (IsSchemeCharacter(text[length]))
        ++length;
    return text[length] == ':' ? length : 0;
}

bool SchemeIs(char const* text, std::size_t length, char const* scheme)
{
    return std::strlen(scheme) == length && strncasecmp(text, scheme, length) == 0;
}

} // namespace

bool IsOpenableWithSystem(char const* text)
{
    if (text == nullptr || text[0] == '\0' || text[0] == '-')
        return false;
    const std::size_t scheme = SchemeLength(text);
    if (scheme != 0)
    {
        // The scheme must be followed by something to open.
        return text[scheme + 1] != '\0' &&
               (SchemeIs(text, scheme, "http") || SchemeIs(text, scheme, "https") || SchemeIs(text, scheme, "mailto"));
    }
    struct stat status
    {
    };
    return stat(text, &status) == 0 && S_ISREG(status.st_mode);
}

bool OpenWithSystem(char const* text)
{
    if (!IsOpenableWithSystem(text))
        return false;
    // posix_spawnp takes non-const arguments; the copies keep the texts themselves unchanged.
    std::string program = OpenProgram();
    std::string argument(text);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) == -1)
    {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetSystemOpenProgram(char const* program)
{
    OpenProgram() = (program == nullptr || program[0] == '\0') ? kDefaultOpenProgram : program;
}

char const* GetSystemOpenProgram() { return OpenProgram().c_str(); }

} // namespace Orvex::GUI
