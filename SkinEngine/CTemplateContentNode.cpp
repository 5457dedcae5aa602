/*
 * A template node whose CreateInstance, unlike the base class, does not call Run and never returns
 * null: the caller receives the unfinished instance and has to own it.
 */
#include "SkinEngine/CTemplateContentNode.h"

#include "SkinEngine/CParsedTemplateContentNodeInstance.h"

namespace Orvex {
namespace SkinEngine {

CTemplateContentNode::CTemplateContentNode(const char* name, const Containers::IConstNamedAttributes& attributes)
    : CTemplateNode(name, attributes)
{
}

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Containers::CNamedAttributes&,
                                                                  IParserElementHandler& handler) const
{
    return new CParsedTemplateContentNodeInstance(*this, handler);
}

} // namespace SkinEngine
} // namespace Orvex
