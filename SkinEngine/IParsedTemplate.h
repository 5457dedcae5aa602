#pragma once

#include "core/CNamedAttributes.h"

namespace Orvex {
namespace SkinEngine {

class IParsedTemplateInstance;
class IParserElementHandler;

/// A recorded template that can be replayed into an element handler. Deleting it through this
/// interface deletes the whole recording; no expansion of it may still be paused then.
class IParsedTemplate
{
public:
    /// Replays the template with `parameters` replacing "$name$" in the recorded attribute
    /// values (the template's defaults fill what `parameters` lacks). Null when the expansion
    /// finished; otherwise the expansion paused at the inner content, owned by the caller.
    virtual IParsedTemplateInstance* Instantiate(const Containers::CNamedAttributes& parameters,
                                                 IParserElementHandler& handler) = 0;
    /// The number of replays of this template running now (nested ones included).
    virtual int GetActiveInstancesCount() const = 0;
    virtual ~IParsedTemplate() = default;
};

} // namespace SkinEngine
} // namespace Orvex
