#pragma once

#include <string>

namespace OrvexTest {

/// A fresh folder that HOME and XDG_CONFIG_HOME point at while this object lives (the user's
/// preferences folder then lies inside it); both variables and the folder are restored and
/// removed when it goes. Not for tests that run threads reading the environment meanwhile.
class CTemporaryHome
{
public:
    CTemporaryHome();
    ~CTemporaryHome();
    CTemporaryHome(CTemporaryHome const&) = delete;
    CTemporaryHome& operator=(CTemporaryHome const&) = delete;

    /// The folder HOME points at.
    std::string const& Home() const { return m_home; }
    /// The folder XDG_CONFIG_HOME points at (inside Home()).
    std::string const& ConfigHome() const { return m_configHome; }

private:
    std::string m_home;
    std::string m_configHome;
    bool m_hadHome = false;
    bool m_hadConfigHome = false;
    std::string m_oldHome;
    std::string m_oldConfigHome;
};

} // namespace OrvexTest
