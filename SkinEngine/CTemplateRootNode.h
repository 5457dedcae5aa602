#pragma once

#include "SkinEngine/CTemplateNode.h"
#include "SkinEngine/IParsedTemplate.h"

namespace Orvex {
namespace SkinEngine {

/// A whole template: named by its id, its attributes are the parameters' default values, its
/// children the recorded top-level elements.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate
{
public:
    CTemplateRootNode();
    /// `defaults` are copied.
    CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& defaults);
    ~CTemplateRootNode() override;

    /// The defaults, overridden and extended by `parameters`, are the expansion's parameters.
    IParsedTemplateInstance* Instantiate(const Containers::CNamedAttributes& parameters,
                                         IParserElementHandler& handler) override;
    int GetActiveInstancesCount() const override { return m_activeInstances; }

private:
    friend class CParsedTemplateRootNodeInstance;

    int m_activeInstances;
};

} // namespace SkinEngine
} // namespace Orvex
