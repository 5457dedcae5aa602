#pragma once

#include "core/CNamedAttributes.h"

namespace Orvex {
namespace SkinEngine {

/// A sink for a stream of elements: the skin parser's dispatch, and whatever a template or a
/// recording replays into. Every start is followed by the end of the same element, with the
/// starts and ends of its children in between.
class IParserElementHandler
{
public:
    /// The handler may change the attribute set; it lives for this call only.
    virtual bool OnElementStart(const char* name, Containers::CNamedAttributes& attributes) = 0;
    virtual bool OnElementEnd(const char* name) = 0;
    virtual ~IParserElementHandler() = default;
};

} // namespace SkinEngine
} // namespace Orvex
