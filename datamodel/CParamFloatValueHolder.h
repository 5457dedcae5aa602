#pragma once

#include <atomic>
#include <cmath>
#include <cstring>

namespace Orvex::DataModel::Objects {

/// One float that one thread writes and another reads, each access indivisible; the value
/// holder of the float cross-thread proxies. A comparison that involves a NaN counts as equal.
class CParamFloatValueHolder
{
public:
    using TValue = float;

    /// [any-thread]
    float Get() const { return value.load(); }
    /// [any-thread]
    void Assign(float newValue) { value.store(newValue); }
    /// [any-thread]
    bool Differs(float other) const
    {
        const float held = value.load();
        return !(std::isnan(held) || std::isnan(other)) && held != other;
    }
    /// [any-thread] Stores the value and tells whether it differs from what the other holds.
    bool StoreAndCompare(float newValue, CParamFloatValueHolder const& other)
    {
        value.store(newValue);
        return other.Differs(newValue);
    }
    /// Takes the other's value when it differs from this one; true when it did. The other's
    /// writer stores there first and then compares with this value (StoreAndCompare): when
    /// it stores again after the read here, either it sees the value stored here and can
    /// tell that an update is due, or the read again here sees its value and takes it. So
    /// the last value stored there is never lost between the two threads.
    bool TakeFrom(CParamFloatValueHolder const& other)
    {
        bool taken = false;
        for (;;)
        {
            const float read = other.Get();
            if (Differs(read))
            {
                value.store(read);
                taken = true;
            }
            const float again = other.Get();
            if (std::memcmp(&again, &read, sizeof read) == 0)
                return taken;
        }
    }
    /// Stores the value when it differs; true when it did.
    bool AssignIfDiffers(float newValue)
    {
        if (!Differs(newValue))
            return false;
        value.store(newValue);
        return true;
    }

private:
    std::atomic<float> value{0.0f};
};

} // namespace Orvex::DataModel::Objects
