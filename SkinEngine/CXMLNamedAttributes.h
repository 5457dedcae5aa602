#pragma once

#include "core/CCharString.h"
#include "core/CNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Orvex {
namespace SkinEngine {

/// The attributes of one element read by the XML library, as 8-bit (UTF-8) texts. Only the
/// skin reader's files include this header: it needs the library's text type.
class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
    /// Sets name to value, both converted from the library's 16-bit text to UTF-8; an existing
    /// name gets its value replaced. The library must be initialised.
    virtual void SetXMLValue(const XMLCh* name, const XMLCh* value);

    /// The UTF-8 text of a library text (null gives "").
    static Core::CCharString ToUTF8(const XMLCh* text);
};

} // namespace SkinEngine
} // namespace Orvex
