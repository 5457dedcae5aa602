// Changes made on the audio thread (a moved curve, an output value, a control change) reach
// readers on other threads without the audio thread running their listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/plugin/CMIDIController.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/CParamsValues.h"
#include "audio/plugin/CFilterOutputFactories.h"
#include "core/ICommand.h"
#include "core/IEventProvider.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/EParamValueCurve.h"
#include "platform/aax/AAX_CMidiPacket.h"
#include "host/lib/CHostCollection.h"
#include "host/lib/CHostInstance.h"
#include "host/probe/CRealTimeProbe.h"
#include "tests/aax/HostedInstance.h"
#include "tests/aax/TestPluginDefinition.h"
#include "tests/support/TemporaryHome.h"

using namespace OrvexExt::AAXPlugin;
using Orvex::Host::CHostInstance;
using Orvex::Host::CRealTimeProbe;

namespace {

/// A gain with one output parameter "Level" that follows the gain coefficient, so that it
/// changes whenever the gain moves.
class CMeteringGain : public AAXTest::CLevelOutputGain
{
public:
    CMeteringGain() : CLevelOutputGain(4.0f) {}
    static Orvex::Audio::DSP::IFilter* Create() { return new CMeteringGain(); }

protected:
    void UpdateOutputs() override
    {
        CGain::UpdateOutputs();
        m_levels.SetValueAt(0, GetGainCoefficient(0));
    }
};

/// What a reader on another thread does when told of a change: it hands the news to its own
/// thread through a locked queue. Run on the audio thread, that lock is a blocking call.
class CPostingReader : public Orvex::Core::ICommand
{
public:
    void Execute() override
    {
        std::lock_guard<std::mutex> hold(m_queue);
        ++notified;
    }
    int notified = 0;

private:
    std::mutex m_queue;
};

/// The test definition's instance with a metering gain, a control change mapped onto the gain
/// and automation of the level on, and a posting reader on every output factory, on every
/// input and output parameter and on the last control change received.
struct SInstance : AAXTest::SHostedInstance
{
    std::vector<std::unique_ptr<CPostingReader>> readers;
    std::vector<Orvex::Core::IEventProvider*> events;

    SInstance()
    {
        auto& midi = Internals().GetMIDIController();
        auto& cc = midi.GetMIDIInputSettings().GetAtMutable(1);
        cc.SetChannel(0);
        cc.SetController(7);
        cc.SetCurve(Orvex::DataModel::Objects::eParamValueCurveLinear);
        cc.SetMin(-60.0f);
        cc.SetMax(60.0f);
        cc.SetEnabled(true);
        midi.GetAutomationOutputSettings().GetAtMutable(0).SetEnabled(true);

        auto& outputs = Internals().GetOutputFactories();
        for (int i = 0; i < outputs.GetCurves().GetCount(); ++i)
            Attach(outputs.GetCurves().GetFactory(i).GetValueChangedEvent());
        for (int i = 0; i < outputs.GetStrings().GetCount(); ++i)
            Attach(outputs.GetStrings().GetFactory(i).GetValueChangedEvent());
        for (int i = 0; i < outputs.GetSurfaces().GetCount(); ++i)
            Attach(outputs.GetSurfaces().GetFactory(i).GetValueChangedEvent());
        auto& inputAdapters = Effect().GetInputAdapters();
        for (int i = 0; i < inputAdapters.GetCount(); ++i)
            Attach(inputAdapters.GetAdapter(i).GetValueChangedEvent());
        auto& outputAdapters = Effect().GetOutputAdapters();
        for (int j = 0; j < outputAdapters.GetCount(); ++j)
            Attach(outputAdapters.GetAdapter(j).GetValueChangedEvent());
        Attach(midi.GetLastMessage().GetChangedEvent());
    }
    ~SInstance()
    {
        for (size_t i = 0; i < events.size(); ++i)
            events[i]->Disconnect(readers[i].get());
    }
    void Attach(Orvex::Core::IEventProvider& event)
    {
        readers.push_back(std::make_unique<CPostingReader>());
        event.ConnectRef(*readers.back());
        events.push_back(&event);
    }
    Orvex::Audio::Plugin::CAudioPluginInternals& Internals() { return Effect().GetInternals(); }
    int Notified(size_t reader) const { return readers[reader]->notified; }
};

AAX_CMidiPacket ControlChange(unsigned char value)
{
    AAX_CMidiPacket packet{};
    packet.mLength = 3;
    packet.mData[0] = 0xB0;
    packet.mData[1] = 7;
    packet.mData[2] = value;
    return packet;
}

struct SProbe
{
    static void Before(void*) { CRealTimeProbe::Arm(); }
    static void After(void* total)
    {
        CRealTimeProbe::Disarm();
        *static_cast<CRealTimeProbe::SCounts*>(total) += CRealTimeProbe::GetCounts();
    }
};

} // namespace

TEST(ChangeNotificationThreads, TenSecondsOfMovingGainNeitherBlockNorAllocateOnTheAudioThreadWithReadersOnEveryOutput)
{
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &CMeteringGain::Create;
    {
        SInstance instance;
        ASSERT_EQ(instance.Internals().GetOutputFactories().GetCurves().GetCount(), 2);
        const int n = 32;
        std::vector<float> in(n, 0.25f), out(n, 0.0f);
        // Past the first blocks, which pass the parameter values once.
        for (int i = 0; i < 4; ++i)
            instance.host->Process({in.data()}, {out.data()}, n, {});

        CRealTimeProbe::SCounts counts;
        instance.host->SetProcessHooks(&SProbe::Before, &SProbe::After, &counts);
        // 10 s at 48 kHz; every block moves the gain, by the host or by a control change.
        const int blocks = 48000 * 10 / n;
        std::string error;
        for (int b = 0; b < blocks; ++b)
        {
            std::vector<AAX_CMidiPacket> midi;
            if (b % 2 == 0)
                midi.push_back(ControlChange(static_cast<unsigned char>(b / 2 % 128)));
            else
                ASSERT_TRUE(instance.host->SetParameterFromText("Gain", std::to_string(b % 60 - 30), error)) << error;
            ASSERT_TRUE(instance.host->Process({in.data()}, {out.data()}, n, midi));
        }
        instance.host->SetProcessHooks(nullptr, nullptr, nullptr);

        EXPECT_EQ(counts.allocations, 0u);
        if (CRealTimeProbe::CountsBlockingCalls())
        {
            EXPECT_EQ(counts.blockingCalls, 0u) << "no reader's listener runs on the audio thread";
            EXPECT_EQ(counts.ioCalls, 0u);
        }
        // Every reader still heard of the changes: the gain curve, the level, the gain parameter.
        EXPECT_GT(instance.Notified(0), 0) << "gain curve";
        EXPECT_GT(instance.Notified(3), 0) << "gain parameter";
        EXPECT_GT(instance.Notified(4), 0) << "level";
        EXPECT_GT(instance.Notified(instance.readers.size() - 1), 0) << "last control change";
    }
    AAXTest::g_createFilter = createGain;
}
