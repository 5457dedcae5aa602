/*
 * Builds trees of nodes from a stream of element starts and ends and keeps them in a map by id.
 * Begin checks the id and AddTemplate puts a new root in the map and at the bottom of a stack of
 * open nodes; a start then appends a node to the top one and pushes it, an end pops, and End
 * empties the stack. The map owns the roots and each node its children, so the stack only borrows:
 * a root must stay alive until End or Clear drops the pointers.
 */
#include "SkinEngine/CTemplateParser.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/CTemplateContentNode.h"
#include "core/CNamedEntriesWalk.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/ItemNames.h"
#include "serialization/TSerializableNamedPointer.h"

#include <cstring>

namespace Orvex {
namespace SkinEngine {

namespace Attribute = AttributeNames;

// Templates map

CTemplateParser::CTemplatesMap::CTemplatesMap() = default;

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* id) const
{
    if (id == nullptr)
        return nullptr;
    const auto entry = m_templates.find(Core::CCharString(id));
    return entry != m_templates.end() ? entry->second.get() : nullptr;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Take(const char* id)
{
    if (id == nullptr)
        return nullptr;
    const auto entry = m_templates.find(Core::CCharString(id));
    if (entry == m_templates.end())
        return nullptr;
    // The pointer is released first, so that erasing the entry destroys an empty holder and not
    // the template.
    CTemplateRootNode* root = entry->second.release();
    m_templates.erase(entry);
    return root;
}

bool CTemplateParser::CTemplatesMap::Add(CTemplateRootNode* root)
{
    // Ownership is taken before the insertion, so a root whose id is already present is deleted on
    // either path; the caller must not touch it after false.
    std::unique_ptr<CTemplateRootNode> owned(root);
    return m_templates.emplace(root->GetName(), std::move(owned)).second;
}

bool CTemplateParser::CTemplatesMap::Contains(const char* id) const
{
    return id != nullptr && m_templates.count(Core::CCharString(id)) != 0;
}

void CTemplateParser::CTemplatesMap::Clear() { m_templates.clear(); }

// Items are numbered in the hash map's iteration order, so a number says nothing about a template;
// reading goes by the stored name.
bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (!stream.WriteInt("itemsCount", static_cast<int>(m_templates.size())))
        return false;
    int index = 0;
    for (const auto& entry : m_templates)
    {
        const Serialization::TSerializableNamedPointer<CTemplateRootNode> item(entry.first.GetString(),
                                                                               entry.second.get());
        if (!stream.WriteObject(Serialization::ItemName("item", index++).GetString(), item))
            return false;
    }
    return true;
}

bool CTemplateParser::CTemplatesMap::Deserialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    // An oversized count is refused before anything is read; zero or a negative one reads no items
    // and succeeds.
    if (!stream.ReadInt("itemsCount", count) || count > Serialization::MaxReadItemCount)
        return false;
    for (int i = 0; i < count; ++i)
    {
        std::unique_ptr<CTemplateRootNode> root(new CTemplateRootNode());
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item(nullptr, root.get());
        if (!stream.ReadObject(Serialization::ItemName("item", i).GetString(), item))
            return false;
        // A name already in the map gets its template replaced and the former one destroyed,
        // unlike Add, which keeps the first. Items stored before a failing one stay.
        m_templates[item.m_Name] = std::move(root);
    }
    return true;
}

// Recorder

CTemplateParser::CTemplateParser(const char* recorderElementName, const char* innerContentName, Core::IMessageLog* log)
    : m_log(log), m_recorderElementName(recorderElementName), m_innerContentName(innerContentName),
      m_innerContentRecorded(false), m_nestingCount(0)
{
}

CTemplateParser::~CTemplateParser() = default;

// Without a log a missing or duplicate id gives true, yet no template is opened; IsRecording tells
// whether one is.
bool CTemplateParser::Begin(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    if (id == nullptr)
    {
        if (m_log == nullptr)
            return true;
        m_log->AddMessage(Core::IMessageLog::kError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (m_templates.Contains(id))
    {
        if (m_log == nullptr)
            return true;
        Core::CCharString text("'");
        text.Append(id);
        text.Append("': ");
        text.Append("template already defined.");
        m_log->AddMessage(Core::IMessageLog::kError, text, 0);
        return false;
    }
    AddTemplate(id, attributes);
    return true;
}

void CTemplateParser::AddTemplate(const char* id, const Containers::IConstNamedAttributes& attributes)
{
    Containers::CNamedAttributes defaults;
    // The id names the template and is left out of the defaults, so it does not become a parameter
    // of the expansion.
    for (Containers::CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
        if (std::strcmp(walk.GetName(), Attribute::kId) != 0)
            defaults.SetValue(walk.GetName(), walk.GetValue());
    CTemplateRootNode* root = new CTemplateRootNode(id, defaults);
    // After a refused Add the root is already deleted, so it must not reach the open nodes.
    if (!m_templates.Add(root))
        return;
    m_openNodes.clear();
    m_openNodes.push_back(root);
    m_innerContentRecorded = false;
}

// Forgets borrowed pointers only: the finished template stays in the map. The nesting count is
// left as it is.
bool CTemplateParser::End()
{
    m_openNodes.clear();
    m_innerContentRecorded = false;
    return true;
}

bool CTemplateParser::OnElementStart(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    // Counted even when nothing is recorded, to match the unconditional decrement in OnElementEnd.
    if (m_recorderElementName.GetLength() > 0 && m_recorderElementName == name)
        ++m_nestingCount;
    if (m_openNodes.empty())
        return true;

    CTemplateNode* node = nullptr;
    // The marker counts only outside nested recorder elements. With "TEMPLATE" as recorder, a
    // nested TEMPLATE raises the count from 0 to 1 and a marker inside it becomes a plain node;
    // after its end the count is 0 and a marker is special again.
    if (m_innerContentName.GetLength() > 0 && m_innerContentName == name && m_nestingCount == 0)
    {
        if (!m_innerContentRecorded)
        {
            node = new CTemplateContentNode(name, attributes);
            m_innerContentRecorded = true;
        }
        else if (m_log != nullptr)
        {
            Core::CCharString text(m_innerContentName);
            text.Append(": cannot be used multiple times within a TEMPLATE");
            m_log->AddMessage(Core::IMessageLog::kWarning, text, 0);
        }
    }
    // Also reached by a repeated marker, which is recorded as a plain node after the warning.
    if (node == nullptr)
        node = new CTemplateNode(name, attributes);
    m_openNodes.back()->AppendChild(node);
    m_openNodes.push_back(node);
    return true;
}

// The name is not compared with the open node's, so starts and ends must come balanced. With root,
// A and B open, one end leaves root and A.
bool CTemplateParser::OnElementEnd(const char* name)
{
    // The open root is closed by End only.
    if (m_openNodes.size() > 1)
        m_openNodes.pop_back();
    if (m_recorderElementName.GetLength() > 0 && m_recorderElementName == name)
    {
        --m_nestingCount;
        return true;
    }
    return false;
}

void CTemplateParser::Clear()
{
    m_openNodes.clear();
    m_templates.Clear();
    m_nestingCount = 0;
    m_innerContentRecorded = false;
}

} // namespace SkinEngine
} // namespace Orvex
