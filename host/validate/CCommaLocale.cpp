/*
 * Finds a locale that writes decimals with a comma. Names the machine may have are tried first;
 * failing those, localedef builds de_DE.UTF-8 in a temporary folder, LOCPATH is pointed there and
 * the result goes through the same test. The name is stored only after it has passed, and the
 * folder is a member so that the generated files last as long as the object.
 */
#include "host/validate/CCommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Orvex::Host::Validation {

namespace {

// Whether name switches LC_NUMERIC to a decimal comma; the locale is restored either way.
bool HasDecimalComma(const std::string& name)
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = current ? current : "C";
    bool comma = false;
    if (std::setlocale(LC_NUMERIC, name.c_str()))
    {
        const lconv* conventions = std::localeconv();
        comma = conventions && conventions->decimal_point && std::string(conventions->decimal_point) == ",";
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return comma;
}

} // namespace

bool CCommaLocale::Find(std::string& error)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE"})
    {
        if (HasDecimalComma(name))
        {
            m_name = name;
            return true;
        }
    }

    m_folder.emplace("orvex-locale");
    const std::string& folder = m_folder->GetPath();
    if (folder.empty())
    {
        error = "no locale with a decimal comma, and no temporary folder to generate one";
        return false;
    }
    const std::string output = folder + "/de_DE.UTF-8";
    std::vector<std::string> arguments = {"localedef", "-i", "de_DE", "-f", "UTF-8", output};
    // The spawn call wants mutable pointers ending in a null. They point into the strings of
    // arguments, which must stay unchanged until the call is over.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", nullptr, nullptr, argv.data(), environ) != 0)
    {
        error = "no locale with a decimal comma, and localedef cannot be started";
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // localedef warns with status 1 and still writes a usable locale.
    if (!std::filesystem::exists(output + "/LC_NUMERIC"))
    {
        error = "no locale with a decimal comma, and localedef could not generate de_DE.UTF-8";
        return false;
    }
    // Only this process looks there: the checks run in child processes of their own.
    setenv("LOCPATH", folder.c_str(), 1);
    // Files on disk are not enough: setlocale has to accept the name and give a comma.
    if (!HasDecimalComma("de_DE.UTF-8"))
    {
        error = "the generated locale de_DE.UTF-8 has no decimal comma";
        return false;
    }
    m_name = "de_DE.UTF-8";
    return true;
}

} // namespace Orvex::Host::Validation
