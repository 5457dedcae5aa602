/*
 * Writes recorded automation events as text, so a test can compare a whole sequence of calls with
 * one string.
 */
#pragma once

#include <string>
#include <vector>

#include "host/lib/CHostAutomation.h"

namespace HostTest {

/// The recorded automation calls as one line: "touch P1;request P1 0.750000;...".
inline std::string Describe(const std::vector<Orvex::Host::CHostAutomation::SEvent>& events)
{
    using Orvex::Host::CHostAutomation;
    // Indexed by event.kind, so the order must follow that enum's values.
    static const char* const kinds[] = {"register", "unregister", "touch", "request", "release", "current"};
    std::string text;
    for (const auto& event : events)
    {
        text += kinds[event.kind];
        text += " " + event.id;
        // std::to_string gives six decimals: 0.75 becomes 0.750000.
        if (event.kind == CHostAutomation::eRequest || event.kind == CHostAutomation::eCurrent)
            text += " " + std::to_string(event.value);
        text += ";";
    }
    return text;
}

} // namespace HostTest
