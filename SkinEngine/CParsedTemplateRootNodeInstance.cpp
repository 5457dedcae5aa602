/*
 * Expands a template by calling ReplayChildren directly instead of Run, which is why the root
 * emits no start or end. Each Continue runs to the next pause and returns true once the children
 * are done.
 */
#include "SkinEngine/CParsedTemplateRootNodeInstance.h"

#include "SkinEngine/CTemplateRootNode.h"

namespace Orvex {
namespace SkinEngine {

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(CTemplateRootNode& root,
                                                                 IParserElementHandler& handler,
                                                                 const Containers::CNamedAttributes& parameters)
    : CParsedTemplateNodeInstance(root, handler), m_root(root), m_parameters(parameters)
{
}

bool CParsedTemplateRootNodeInstance::Continue()
{
    // Counted while it runs, also when a handler throws through the replay.
    struct CActive
    {
        // A reference, so that the destructor lowers the root's own counter. An expansion paused
        // between two calls is not counted.
        int& count;
        explicit CActive(int& c) : count(c) { ++count; }
        ~CActive() { --count; }
    } active(m_root.m_activeInstances);
    return ReplayChildren(m_parameters);
}

} // namespace SkinEngine
} // namespace Orvex
