#pragma once

#include "core/CNamedAttributes.h"

#include <memory>

namespace Orvex {
namespace SkinEngine {

class CTemplateNode;
class IParserElementHandler;

/// The replay of one recorded element: its start, its children in order, then its end. A replay
/// that reaches an inner-content marker pauses and resumes with the next Run.
class CParsedTemplateNodeInstance
{
public:
    /// Both are borrowed and must outlive the replay.
    CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler& handler);
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;
    virtual ~CParsedTemplateNodeInstance();

    /// Runs the replay on; true when it finished (the element's end was emitted).
    virtual bool Run(const Containers::CNamedAttributes& parameters);

protected:
    /// Replays the children after the last one done; false when one of them paused.
    bool ReplayChildren(const Containers::CNamedAttributes& parameters);

    IParserElementHandler& m_handler;
    const CTemplateNode& m_node;

private:
    int m_nextChild;
    bool m_started;
    std::unique_ptr<CParsedTemplateNodeInstance> m_childInProgress;
};

} // namespace SkinEngine
} // namespace Orvex
