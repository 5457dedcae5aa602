#pragma once

#include "core/ICommand.h"
#include "core/IEventProvider.h"
#include "serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace Orvex::Audio::Plugin::Testing {

/// A scratch folder, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "orvex-plugin-XXXXXX";
        m_path = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

/// Sets or unsets an environment variable for the life of the object, then restores it.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

/// Records the names of the events it listens to, in notification order.
class EventLog
{
public:
    class CListener : public virtual Core::ICommand
    {
    public:
        CListener(EventLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
        void Execute() override { m_log.entries.push_back(m_name); }

    private:
        EventLog& m_log;
        std::string m_name;
    };

    ~EventLog()
    {
        for (auto& [provider, listener] : m_connections)
            provider->Disconnect(listener.get());
    }

    void Listen(Core::IEventProvider& provider, const std::string& name)
    {
        m_connections.emplace_back(&provider, std::make_unique<CListener>(*this, name));
        provider.Connect(m_connections.back().second.get());
    }

    std::vector<std::string> entries;

private:
    std::vector<std::pair<Core::IEventProvider*, std::unique_ptr<CListener>>> m_connections;
};

/// The text of a new[] buffer, which is freed; "<null>" for null.
inline std::string Take(char* text)
{
    if (text == nullptr)
        return "<null>";
    std::string result(text);
    delete[] text;
    return result;
}

/// The compact text of a data object without its declaration, or "<failed>".
inline std::string Printed(const Serialization::CXmlDataObject& object)
{
    char* text = nullptr;
    if (!object.SaveToString(text))
        return "<failed>";
    std::string result(text);
    delete[] text;
    const std::size_t end = result.find("?>");
    return end == std::string::npos ? result : result.substr(end + 2);
}

/// A data object in mode 0 loaded from `xml` (a root element and its children).
inline std::unique_ptr<Serialization::CXmlDataObject> Parsed(const std::string& xml)
{
    auto object = std::make_unique<Serialization::CXmlDataObject>("Root", 0);
    EXPECT_TRUE(object->LoadFromString(xml.c_str(), static_cast<int>(xml.size()))) << xml;
    return object;
}

} // namespace Orvex::Audio::Plugin::Testing
