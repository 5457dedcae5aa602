/*
 * Looks up a filter preset by index each time it is needed and turns it into calls on the
 * instance's parameter objects. SetOwner stores the owner and the index; until it has run, the
 * name is empty and applying does nothing. The values reach the filter only through those
 * parameter objects.
 */
#include "audio/plugin/CAudioPluginLegacyPreset.h"

#include "audio/dsp/ILegacyPresets.h"
#include "audio/plugin/IPresetsOwner.h"
#include "core/CRandomGenerator.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"

#include <cmath>

namespace Orvex::Audio::Plugin {

namespace {

const DSP::ILegacyPreset* FindPreset(IPresetsOwner* owner, int index)
{
    if (owner == nullptr)
        return nullptr;
    const DSP::ILegacyPresets& presets = owner->GetFilterPresets();
    if (index < 0 || index >= presets.GetCount())
        return nullptr;
    // May be null even for a valid index, so both callers test the result.
    return presets.GetAt(index);
}

} // namespace

CAudioPluginLegacyPreset::CAudioPluginLegacyPreset() : m_pOwner(nullptr), m_nIndex(0) {}

void CAudioPluginLegacyPreset::SetOwner(IPresetsOwner* owner, int index)
{
    m_pOwner = owner;
    m_nIndex = index;
}

const char* CAudioPluginLegacyPreset::GetName() const
{
    const DSP::ILegacyPreset* preset = FindPreset(m_pOwner, m_nIndex);
    if (preset == nullptr || preset->GetName() == nullptr)
        return "";
    return preset->GetName();
}

void CAudioPluginLegacyPreset::Apply() const
{
    const DSP::ILegacyPreset* preset = FindPreset(m_pOwner, m_nIndex);
    if (preset == nullptr)
        return;
    if (IPluginGUIConnections::IInputParams* params = m_pOwner->GetConnectedInputParams())
    {
        const int count = params->GetCount();
        if (count > 0)
            params->GetAtMutable(0).SetValue(0.0f);
        const Containers::IConstValueVector<float>& values = preset->GetValues();
        // A preset is expected to carry one value per filter parameter; any further
        // parameters keep their values.
        const int last = values.GetCount() + 1 < count ? values.GetCount() + 1 : count;
        if (preset->GetKind() == 0)
        {
            for (int i = 1; i < last; ++i)
                params->GetAtMutable(i).SetValue(values.GetValueAt(i - 1));
        }
        else if (preset->GetKind() == 1)
        {
            CoreUtilities::CRandomGenerator random;
            for (int i = 1; i < last; ++i)
            {
                const float value = values.GetValueAt(i - 1);
                // For this kind the stored value is only a flag and its size is not used; NaN
                // counts as unset, like 0.
                if (value == 0.0f || std::isnan(value))
                    continue;
                const DataModel::Objects::IConstParamInfo& info = params->GetAt(i).GetInfo();
                params->GetAtMutable(i).SetValue(random.GetRandomValue(info.GetMin(), info.GetMax()));
            }
        }
    }
    m_pOwner->SetProgramName(preset->GetName() != nullptr ? preset->GetName() : "");
}

} // namespace Orvex::Audio::Plugin
