#pragma once

// The deliberate faults of the test bundles, each the kind of mistake the validation run must
// catch: a gain that allocates in its callback, one that writes NaN, and an editor whose state
// restore puts the first filter parameter back to its default.

#include <cstdlib>
#include <limits>

#include "audio/dsp/CGain.h"
#include "audio/plugin/IPluginGUI.h"
#include "audio/plugin/IPluginGUIConnections.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::Testing::Faulty {

/// Allocates (and frees) a small block in every callback.
class CAllocatingGain : public Audio::DSP::Filters::CGain
{
public:
    Audio::DSP::IFilter* Clone() const override { return new CAllocatingGain(*this); }

protected:
    void ProcessAudio(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        s_sink = std::malloc(64);
        std::free(s_sink);
        CGain::ProcessAudio(inputs, outputs, sampleCount, variations);
    }

private:
    static inline void* volatile s_sink = nullptr;
};

/// Writes NaN over the last sample of every block it processes.
class CNaNGain : public Audio::DSP::Filters::CGain
{
public:
    Audio::DSP::IFilter* Clone() const override { return new CNaNGain(*this); }

protected:
    void ProcessAudio(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        CGain::ProcessAudio(inputs, outputs, sampleCount, variations);
        if (outputs.GetCount() == 0 || sampleCount == 0)
            return;
        Audio::DSP::IAudioStream& output = outputs.GetAtMutable(0);
        if (float* out = output.GetDataMutable())
            out[(sampleCount - 1) * output.GetStride()] = std::numeric_limits<float>::quiet_NaN();
    }
};

/// An editor without a state of its own that, when the instance state is read, sets the first
/// filter parameter back to its default: the restored value is lost.
class CForgetfulEditor : public Audio::Plugin::IPluginGUI
{
public:
    void SetConnections(Audio::Plugin::IPluginGUIConnections* connections) override { m_connections = connections; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool Deserialize(const Serialization::IReadDataStream&) override
    {
        if (!m_connections || !m_connections->GetInputParams() || m_connections->GetInputParams()->GetCount() < 2)
            return true;
        auto& parameter = m_connections->GetInputParams()->GetAtMutable(1);
        parameter.SetValue(parameter.GetInfo().GetDefault());
        return true;
    }

private:
    Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;
};

} // namespace Orvex::Testing::Faulty
