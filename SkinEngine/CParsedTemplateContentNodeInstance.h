#pragma once

#include "SkinEngine/CParsedTemplateNodeInstance.h"

namespace Orvex {
namespace SkinEngine {

/// The replay of an inner-content marker: it only marks the pause and emits nothing.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;

    bool Run(const Containers::CNamedAttributes&) override { return true; }
};

} // namespace SkinEngine
} // namespace Orvex
