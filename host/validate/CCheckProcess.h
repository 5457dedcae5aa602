#pragma once

#include <chrono>
#include <functional>

#include "host/validate/CCheckResult.h"

namespace Orvex::Host::Validation {

/// Runs a check in a child process of its own, so that a crash or a hang fails that check
/// only. The child sends its result back through a pipe; a child that dies, exits without a
/// result or outlives the time limit (it is then killed) fails with a reason saying which.
/// [main-thread] Call it from a process that has no other threads running.
class CCheckProcess
{
public:
    explicit CCheckProcess(std::chrono::milliseconds limit) : m_limit(limit) {}

    CCheckResult Run(const std::function<CCheckResult()>& check) const;

private:
    const std::chrono::milliseconds m_limit;
};

} // namespace Orvex::Host::Validation
