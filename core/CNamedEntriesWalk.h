#pragma once

#include "core/IConstNamedAttributes.h"

namespace Orvex {
namespace Containers {

/// Walks the entries of a named-attribute set: its names and values iterators in step. The
/// set must not change structurally during the walk; replacing a value is fine.
class CNamedEntriesWalk
{
public:
    explicit CNamedEntriesWalk(const IConstNamedAttributes& attributes)
        : m_names(attributes.CreateNamesIterator()), m_values(attributes.CreateValuesIterator())
    {
        m_names->First();
        m_values->First();
    }
    ~CNamedEntriesWalk()
    {
        delete m_names;
        delete m_values;
    }
    CNamedEntriesWalk(const CNamedEntriesWalk&) = delete;
    CNamedEntriesWalk& operator=(const CNamedEntriesWalk&) = delete;

    bool IsDone() const { return m_names->IsDone() || m_values->IsDone(); }
    void Next()
    {
        m_names->Next();
        m_values->Next();
    }
    const char* GetName() const { return m_names->GetValue(); }
    const char* GetValue() const { return m_values->GetValue(); }

private:
    IConstValueIterator<const char*>* m_names;
    IConstValueIterator<const char*>* m_values;
};

} // namespace Containers
} // namespace Orvex
