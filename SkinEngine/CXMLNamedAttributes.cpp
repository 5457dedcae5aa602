#include "SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>

namespace Orvex {
namespace SkinEngine {

void CXMLNamedAttributes::SetXMLValue(const XMLCh* name, const XMLCh* value)
{
    const Core::CCharString name8 = ToUTF8(name);
    const Core::CCharString value8 = ToUTF8(value);
    SetValue(name8.GetString(), value8.GetString());
}

Core::CCharString CXMLNamedAttributes::ToUTF8(const XMLCh* text)
{
    if (text == nullptr)
        return Core::CCharString();
    // UTF-8 whatever the locale: the local code page of a "C"-locale process is ASCII.
    xercesc::TranscodeToStr utf8(text, "UTF-8");
    return Core::CCharString(reinterpret_cast<const char*>(utf8.str()));
}

} // namespace SkinEngine
} // namespace Orvex
