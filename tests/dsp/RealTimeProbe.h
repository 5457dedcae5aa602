#pragma once

/// Counts heap allocations (every replaceable operator new) and lock acquisitions (pthread
/// mutex and rwlock calls, which CCriticalSection and std::mutex reach) made by the calling
/// thread while a CRealTimeProbe is alive.
class CRealTimeProbe
{
public:
    CRealTimeProbe();
    ~CRealTimeProbe();
    CRealTimeProbe(const CRealTimeProbe&) = delete;
    CRealTimeProbe& operator=(const CRealTimeProbe&) = delete;

    long Allocations() const;
    long Locks() const;
    /// False where the lock hook is compiled out (the ThreadSanitizer build).
    static bool CountsLocks();
};
