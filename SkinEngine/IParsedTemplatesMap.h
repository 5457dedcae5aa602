#pragma once

#include "serialization/ISerializable.h"

namespace Orvex {
namespace SkinEngine {

class IParsedTemplate;

/// Templates by id.
class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
    /// The template of that id, kept by the map; null when absent.
    virtual IParsedTemplate* Find(const char* id) const = 0;
    /// Removes the template of that id from the map and hands it to the caller; null when absent.
    virtual IParsedTemplate* Take(const char* id) = 0;
    ~IParsedTemplatesMap() override = default;
};

} // namespace SkinEngine
} // namespace Orvex
