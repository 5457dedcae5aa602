#pragma once

#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {

/// A stream that can be both read and written. Concrete streams add `HasValue`,
/// `RemoveValue` and `Clear` themselves.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
public:
    virtual ~IReadWriteDataStream() {}
};

} // namespace Serialization
} // namespace Orvex
