#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdlib>

namespace OrvexTest {

std::string CommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    {
        if (std::setlocale(LC_NUMERIC, name))
        {
            std::setlocale(LC_NUMERIC, "C");
            return name;
        }
    }
    char folder[] = "/tmp/orvex-locale-XXXXXX";
    if (!mkdtemp(folder))
        return "";
    const std::string command = std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return "";
    setenv("LOCPATH", folder, 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return "";
    std::setlocale(LC_NUMERIC, "C");
    return "de_DE.UTF-8";
}

} // namespace OrvexTest
