#pragma once

#include "core/CCharString.h"
#include "core/CNamedAttributes.h"
#include "serialization/ISerializable.h"

#include <memory>
#include <vector>

namespace Orvex {
namespace SkinEngine {

class CParsedTemplateNodeInstance;
class IParserElementHandler;

/// One recorded element of a template: its name, its attributes as recorded and its children.
/// Persisted as "name", "attributes", "childrenCount" and "child0", "child1", ...; children
/// always read back as plain nodes.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    CTemplateNode();
    /// Copies the name and the attributes.
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CTemplateNode() override;
    /// Replays this node into `handler`: null when the replay finished, otherwise the replay
    /// paused at an inner-content marker, owned by the caller. The node must outlive it.
    virtual CParsedTemplateNodeInstance* CreateInstance(const Containers::CNamedAttributes& parameters,
                                                        IParserElementHandler& handler) const;
    /// Replaces the name and attributes; children read are appended.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

    // Structure

    const Core::CCharString& GetName() const { return m_name; }
    const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
    Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    const CTemplateNode& GetChild(int index) const { return *m_children[static_cast<std::size_t>(index)]; }
    /// Takes ownership of child.
    void AppendChild(CTemplateNode* child);

protected:
    void SetName(const char* name) { m_name = name; }

private:
    Core::CCharString m_name;
    Containers::CNamedAttributes m_attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_children;
};

} // namespace SkinEngine
} // namespace Orvex
