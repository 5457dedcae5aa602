#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SkinEngine/ICollection.h"
#include "core/CDynamicObject.h"
#include "core/CEventProvider.h"
#include "core/CMemMessageLog.h"
#include "core/ICommand.h"
#include "core/TArgEventProvider.h"
#include "serialization/CXmlDataObject.h"
#include "tests/support/CountingListener.h"

namespace SkinModelTest {

using OrvexTest::CListening;

/// A dynamic object that appends its name to a journal when it dies.
class CTrackedObject : public Orvex::Runtime::CDynamicObject
{
public:
    CTrackedObject(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}
    ~CTrackedObject() override { m_journal.push_back(m_name); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

/// A settable collection without items of its own: a resize hook lets a test build what
/// items would publish. Records every count it is given.
class CTestCollection : public virtual Orvex::DataModel::ICollection
{
public:
    explicit CTestCollection(int minCount = 0, int maxCount = 1000) : m_min(minCount), m_max(maxCount) {}

    int GetCount() const override { return m_count; }
    void SetCount(int count) override
    {
        setCounts.push_back(count);
        if (count == m_count)
            return;
        const int old = m_count;
        m_changing.Notify(count);
        m_count = count;
        if (onResize)
            onResize(old, count);
        m_changed.Notify();
    }
    int GetMinCount() const override { return m_min; }
    int GetMaxCount() const override { return m_max; }
    Orvex::Core::TArgEventProvider<int>& GetCountChangingEvent() override { return m_changing; }
    Orvex::Core::CEventProvider& GetCountChangedEvent() override { return m_changed; }
    void Disconnect() override { ++disconnects; }

    std::function<void(int oldCount, int newCount)> onResize;
    std::vector<int> setCounts;
    int disconnects = 0;

private:
    int m_count = 0;
    int m_min;
    int m_max;
    Orvex::Core::TArgEventProvider<int> m_changing;
    Orvex::Core::CEventProvider m_changed;
};

/// The error texts of a log, in order.
inline std::vector<std::string> Errors(const Orvex::CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> errors;
    for (int i = 0; i < log.GetCount(); ++i)
    {
        if (log.GetMessage(i).type == 0)
            errors.push_back(log.GetMessage(i).text.GetString());
    }
    return errors;
}

/// The compact text of a document without its declaration and root tags.
inline std::string Body(const Orvex::Serialization::CXmlDataObject& document)
{
    char* text = nullptr;
    if (!document.SaveToString(text))
        return "<failed>";
    std::string printed(text);
    delete[] text;
    const std::string open = "<Preset>";
    const std::size_t begin = printed.find(open);
    const std::size_t end = printed.rfind("</Preset>");
    if (begin == std::string::npos || end == std::string::npos)
        return printed;
    return printed.substr(begin + open.size(), end - begin - open.size());
}

/// Loads a "Preset" document whose root holds `body`.
inline bool Load(Orvex::Serialization::CXmlDataObject& document, const std::string& body)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset>" + body + "</Preset>";
    return document.LoadFromString(text.c_str(), static_cast<int>(text.size()));
}

} // namespace SkinModelTest

#include "core/ITimerProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/IDisconnectAndPause.h"

namespace SkinModelTest {

/// A parameter that appends its name to a journal when it dies.
class CTrackedParam : public Orvex::DataModel::Objects::CCaptureParam
{
public:
    CTrackedParam(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}
    ~CTrackedParam() override { m_journal.push_back(m_name + " deleted"); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

/// A link or connector that writes its disconnection and pauses into a journal.
class CJournalLink : public Orvex::DataModel::IDisconnectAndPause
{
public:
    CJournalLink(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}
    void Disconnect() override { m_journal.push_back(m_name + " disconnected"); }
    void SetPaused(bool paused) override { m_journal.push_back(m_name + (paused ? " paused" : " resumed")); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

/// A timer provider that never fires.
class CIdleTimerProvider : public Orvex::System::ITimerProvider
{
public:
    bool AddTimer(int, Orvex::Core::ICommand*) override { return true; }
    void RemoveTimer(Orvex::Core::ICommand*& command, bool deleteCommand) override
    {
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
};

} // namespace SkinModelTest
