#pragma once

#include "SkinEngine/CTemplateRootNode.h"
#include "SkinEngine/IParsedTemplatesMap.h"
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/IMessageLog.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace SkinEngine {

/// Records streams of elements as templates: the TEMPLATE bodies, the REPEAT bodies and the
/// content that an element handler asks to record. It is fed the starts and ends the skin
/// parser decides to record; elements named like the recorder's own element are counted, so
/// that a nested one is recorded like any other element.
class CTemplateParser
{
public:
    /// The recorded templates by id.
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        CTemplatesMap();
        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;

        /// "itemsCount", then "item0", "item1", ...: each a "name" (the id) and a "value" (the
        /// root node).
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        ~CTemplatesMap() override;
        IParsedTemplate* Find(const char* id) const override;
        IParsedTemplate* Take(const char* id) override;
        /// Adds the templates read; stops at the first item that fails.
        bool Deserialize(const Serialization::IReadDataStream& stream) override;

        /// Takes ownership of root; false (root deleted) when the id is taken.
        bool Add(CTemplateRootNode* root);
        bool Contains(const char* id) const;
        void Clear();

    private:
        std::unordered_map<Core::CCharString, std::unique_ptr<CTemplateRootNode>, Core::CCharStringHash,
                           Core::CCharStringEquals>
            m_templates;
    };

    /// `recorderElementName`: the element that opens a recording ("TEMPLATE", "REPEAT" or
    /// null); `innerContentName`: the marker element (null for none). The log is borrowed and
    /// may be null, in which case nothing is logged.
    CTemplateParser(const char* recorderElementName, const char* innerContentName, Core::IMessageLog* log);
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;
    ~CTemplateParser();

    /// Starts recording a template named by the "id" attribute. False (with a log) when the
    /// id is missing or already taken; nothing is recorded until End then.
    bool Begin(const Containers::IConstNamedAttributes& attributes);
    /// Closes the template being recorded. Always true.
    bool End();
    /// Records one element start under the node open now.
    bool OnElementStart(const char* name, const Containers::IConstNamedAttributes& attributes);
    /// Closes the node open now; true when the element was named like the recorder's element.
    bool OnElementEnd(const char* name);
    /// A new template under id with the attributes other than "id" as defaults, opened for
    /// recording.
    void AddTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);

    /// Destroys every template and forgets the open nodes, the nesting count and the marker.
    void Clear();
    CTemplatesMap& GetTemplatesMap() { return m_templates; }
    const CTemplatesMap& GetTemplatesMap() const { return m_templates; }
    /// True while a template is open for recording.
    bool IsRecording() const { return !m_openNodes.empty(); }

private:
    CTemplatesMap m_templates;
    Core::IMessageLog* m_log;
    std::vector<CTemplateNode*> m_openNodes; // borrowed from the templates; [0] is the open root
    Core::CCharString m_recorderElementName;
    Core::CCharString m_innerContentName;
    bool m_innerContentRecorded;
    int m_nestingCount;
};

} // namespace SkinEngine
} // namespace Orvex
