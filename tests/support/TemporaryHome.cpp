/*
 * Makes a uniquely named folder, points the two environment variables into it and undoes both on
 * destruction. The old values are saved before they are overwritten.
 */
#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace OrvexTest {

namespace {

// The result tells an unset variable from an empty one, so that Restore can unset it again.
bool Remember(char const* name, std::string& value)
{
    char const* old = std::getenv(name);
    if (old == nullptr)
        return false;
    value = old;
    return true;
}

void Restore(char const* name, bool had, std::string const& value)
{
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

CTemporaryHome::CTemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-home-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary home folder");
    m_home = pattern;
    m_configHome = m_home + "/.config";
    std::filesystem::create_directories(m_configHome);
    m_hadHome = Remember("HOME", m_oldHome);
    m_hadConfigHome = Remember("XDG_CONFIG_HOME", m_oldConfigHome);
    setenv("HOME", m_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
}

CTemporaryHome::~CTemporaryHome()
{
    Restore("HOME", m_hadHome, m_oldHome);
    Restore("XDG_CONFIG_HOME", m_hadConfigHome, m_oldConfigHome);
    // With an error code, a folder that cannot be removed does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
}

} // namespace OrvexTest
