#pragma once

#include "serialization/IDeSerialize.h"

namespace Orvex {
namespace Serialization {

/// Reads an object through another and remembers whether the stream held it at all: a
/// stream runs Deserialize only for a child that exists, so that a read that fails tells an
/// item that is missing from one that is present but broken. Readers of lists whose count
/// comes from the stream stop at the first missing item instead of trying every claimed one.
class CPresenceProbe : public virtual IDeSerialize
{
public:
    /// Borrows the object, which must outlive the probe.
    explicit CPresenceProbe(IDeSerialize& object) : m_object(object), m_reached(false) {}

    bool Deserialize(const IReadDataStream& stream) override
    {
        m_reached = true;
        return m_object.Deserialize(stream);
    }
    /// Whether the stream held the object.
    bool WasPresent() const { return m_reached; }

private:
    IDeSerialize& m_object;
    bool m_reached;
};

} // namespace Serialization
} // namespace Orvex
