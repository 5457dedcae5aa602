/*
 * Keeps a recorded element as a tree of name, copied attributes and owned child nodes.
 * CreateInstance replays the tree to a handler and leaves the node unchanged, so one recording can
 * serve many replays. Serialize and Deserialize walk the tree recursively and must agree on item
 * names and order.
 */
#include "SkinEngine/CTemplateNode.h"

#include "SkinEngine/CParsedTemplateNodeInstance.h"
#include "serialization/CNamedAttributesSerializer.h"
#include "serialization/CSerializableNamedAttributes.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"

namespace Orvex {
namespace SkinEngine {

CTemplateNode::CTemplateNode() = default;

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes) : m_name(name)
{
    m_attributes.CopyEntries(attributes);
}

CTemplateNode::~CTemplateNode() = default;

// Takes ownership of child, which the caller must not delete afterwards.
void CTemplateNode::AppendChild(CTemplateNode* child) { m_children.emplace_back(child); }

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Containers::CNamedAttributes& parameters,
                                                           IParserElementHandler& handler) const
{
    std::unique_ptr<CParsedTemplateNodeInstance> instance(new CParsedTemplateNodeInstance(*this, handler));
    // Run returning true means the replay is complete, so the instance is deleted and null is
    // returned. Otherwise it has paused, and the caller owns it.
    if (instance->Run(parameters))
        return nullptr;
    return instance.release();
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool name = stream.WriteString("name", m_name.GetString());
    const bool attributes = stream.WriteObject("attributes", Serialization::CNamedAttributesSerializer(m_attributes));
    const int count = GetChildCount();
    const bool childrenCount = stream.WriteInt("childrenCount", count);
    for (int i = 0; i < count; ++i)
        stream.WriteObject(Serialization::ItemName("child", i).GetString(), *m_children[static_cast<std::size_t>(i)]);
    return name && attributes && childrenCount;
}

bool CTemplateNode::Deserialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    if (!stream.ReadString("name", name))
        return false;
    m_name.Attach(name);
    Serialization::CSerializableNamedAttributes attributes(m_attributes);
    int count = 0;
    if (!stream.ReadObject("attributes", attributes) || !stream.ReadInt("childrenCount", count))
        return false;
    // The count comes from the stream, so it is checked before it drives the loop.
    if (count < 0 || count > Serialization::MaxReadItemCount)
        return false;
    bool result = true;
    for (int i = 0; i < count; ++i)
    {
        // Children come back as plain nodes: the inner-content marker is not kept.
        std::unique_ptr<CTemplateNode> child(new CTemplateNode());
        // A child that cannot be read is dropped and the rest are still tried. Children are
        // appended, so the node should start out empty.
        if (stream.ReadObject(Serialization::ItemName("child", i).GetString(), *child))
            m_children.push_back(std::move(child));
        else
            result = false;
    }
    return result;
}

} // namespace SkinEngine
} // namespace Orvex
