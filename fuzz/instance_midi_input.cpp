// The MIDI packets of the process callback's input node on a live instance whose control
// changes are mapped to its parameters. The input is a list of packets: a length byte (its
// value modulo 5), then four data bytes.
// Invariants: the processed signal stays finite, every parameter stays inside its range, and
// the instance state still saves and loads back afterwards.

#include "FuzzCheck.h"
#include "FuzzInstance.h"

#include "audio/plugin/CMIDIController.h"
#include "datamodel/EParamValueCurve.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Orvex::Host::CHostInstance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    static Orvex::Fuzz::SInstance instance;
    static const std::vector<CHostInstance::SChunk> pristine = [] {
        Orvex::Audio::Plugin::CMIDIController& midi = instance.Effect().GetInternals().GetMIDIController();
        instance.Effect().GetInternals().GetMIDIInputDefault().SetValue(false);
        for (int i = 0; i < midi.GetMIDIInputSettings().GetCount(); ++i)
        {
            auto& setting = midi.GetMIDIInputSettings().GetAtMutable(i);
            setting.SetChannel(i % 16);
            setting.SetController(7 + i);
            setting.SetCurve(Orvex::DataModel::Objects::eParamValueCurveLinear);
            setting.SetEnabled(true);
        }
        return instance.Chunks();
    }();

    std::vector<AAX_CMidiPacket> packets;
    for (std::size_t at = 0; at + 5 <= size && packets.size() < 256; at += 5)
    {
        AAX_CMidiPacket packet{};
        packet.mTimestamp = static_cast<uint32_t>(packets.size());
        packet.mLength = data[at] % 5;
        std::memcpy(packet.mData, data + at + 1, 4);
        packets.push_back(packet);
    }

    const int n = 256;
    const int inputs = instance.host->GetInputChannels();
    const int outputs = instance.host->GetOutputChannels();
    std::vector<std::vector<float>> in(static_cast<std::size_t>(inputs), std::vector<float>(n, 0.5f));
    std::vector<std::vector<float>> out(static_cast<std::size_t>(outputs), std::vector<float>(n, 0.0f));
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& channel : in)
        inPointers.push_back(channel.data());
    for (auto& channel : out)
        outPointers.push_back(channel.data());
    instance.host->Process(inPointers, outPointers, n, packets);
    instance.host->Process(inPointers, outPointers, n, {});
    for (const auto& channel : out)
        for (float sample : channel)
            ORVEX_FUZZ_CHECK(std::isfinite(sample));

    if (auto* params = instance.Effect().GetInternals().GetConnectedInputParams())
    {
        for (int i = 0; i < params->GetCount(); ++i)
        {
            const auto& param = params->GetAt(i);
            const float value = param.GetValue();
            ORVEX_FUZZ_CHECK(value >= param.GetInfo().GetMin() && value <= param.GetInfo().GetMax());
        }
    }

    std::string error;
    const std::vector<CHostInstance::SChunk> saved = instance.Chunks();
    ORVEX_FUZZ_CHECK(instance.host->LoadChunks(saved, error));
    ORVEX_FUZZ_CHECK(instance.host->LoadChunks(pristine, error));
    instance.ForgetJournals();
    return 0;
}
