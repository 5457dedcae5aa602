/*
 * Records the order in which several events fire: entries connected to different providers push
 * their names into one shared vector. The provider and the vector are held by reference, so both
 * must outlive the entry.
 */
#pragma once

#include <string>
#include <vector>

#include "core/ICommand.h"
#include "core/IEventProvider.h"

namespace OrvexTest {

/// Appends a name to a shared journal on every notification, to check orders.
class CJournalEntry : public Orvex::Core::ICommand
{
public:
    CJournalEntry(Orvex::Core::IEventProvider& event, std::vector<std::string>& journal, const char* name)
        : m_event(event), m_journal(journal), m_name(name)
    {
        m_event.Connect(this);
    }
    ~CJournalEntry() override { m_event.Disconnect(this); }
    // The provider holds this object's address; a copy would never have been connected.
    CJournalEntry(CJournalEntry const&) = delete;
    CJournalEntry& operator=(CJournalEntry const&) = delete;
    void Execute() override { m_journal.push_back(m_name); }

private:
    Orvex::Core::IEventProvider& m_event;
    std::vector<std::string>& m_journal;
    std::string m_name;
};

} // namespace OrvexTest
