/*
 * Expands a recorded template by merging parameters over its defaults and running an instance
 * until it finishes or pauses.
 */
#include "SkinEngine/CTemplateRootNode.h"

#include "SkinEngine/CParsedTemplateRootNodeInstance.h"

namespace Orvex {
namespace SkinEngine {

CTemplateRootNode::CTemplateRootNode() : m_activeInstances(0) {}

CTemplateRootNode::CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& defaults)
    : CTemplateNode(id, defaults), m_activeInstances(0)
{
}

CTemplateRootNode::~CTemplateRootNode() = default;

IParsedTemplateInstance* CTemplateRootNode::Instantiate(const Containers::CNamedAttributes& parameters,
                                                        IParserElementHandler& handler)
{
    // Works on a copy, so the defaults survive: w=10, h=20 with parameters w=5, c=1 gives w=5,
    // h=20, c=1.
    Containers::CNamedAttributes merged(GetAttributes());
    merged.CopyEntries(parameters);
    std::unique_ptr<CParsedTemplateRootNodeInstance> instance(
        new CParsedTemplateRootNodeInstance(*this, handler, merged));
    // A finished instance is destroyed here; a paused one goes to the caller.
    if (instance->Continue())
        return nullptr;
    return instance.release();
}

} // namespace SkinEngine
} // namespace Orvex
