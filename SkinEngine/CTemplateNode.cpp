#include "SkinEngine/CTemplateNode.h"

#include "SkinEngine/CParsedTemplateNodeInstance.h"

namespace Orvex {
namespace SkinEngine {

CTemplateNode::CTemplateNode() = default;

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes) : m_name(name)
{
    m_attributes.CopyEntries(attributes);
}

CTemplateNode::~CTemplateNode() = default;

void CTemplateNode::AppendChild(CTemplateNode* child)
{
    m_children.emplace_back(child);
}

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Containers::CNamedAttributes& parameters,
                                                           IParserElementHandler& handler) const
{
    std::unique_ptr<CParsedTemplateNodeInstance> instance(new CParsedTemplateNodeInstance(*this, handler));
    if (instance->Run(parameters))
        return nullptr;
    return instance.release();
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream&) const
{
    return false;
}

bool CTemplateNode::Deserialize(const Serialization::IReadDataStream&)
{
    return false;
}

} // namespace SkinEngine
} // namespace Orvex
