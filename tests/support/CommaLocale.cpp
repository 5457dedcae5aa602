#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace OrvexTest {

namespace {

bool Switches(const char* name)
{
    if (!std::setlocale(LC_NUMERIC, name))
        return false;
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

} // namespace

std::string CommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (Switches(name))
            return name;
    // Compiled once per build tree: the first program that needs it compiles it into a folder
    // of its own and renames that into place, so that programs side by side never see half a
    // locale; a later one finds it there.
    namespace fs = std::filesystem;
    const fs::path folder = ORVEX_TEST_COMMA_LOCALE_DIR;
    const fs::path locale = folder / "de_DE.UTF-8";
    std::error_code ignored;
    if (!fs::exists(locale / "LC_NUMERIC"))
    {
        fs::create_directories(folder, ignored);
        std::string scratch = (folder / "new-XXXXXX").string();
        if (!mkdtemp(scratch.data()))
            return "";
        const std::string made = scratch + "/de_DE.UTF-8";
        const std::string command = "localedef -i de_DE -f UTF-8 " + made + " >/dev/null 2>&1";
        // localedef warns with status 1 and still writes a usable locale.
        [[maybe_unused]] const int status = std::system(command.c_str());
        if (fs::exists(made + "/LC_NUMERIC"))
            fs::rename(made, locale, ignored); // fails harmlessly when another program came first
        fs::remove_all(scratch, ignored);
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return Switches("de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}

} // namespace OrvexTest
