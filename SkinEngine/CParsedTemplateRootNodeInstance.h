#pragma once

#include "SkinEngine/CParsedTemplateNodeInstance.h"
#include "SkinEngine/IParsedTemplateInstance.h"

namespace Orvex {
namespace SkinEngine {

class CTemplateRootNode;

/// One expansion of a whole template with its fixed parameter set. The root itself emits no
/// element; while the expansion runs, the template counts it as active.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance
{
public:
    /// The root is borrowed; parameters are copied.
    CParsedTemplateRootNodeInstance(CTemplateRootNode& root, IParserElementHandler& handler,
                                    const Containers::CNamedAttributes& parameters);

    bool Continue() override;

private:
    CTemplateRootNode& m_root;
    Containers::CNamedAttributes m_parameters;
};

} // namespace SkinEngine
} // namespace Orvex
