#pragma once

#include "serialization/CXmlDataObject.h"

#include <string>

namespace Orvex {
namespace Fuzz {

/// The compact text of a data object, or "<failed>".
inline std::string Printed(const Serialization::CXmlDataObject& object)
{
    char* text = nullptr;
    if (!object.SaveToString(text))
        return "<failed>";
    std::string result(text);
    delete[] text;
    return result;
}

} // namespace Fuzz
} // namespace Orvex
