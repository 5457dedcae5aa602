#pragma once

#include "SkinEngine/CTemplateNode.h"

namespace Orvex {
namespace SkinEngine {

/// The inner-content marker of a template: where an instance element's own children go.
class CTemplateContentNode : public CTemplateNode
{
public:
    CTemplateContentNode(const char* name, const Containers::IConstNamedAttributes& attributes);

    /// Always pauses: returns a new marker replay without emitting anything.
    CParsedTemplateNodeInstance* CreateInstance(const Containers::CNamedAttributes& parameters,
                                                IParserElementHandler& handler) const override;
};

} // namespace SkinEngine
} // namespace Orvex
