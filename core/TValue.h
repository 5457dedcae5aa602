#pragma once

#include "core/CEventProvider.h"
#include "core/TIValue.h"

#include <cassert>
#include <cstddef>
#include <cstring>

namespace Orvex::Core {

/// One plain value (bool, float, double, an enumeration) with its own change event.
/// SetValue stores and notifies only when the new value differs from the stored one; a NaN
/// never counts as different, so it is never stored. Used on one thread at a time.
template <class T, class TEventProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    explicit TValue(T initial = T()) : value(initial) {}
    TValue(TValue const&) = delete;
    TValue& operator=(TValue const&) = delete;

    T GetValue() const override { return value; }
    void SetValue(T newValue) override
    {
        if (!(newValue < value || value < newValue))
            return;
        value = newValue;
        changedEvent.Notify();
    }
    IEventProvider& GetValueChangedEvent() override { return changedEvent; }

private:
    T value;
    TEventProvider changedEvent;
};

// The text and function forms hold their own copies and add what the output factories
// need: Store (replace without notifying), Notify and CopyValue. They live here, beside the
// primary template, so that no user of TValue<const char*> can get the primary one.

/// A text value: an owned copy of a NUL-terminated text, or null.
///
/// The copy lives in a buffer that is reused while the new text fits in it, so that a
/// writer that keeps its texts within the longest length seen so far never allocates.
template <class TEvent>
class TValue<char const*, TEvent> : public virtual TIValue<char const*>
{
public:
    TValue() : m_pText(nullptr), m_nCapacity(0), m_bNull(true) {}
    explicit TValue(const char* text) : TValue() { Store(text); }
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;
    ~TValue() override { delete[] m_pText; }

    /// The held text, or null; valid until the next change.
    const char* GetValue() const override { return m_bNull ? nullptr : m_pText; }
    /// Copies and notifies only when the text differs (two nulls are equal).
    void SetValue(const char* value) override
    {
        if (Store(value))
            Notify();
    }
    IEventProvider& GetValueChangedEvent() override { return m_Event; }

    /// Copies the text without notifying; true when it differed from the held one.
    bool Store(const char* value)
    {
        if (Equals(value))
            return false;
        if (value == nullptr)
        {
            m_bNull = true;
            return true;
        }
        const std::size_t size = std::strlen(value) + 1;
        if (size > m_nCapacity)
        {
            char* buffer = new char[size];
            std::memcpy(buffer, value, size);
            delete[] m_pText;
            m_pText = buffer;
            m_nCapacity = size;
        }
        else
        {
            // The text may lie inside the held one (its own tail, say).
            std::memmove(m_pText, value, size);
        }
        m_bNull = false;
        return true;
    }
    /// Like Store, but only into the held buffer: false, and nothing changes, when the text
    /// differs and is longer than the buffer can take; otherwise true, with `replaced` telling
    /// whether it differed. Never allocates.
    bool StoreInPlace(const char* value, bool& replaced)
    {
        replaced = false;
        if (value != nullptr && !Equals(value) && std::strlen(value) >= m_nCapacity)
            return false;
        replaced = Store(value);
        return true;
    }
    void Notify() const { m_Event.Notify(); }
    /// A new[] copy of the held text, or null.
    char* CopyValue() const
    {
        const char* held = GetValue();
        if (held == nullptr)
            return nullptr;
        const std::size_t size = std::strlen(held) + 1;
        char* copy = new char[size];
        std::memcpy(copy, held, size);
        return copy;
    }

private:
    /// Two nulls are equal; a null and a text are not.
    bool Equals(const char* value) const
    {
        const char* held = GetValue();
        return held == nullptr ? value == nullptr : value != nullptr && std::strcmp(held, value) == 0;
    }

    char* m_pText;
    std::size_t m_nCapacity;
    bool m_bNull;
    TEvent m_Event;
};

/// A function value (F is `IFunction` or `IBinaryFunction`): an owned clone, or none before
/// the first write.
template <class F, class TEvent>
class TValue<F const&, TEvent> : public virtual TIValue<F const&>
{
public:
    TValue() : m_pFunction(nullptr) {}
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;
    ~TValue() override { delete m_pFunction; }

    /// The held clone; only after the first write (HasValue).
    F const& GetValue() const override
    {
        assert(m_pFunction != nullptr && "TValue: function read before the first write");
        return *m_pFunction;
    }
    /// Clones, replaces and always notifies: functions are not compared.
    void SetValue(F const& value) override
    {
        Store(value);
        Notify();
    }
    IEventProvider& GetValueChangedEvent() override { return m_Event; }

    bool HasValue() const { return m_pFunction != nullptr; }
    /// Replaces the held value by `value` (in place when the held clone can take it, otherwise
    /// by a new clone) without notifying; always true.
    bool Store(F const& value)
    {
        // The real-time writer publishes its curves here: take the state in place when the
        // held clone can, so that a steady filter never allocates.
        if (m_pFunction != nullptr && m_pFunction->AssignFrom(value))
            return true;
        F* clone = value.Clone();
        delete m_pFunction;
        m_pFunction = clone;
        return true;
    }
    /// Takes the state of `value` into the held clone when it can (same class, state that
    /// fits); never allocates. False, and nothing changes, otherwise.
    bool StoreInPlace(F const& value) { return m_pFunction != nullptr && m_pFunction->AssignFrom(value); }
    void Notify() const { m_Event.Notify(); }
    /// A new clone of the held function, or null before the first write.
    F* CopyValue() const { return m_pFunction != nullptr ? m_pFunction->Clone() : nullptr; }

private:
    F* m_pFunction;
    TEvent m_Event;
};

} // namespace Orvex::Core
