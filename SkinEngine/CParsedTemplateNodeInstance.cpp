/*
 * Replays a recorded element into the handler as start, children and end, and can stop midway. The
 * position is kept in m_started, m_nextChild and m_childInProgress, so each Run continues where
 * the last one stopped, and a nested pause resumes from the outermost element inwards.
 */
#include "SkinEngine/CParsedTemplateNodeInstance.h"

#include "SkinEngine/CTemplateNode.h"
#include "SkinEngine/IParserElementHandler.h"
#include "SkinEngine/SkinLimits.h"
#include "core/NamedAttributesFunctions.h"

namespace Orvex {
namespace SkinEngine {

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler& handler)
    : m_handler(handler), m_node(node), m_nextChild(0), m_started(false)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Run(const Containers::CNamedAttributes& parameters)
{
    if (!m_started)
    {
        m_started = true;
        // A copy, so that the substitution leaves the recorded node unchanged for other
        // expansions.
        Containers::CNamedAttributes attributes(m_node.GetAttributes());
        // A value that grows past the cap stays over-long: the dispatch refuses it by name.
        Containers::SubstituteVariablesInAttributes(parameters, attributes, '$', SkinLimits::kMaxValueBytes, nullptr,
                                                    nullptr);
        // The dispatch has already folded the result into the parse's success.
        m_handler.OnElementStart(m_node.GetName().GetString(), attributes);
    }
    // On a pause the end is held back, so the element stays open for the handler until a later
    // Run.
    if (!ReplayChildren(parameters))
        return false;
    m_handler.OnElementEnd(m_node.GetName().GetString());
    return true;
}

bool CParsedTemplateNodeInstance::ReplayChildren(const Containers::CNamedAttributes& parameters)
{
    // The paused child must finish before its next sibling starts, or the elements would come out
    // of order.
    if (m_childInProgress)
    {
        if (!m_childInProgress->Run(parameters))
            return false;
        m_childInProgress.reset();
    }
    while (m_nextChild < m_node.GetChildCount())
    {
        // The index moves on before the child runs. If child 1 of three pauses, m_nextChild is
        // already 2, so the next call finishes child 1 and then starts child 2.
        const CTemplateNode& child = m_node.GetChild(m_nextChild++);
        CParsedTemplateNodeInstance* paused = child.CreateInstance(parameters, m_handler);
        if (paused != nullptr)
        {
            m_childInProgress.reset(paused);
            return false;
        }
    }
    return true;
}

} // namespace SkinEngine
} // namespace Orvex
