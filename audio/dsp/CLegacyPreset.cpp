/*
 * Keeps a preset's kind, texts and values together, unchanged after construction. Both
 * constructors duplicate the texts and the getters lend out the stored pointers and values, so
 * whatever they return is valid only while the preset lives.
 */
#include "audio/dsp/CLegacyPreset.h"

#include "datamodel/OwnedText.h"

namespace Orvex::Audio::DSP {

using DataModel::OwnedText::Duplicate;

CLegacyPreset::CLegacyPreset(int kind, const char* name, const char* comment, int count, const float* values)
    : m_nKind(kind), m_pName(nullptr), m_pComment(nullptr), m_Values(count, values)
{
    // The destructor does not run when a constructor throws, so a failing second copy must free
    // the name here.
    try
    {
        m_pName = Duplicate(name);
        m_pComment = Duplicate(comment);
    }
    catch (...)
    {
        delete[] m_pName;
        throw;
    }
}

CLegacyPreset::CLegacyPreset(const CLegacyPreset& source)
    : ILegacyPreset(), m_nKind(source.m_nKind), m_pName(nullptr), m_pComment(nullptr), m_Values(source.m_Values)
{
    try
    {
        m_pName = Duplicate(source.m_pName);
        m_pComment = Duplicate(source.m_pComment);
    }
    catch (...)
    {
        delete[] m_pName;
        throw;
    }
}

CLegacyPreset::~CLegacyPreset()
{
    delete[] m_pName;
    delete[] m_pComment;
}

int CLegacyPreset::GetKind() const { return m_nKind; }

const char* CLegacyPreset::GetName() const { return m_pName; }

const char* CLegacyPreset::GetComment() const { return m_pComment; }

const CParamsValues& CLegacyPreset::GetValues() const { return m_Values; }

} // namespace Orvex::Audio::DSP
