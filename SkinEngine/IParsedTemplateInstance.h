#pragma once

namespace Orvex {
namespace SkinEngine {

/// An expansion of a template paused at its inner-content marker. The receiver owns it.
class IParsedTemplateInstance
{
public:
    /// Replays the rest of the template; true when the expansion is finished.
    virtual bool Continue() = 0;
    virtual ~IParsedTemplateInstance() = default;
};

} // namespace SkinEngine
} // namespace Orvex
