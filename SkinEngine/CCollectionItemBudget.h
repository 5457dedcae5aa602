#pragma once

#include "SkinEngine/SkinLimits.h"
#include "core/IMessageLog.h"

#include <algorithm>
#include <string>

namespace Orvex::SkinEngine {

/// The collection items that one skin holds, all its collections together (nested ones and
/// FOREACH included): each collection asks before it builds items and gives them back when they
/// go, so that collections inside collection items cannot multiply past the bound. Kept by the
/// skin's root model; the log (may be null) is borrowed. One thread, no locks.
class CCollectionItemBudget
{
public:
    explicit CCollectionItemBudget(Core::IMessageLog* log = nullptr) : m_log(log) {}

    void SetMessageLog(Core::IMessageLog* log) { m_log = log; }
    int GetUsed() const { return m_used; }

    /// Up to wanted more items for the collection named name: fewer when the skin would hold
    /// more than kMaxCollectionItemsPerSkin, with a warning that names the bound if `warn`.
    int Take(char const* name, int wanted, bool warn = true)
    {
        const int granted = std::max(0, std::min(wanted, SkinLimits::kMaxCollectionItemsPerSkin - m_used));
        m_used += granted;
        if (granted < wanted && warn && m_log != nullptr)
        {
            const std::string text = std::string(name != nullptr ? name : "") + ": " + std::to_string(wanted) +
                                     " more items are above the " +
                                     std::to_string(SkinLimits::kMaxCollectionItemsPerSkin) +
                                     " collection items a skin may hold; " + std::to_string(granted) + " are built.";
            m_log->AddMessage(Core::IMessageLog::kWarning, text.c_str(), 0);
        }
        return granted;
    }
    void Give(int items) { m_used = std::max(0, m_used - std::max(0, items)); }

private:
    Core::IMessageLog* m_log;
    int m_used = 0;
};

} // namespace Orvex::SkinEngine
