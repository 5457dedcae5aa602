/*
 * Runs the test plug-in as a host would and checks chunks, MIDI, parameter ramps, output
 * refreshes, silence and names. Many tests swap the global g_createFilter for a gain that records
 * what it receives. The swap has to come before the instance that is to use it, since creating an
 * instance calls the factory, and that instance usually lives in an inner scope so that it is gone
 * before the old factory returns. Input then goes through as single blocks, and the results are
 * read from the filter, the host's value text or the saved chunks.
 */
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/dsp/CProcessInfo.h"
#include "audio/dsp/COutputDataSync.h"
#include "aaxplugin/AAXExtChunkDataParser.h"
#include "aaxplugin/AAXPluginDescription.h"
#include "aaxplugin/CAAXPluginParameters.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "audio/dsp/TMidSideFromStereoFilter.h"
#include "audio/dsp/CParamsValues.h"
#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/IParamsVariations.h"
#include "core/IConstValueVector.h"
#include "audio/plugin/CMIDIController.h"
#include "datamodel/CProductInfo.h"
#include "platform/aax/AAX_IParameter.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "host/lib/CHostCollection.h"
#include "host/lib/CHostInstance.h"
#include "host/lib/CHostString.h"
#include "host/probe/CRealTimeProbe.h"
#include "tests/aax/HostedInstance.h"
#include "tests/aax/TestPluginDefinition.h"
#include "tests/support/TemporaryHome.h"

using namespace OrvexExt::AAXPlugin;
using Orvex::Host::CHostInstance;
using Orvex::Host::CRealTimeProbe;

namespace {

/// A gain with one output parameter "Level" (0 to 1) whose value the test sets.
class COutputGain : public AAXTest::CLevelOutputGain
{
public:
    COutputGain() : CLevelOutputGain(1.0f) {}
    static Orvex::Audio::DSP::IFilter* Create() { return new COutputGain(); }
};

/// A gain that records what each block brought: the silent path or not, and the value sets.
class CRecordingGain : public Orvex::Audio::DSP::Filters::CGain
{
public:
    struct SBlock
    {
        // True when the block came through ProcessSilence instead of Process.
        bool silent;
        // One inner vector for each entry of the block's variations, holding one value per
        // parameter.
        std::vector<std::vector<float>> sets;
    };
    void Process(const Orvex::Audio::DSP::CProcessBlock& block) override
    {
        Record(block, false);
        CGain::Process(block);
    }
    bool ProcessSilence(const Orvex::Audio::DSP::CProcessBlock& block) override
    {
        Record(block, true);
        return CGain::ProcessSilence(block);
    }
    static Orvex::Audio::DSP::IFilter* Create() { return new CRecordingGain(); }

    std::vector<SBlock> blocks;

private:
    // Copies the values, so that a test can compare them after the block is over. A block without
    // variations and one with an empty list both give empty sets.
    void Record(const Orvex::Audio::DSP::CProcessBlock& block, bool silent)
    {
        SBlock record{silent, {}};
        for (int e = 0; block.variations && e < block.variations->GetCount(); ++e)
        {
            const auto& values = block.variations->GetAt(e);
            std::vector<float> set;
            for (int i = 0; i < values.GetCount(); ++i)
                set.push_back(values.GetValueAt(i));
            record.sets.push_back(set);
        }
        blocks.push_back(record);
    }
};

/// A gain that counts its output refreshes and, when `ownPacing` is set at its making, paces
/// them itself with a pacing that is due on every block (no rates given).
class CPacingGain : public Orvex::Audio::DSP::Filters::CGain
{
public:
    void RefreshOutputs() override
    {
        ++refreshes;
        CGain::RefreshOutputs();
    }
    // Null leaves the pacing to the built-in count of processed samples.
    Orvex::Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return m_bOwn ? &m_Own : nullptr; }
    static Orvex::Audio::DSP::IFilter* Create() { return new CPacingGain(); }

    // Static because Create takes no arguments: the value has to be set before the instance is
    // made, and each filter copies it into m_bOwn.
    static bool ownPacing;
    int refreshes = 0;

private:
    bool m_bOwn = ownPacing;
    Orvex::Audio::DSP::COutputDataSync m_Own;
};
bool CPacingGain::ownPacing = false;

/// The test definition described into a host collection, and one instance of it.
struct SInstance : AAXTest::SHostedInstance
{
    Orvex::Audio::Plugin::CMIDIController& MIDI() { return Effect().GetInternals().GetMIDIController(); }

    // Passes one block of n equal samples and returns the output. With n of 0 the host still gets
    // a block, one without samples.
    std::vector<float> Run(float value, int n, const std::vector<AAX_CMidiPacket>& midi = {})
    {
        std::vector<float> in(n, value), out(n, 0.0f);
        host->Process({in.data()}, {out.data()}, n, midi);
        return out;
    }
    CHostInstance::SChunk StateChunk()
    {
        std::vector<CHostInstance::SChunk> chunks;
        std::string error;
        EXPECT_TRUE(host->SaveChunks(chunks, error)) << error;
        // Index 0 holds the parameter values, index 1 the state text. at() throws if the save gave
        // fewer chunks.
        return chunks.at(1);
    }
};

// Builds a three-byte message. The low half of the status byte is the channel less one, so 0xB2 is
// a control change on channel 3.
AAX_CMidiPacket Packet(unsigned char status, unsigned char data1, unsigned char data2)
{
    AAX_CMidiPacket packet{};
    packet.mLength = 3;
    packet.mData[0] = status;
    packet.mData[1] = data1;
    packet.mData[2] = data2;
    return packet;
}

} // namespace

TEST(EffectDescription, NamesFollowTheSuffixAndShortNameRules)
{
    struct SCase
    {
        const char* product;
        const char* longName;
    };
    // The suffix is found with or without a space before the bracket. Stereo and Mono shrink to a
    // letter, Dual stays whole, and a name without a suffix is kept.
    const SCase cases[] = {
        {"Festor (Stereo)", "Festor S"},
        {"Festor(Stereo)", "Festor S"},
        {"Festor (Mono)", "Festor M"},
        {"Festor(Dual)", "Festor Dual"},
        {"Plain", "Plain"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.product);
        const Orvex::DataModel::Objects::CProductInfo product(c.product, "1", "", "");
        const std::string names = BuildEffectNames(product).GetString();
        EXPECT_EQ(names.substr(0, names.find('\n')), c.longName);
    }
    // The possessive becomes MV and AAX is dropped, while the space before it stays. The nine
    // characters that result are within the limit of 16.
    EXPECT_STREQ(BuildShortName("Morvik's Testa AAX", 16).GetString(), "MV Testa ");
    const Orvex::DataModel::Objects::CProductInfo product("Morvik's Testa AAX (Stereo)", "1", "", "");
    const std::string names = BuildEffectNames(product).GetString();
    const std::string longName = names.substr(0, names.find('\n'));
    EXPECT_EQ(longName, "Morvik's Testa AAX S");
    // The names come as lines: long, medium, short.
    const std::string rest = names.substr(names.find('\n') + 1);
    const std::string medium = rest.substr(0, rest.find('\n'));
    const std::string shortName = rest.substr(rest.find('\n') + 1);
    EXPECT_EQ(medium.rfind("MV", 0), 0u);
    EXPECT_EQ(shortName.rfind("MV", 0), 0u);
    EXPECT_LE(medium.size(), 16u);
    EXPECT_LE(shortName.size(), 8u);
    EXPECT_EQ(medium.find("AAX"), std::string::npos);
}

TEST(EffectDescription, StemFormatsPerChannelCount)
{
    // The index is the channel count. 0 and 9 lie outside the counts with a format of their own, 1
    // to 8, and share one value.
    const uint32_t expected[] = {0xFF9C0000u, 0x00000001u, 0x00010002u, 0x00020003u, 0x00040004u,
                                 0x00050005u, 0x00060006u, 0x00070006u, 0x00080007u, 0xFF9C0000u};
    for (int channels = 0; channels < 10; ++channels)
    {
        SCOPED_TRACE(channels);
        EXPECT_EQ(StemFormatForChannelCount(channels), expected[channels]);
    }
}

TEST(PluginEffect, TheHostsLongestBufferSizesTheFiltersScratch)
{
    using CMidSideGain = Orvex::Audio::DSP::TMidSideFromStereoFilter<
        Orvex::Audio::DSP::TFullStereoFromMonoFilter<Orvex::Audio::DSP::Filters::CGain>>;
    // First: no instance reads or writes the user's preferences.
    SInstance instance;
    // Only the factory changes here; the instance made above keeps its filter.
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = [] { return static_cast<Orvex::Audio::DSP::IFilter*>(new CMidSideGain(false)); };
    for (int longest : {256, CHostInstance::kMaxBlock})
    {
        SCOPED_TRACE(longest);
        Orvex::Host::CHostCollection collection;
        ASSERT_EQ(DescribeEffectCollection(&collection), AAX_SUCCESS);
        const auto* effect = collection.GetEffects().front().second;
        // The filter takes its block size during Create, so each length needs an instance of its
        // own.
        CHostInstance host(*effect, *effect->GetComponents().front());
        CHostInstance::SSetup setup;
        setup.maxBlock = longest;
        std::string error;
        ASSERT_TRUE(host.Create(setup, error)) << error;
        // The cast to a reference throws if the factory above was not the one used.
        auto& filter = dynamic_cast<CMidSideGain&>(
            static_cast<CAAXPluginParameters*>(host.GetEffect())->GetInternals().GetFilter());
        EXPECT_EQ(filter.GetMaxBlockSize(), longest);
    }
    AAXTest::g_createFilter = createGain;

    // Uses the first instance's collection, which has to outlive it.
    CHostInstance other(*instance.collection.GetEffects().front().second,
                        *instance.collection.GetEffects().front().second->GetComponents().front());
    CHostInstance::SSetup tooLong;
    tooLong.maxBlock = CHostInstance::kMaxBlock + 1;
    std::string error;
    EXPECT_FALSE(other.Create(tooLong, error));
    EXPECT_NE(error.find("8192"), std::string::npos) << error;
}

TEST(PluginEffect, TwoChunksAreEnumeratedAndUnknownOnesRefused)
{
    SInstance instance;
    AAX_IEffectParameters* effect = instance.host->GetEffect();
    int32_t count = 0;
    effect->GetNumberOfChunks(&count);
    EXPECT_EQ(count, 2);
    AAX_CTypeID id = 0;
    EXPECT_EQ(effect->GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    // The first ID belongs to the parameter values, the second to the state text; other tests ask
    // for them by these numbers.
    EXPECT_EQ(id, 0x656C636Bu);
    EXPECT_EQ(effect->GetChunkIDFromIndex(1, &id), AAX_SUCCESS);
    EXPECT_EQ(id, 0x6D72766Bu);
    EXPECT_EQ(effect->GetChunkIDFromIndex(2, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    uint32_t size = 0;
    EXPECT_EQ(effect->GetChunkSize(0x41424344, &size), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST(PluginEffect, GetChunkWithoutAnEarlierSizeFails)
{
    SInstance fresh;
    // All zero, so fSize claims no data, and this test asks for no size beforehand either.
    std::vector<unsigned char> buffer(4096, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
    EXPECT_EQ(fresh.host->GetEffect()->GetChunk(0x656C636B, chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(fresh.host->GetEffect()->GetChunk(0x6D72766B, chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE);
}

TEST(PluginEffect, TheParameterChunkLeavesTheMasterBypassOut)
{
    SInstance instance;
    std::string error;
    ASSERT_TRUE(instance.host->SetParameterFromText("Gain", "6", error)) << error;
    std::vector<CHostInstance::SChunk> chunks;
    ASSERT_TRUE(instance.host->SaveChunks(chunks, error)) << error;
    const std::vector<unsigned char>& record = chunks[0].bytes;
    // The first 56 bytes are the record's header; the search covers the data alone.
    const std::string data(record.begin() + 56, record.end());
    EXPECT_EQ(data.find("MasterBypassID"), std::string::npos);
    EXPECT_NE(data.find("d_P1"), std::string::npos);

    // Both values change after the save. Loading brings the gain back to 6 but leaves the bypass
    // on, because the chunk has no entry for it.
    ASSERT_TRUE(instance.host->SetParameterFromText("Bypass", "1", error)) << error;
    ASSERT_TRUE(instance.host->SetParameterFromText("Gain", "-3", error)) << error;
    ASSERT_TRUE(instance.host->LoadChunks({chunks[0]}, error)) << error;
    EXPECT_EQ(instance.host->GetValueText("P1"), "+6.0");
    EXPECT_EQ(instance.host->GetValueText("MasterBypassID"), "On");
}

TEST(PluginEffect, StateChunkHoldsTheXMLTextAndComparesWithTheLiveState)
{
    SInstance instance;
    const CHostInstance::SChunk chunk = instance.StateChunk();
    const auto* record = reinterpret_cast<const AAX_SPlugInChunk*>(chunk.bytes.data());
    const size_t length = std::strlen(record->fData);
    // The size counts the text plus 58 further bytes, so a record of 58 stands for an empty text
    // and 57 is too small for any.
    EXPECT_EQ(record->fSize, static_cast<int32_t>(length + 58));
    EXPECT_STREQ(record->fName, "Morvik Audio Plugin State");
    EXPECT_EQ(std::string(record->fData).rfind("<?xml", 0), 0u);

    bool equal = false;
    EXPECT_TRUE(instance.host->CompareChunk(chunk, &equal));
    EXPECT_TRUE(equal);

    // A MIDI setting of the instance's own (not following the defaults) is part of the state.
    instance.Effect().GetInternals().GetMIDIInputDefault().SetValue(false);
    instance.MIDI().GetMIDIInputSettings().GetAtMutable(1).SetController(21);
    // The return value tells that the comparison ran; its outcome is in equal.
    EXPECT_TRUE(instance.host->CompareChunk(chunk, &equal));
    EXPECT_FALSE(equal);

    CHostInstance::SChunk tooShort = chunk;
    tooShort.bytes.resize(56 + 57);
    // Writes 57 (0x39) as a little-endian fSize into the first four bytes, to match the 57 data
    // bytes left.
    std::memcpy(tooShort.bytes.data(), "\x39\0\0\0", 4);
    EXPECT_TRUE(instance.host->CompareChunk(tooShort, &equal));
    EXPECT_FALSE(equal);
    std::string error;
    const CHostInstance::SChunk before = instance.StateChunk();
    EXPECT_FALSE(instance.host->LoadChunks({tooShort}, error));
    // A refused load leaves no trace: the state saves to the same bytes as before it.
    EXPECT_EQ(instance.StateChunk().bytes, before.bytes);
}

// A program name from a host or a file need not be UTF-8: the state keeps every valid name
// byte for byte and stores each byte that starts no valid sequence as U+FFFD, so that the
// state always reads back.
TEST(PluginEffect, AStateWithAProgramNameThatIsNotUtf8ReadsBack)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // 0xFF and 0xFE start no sequence, so each gives one replacement, while the control byte 0x01
    // is valid UTF-8 and stays. 0xE9 announces two more bytes but a space follows, so it alone is
    // replaced. In the valid name, the ampersand and the quotes also have to survive the XML text.
    const struct
    {
        const char* label;
        std::string name;
        std::string restored;
    } cases[] = {
        {"FF FE 01", "\xFF\xFE\x01", replacement + replacement + "\x01"},
        {"a Latin-1 name", "Caf\xE9 <1>", "Caf" + replacement + " <1>"},
        {"a valid UTF-8 name", "Caf\xC3\xA9 \xE2\x99\xAB & \"1\"", "Caf\xC3\xA9 \xE2\x99\xAB & \"1\""},
        {"a plain name", "Init", "Init"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        SInstance instance;
        instance.Effect().GetInternals().SetProgramName(c.name.c_str());
        const CHostInstance::SChunk chunk = instance.StateChunk();

        // A fresh instance, so that the name can only come from the chunk.
        SInstance other;
        std::string error;
        ASSERT_TRUE(other.host->LoadChunks({chunk}, error)) << error;
        EXPECT_EQ(c.restored, other.Effect().GetInternals().GetProgramName());
        // What was read back saves to the same state.
        EXPECT_EQ(chunk.bytes, other.StateChunk().bytes);
    }
}

TEST(PluginEffect, AStateThatGrewSinceItsSizeWasReportedIsNotWritten)
{
    SInstance instance;
    AAX_IEffectParameters* effect = instance.host->GetEffect();
    uint32_t size = 0;
    ASSERT_EQ(effect->GetChunkSize(0x6D72766B, &size), AAX_SUCCESS);
    // Filled with 0xEE, so that a write into the data would show.
    std::vector<unsigned char> buffer(56 + size, 0xEE);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
    // Passes the size as reported, which no longer fits once the setting below changes.
    chunk->fSize = static_cast<int32_t>(size);

    // Settings of its own make the state text longer.
    instance.Effect().GetInternals().GetMIDIInputDefault().SetValue(false);
    EXPECT_EQ(effect->GetChunk(0x6D72766B, chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(chunk->fSize, static_cast<int32_t>(size));
    // Offset 56 is the first data byte, and it still holds the filling.
    EXPECT_EQ(buffer[56], 0xEE);
}

TEST(PluginEffect, EditorDataIsPointerSized)
{
    SInstance instance;
    AAX_IEffectParameters* effect = instance.host->GetEffect();
    // Both start at values the call has to replace: without an open editor it succeeds and gives
    // null.
    void* editor = reinterpret_cast<void*>(1);
    uint32_t written = 99;
    EXPECT_EQ(effect->GetCustomData(0x69677569, sizeof editor, &editor, &written), AAX_SUCCESS);
    EXPECT_EQ(written, sizeof editor);
    EXPECT_EQ(editor, nullptr);
    uint32_t small = 0;
    // Four bytes cannot hold a 64-bit pointer, so the request fails and the count drops to 0.
    EXPECT_EQ(effect->GetCustomData(0x69677569, 4, &small, &written), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(written, 0u);
    // An unknown type is no error; it just yields no data.
    EXPECT_EQ(effect->GetCustomData(0x41424344, 8, &editor, &written), AAX_SUCCESS);
    EXPECT_EQ(written, 0u);
}

TEST(PluginEffect, ControlChangesMappedToAParameterMoveIt)
{
    SInstance instance;
    auto& setting = instance.MIDI().GetMIDIInputSettings().GetAtMutable(1);
    // Channel 0 does not tie the setting to one channel: messages on channels 3 and 1 below both
    // move the gain.
    setting.SetChannel(0);
    setting.SetController(7);
    setting.SetCurve(Orvex::DataModel::Objects::eParamValueCurveLinear);
    setting.SetMin(-60.0f);
    setting.SetMax(60.0f);
    setting.SetEnabled(true);
    auto& last = instance.MIDI().GetLastMessage();

    struct SCase
    {
        const char* what;
        AAX_CMidiPacket packet;
        const char* value;
        int lastController;
    };
    // The cases share one instance and build on each other. Value 127 maps to the maximum and 0 to
    // the minimum. Controller 8 is recorded as the last one but leaves the gain at -60; the
    // note-on changes neither, though its first data byte is 7.
    const SCase cases[] = {
        {"channel 3, value 127", Packet(0xB2, 7, 127), "+60.0", 7},
        {"value 0", Packet(0xB0, 7, 0), "-60.0", 7},
        {"another controller", Packet(0xB0, 8, 127), "-60.0", 8},
        {"a note-on", Packet(0x90, 7, 127), "-60.0", 8},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        instance.Run(0.5f, 64, {c.packet});
        EXPECT_EQ(instance.host->GetValueText("P1"), c.value);
        EXPECT_EQ(last.GetController(), c.lastController);
    }
}

TEST(PluginEffect, TheFirstControlChangeNeitherAllocatesNorBlocksOnTheAudioThread)
{
    SInstance instance;
    auto& setting = instance.MIDI().GetMIDIInputSettings().GetAtMutable(1);
    setting.SetController(7);
    setting.SetCurve(Orvex::DataModel::Objects::eParamValueCurveLog2);
    setting.SetEnabled(true);
    // The procedure alone is probed, on the host's audio thread.
    struct SProbe
    {
        static void Before(void*) { CRealTimeProbe::Arm(); }
        static void After(void* counts)
        {
            CRealTimeProbe::Disarm();
            *static_cast<CRealTimeProbe::SCounts*>(counts) = CRealTimeProbe::GetCounts();
        }
    };
    CRealTimeProbe::SCounts counts;
    // Start values that the hook has to overwrite, so that a probe that did not run fails the
    // test.
    counts.allocations = counts.blockingCalls = 99;
    instance.host->SetProcessHooks(&SProbe::Before, &SProbe::After, &counts);
    // The first block of a fresh instance, so work put off until first use would fall within the
    // probe.
    instance.Run(0.5f, 64, {Packet(0xB0, 7, 127)});
    // The hooks hold a pointer to the local counts and are removed before it goes.
    instance.host->SetProcessHooks(nullptr, nullptr, nullptr);
    EXPECT_EQ(instance.host->GetValueText("P1"), "+60.0") << "the control change arrived";
    EXPECT_EQ(counts.allocations, 0u);
    // Blocking calls are checked only where the probe can count them.
    if (CRealTimeProbe::CountsBlockingCalls())
    {
        EXPECT_EQ(counts.blockingCalls, 0u) << "no lock and no first use of a function-local static";
    }
}

TEST(PluginEffect, OutputValuesGoToTheHostAndToMIDIOutButNeverAsStatusAF)
{
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &COutputGain::Create;
    {
        SInstance instance;
        auto& filter = dynamic_cast<COutputGain&>(instance.Effect().GetInternals().GetFilter());
        filter.m_levels.SetValueAt(0, 0.5f);
        auto& setting = instance.MIDI().GetMIDIOutputSettings().GetAtMutable(0);
        setting.SetController(9);
        // The level's range 0 to 1 is spread over 0 to 127: 0.5 gives 63.5, sent as 64, and 1.5 is
        // limited to 127.
        setting.SetMin(0.0f);
        setting.SetMax(1.0f);
        setting.SetCurve(Orvex::DataModel::Objects::eParamValueCurveLinear);
        setting.SetEnabled(true);

        struct SCase
        {
            int channel;
            float level;
            std::vector<unsigned char> sent; // status, controller, value; empty for none
        };
        // Channels 1 to 16 become status 0xB0 to 0xBF. Channel 0 would come out as 0xAF by the
        // same sum, which is another kind of message, so nothing is sent for it.
        const SCase cases[] = {
            {1, 0.5f, {0xB0, 9, 64}},
            {16, 1.5f, {0xBF, 9, 127}},
            {0, 0.5f, {}},
        };
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(c.channel);
            setting.SetChannel(c.channel);
            filter.m_levels.SetValueAt(0, c.level);
            // Empties what earlier blocks left, so that only this case's messages are read.
            instance.host->TakeMIDIOutput();
            // 50 refreshes per second at 48 kHz: at least one refresh in 1024 samples.
            instance.Run(0.1f, 1024);
            const auto sent = instance.host->TakeMIDIOutput();
            if (c.sent.empty())
            {
                EXPECT_TRUE(sent.empty());
                continue;
            }
            ASSERT_FALSE(sent.empty());
            for (const AAX_CMidiPacket& packet : sent)
            {
                EXPECT_EQ(packet.mLength, 3u);
                EXPECT_EQ(std::vector<unsigned char>(packet.mData, packet.mData + 3), c.sent);
            }
        }
        // The output parameter follows the output value (clamped to its range).
        double normalized = -1.0;
        // The output's number follows those of the two inputs. The last case left the level at 0.5
        // in a range of 0 to 1.
        instance.host->GetEffect()->GetParameterNormalizedValue("P2", &normalized);
        EXPECT_DOUBLE_EQ(normalized, 0.5);
    }
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, OutputsAreRefreshedAtTheBuiltInPaceOrAtTheFiltersOwn)
{
    // 50 refreshes per second at 48 kHz: every 960 samples, the first block due at once.
    const struct
    {
        const char* what;
        bool own;
        int refreshes;
    } cases[] = {
        {"built-in pacing counts the processed samples", false, 10},
        {"a filter's own pacing decides alone", true, 150},
    };
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &CPacingGain::Create;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before the instance, because the filter reads it as it is made.
        CPacingGain::ownPacing = c.own;
        SInstance instance;
        auto& filter = dynamic_cast<CPacingGain&>(instance.Effect().GetInternals().GetFilter());
        // Keeps refreshes made during creation out of the count.
        filter.refreshes = 0;
        // 150 blocks of 64 are 9600 samples, and 9600 / 960 = 10: refreshes fall on blocks 0, 15,
        // 30 and so on up to 135. A pacing that is due each time gives 150.
        for (int b = 0; b < 150; ++b)
            instance.Run(0.25f, 64);
        EXPECT_EQ(filter.refreshes, c.refreshes);
    }
    // The static outlives the test, so the default is put back for later filters.
    CPacingGain::ownPacing = false;
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, ParameterChangesReachTheFilterAsRampsOnceAndThenNotAtAll)
{
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &CRecordingGain::Create;
    {
        SInstance instance;
        auto& filter = dynamic_cast<CRecordingGain&>(instance.Effect().GetInternals().GetFilter());
        instance.Run(0.5f, 64);
        instance.Run(0.5f, 64);
        std::string error;
        ASSERT_TRUE(instance.host->SetParameterFromText("Gain", "6", error)) << error;
        instance.Run(0.5f, 64);
        instance.Run(0.5f, 64);
        instance.Run(0.5f, 64);
        using TSets = std::vector<std::vector<float>>;
        // One entry for each block. A ramp arrives as two sets, the start value and the step per
        // sample, here 6 / 64 = 0.09375. Its end is sent as a single set in the next block, after
        // which the filter is told nothing.
        const TSets expected[] = {
            {{0.0f}},                                   // the first block passes the values once
            {},                                         // nothing changed
            {{0.0f}, {static_cast<float>(6.0 / 64.0)}}, // the ramp from 0 to 6 over 64 samples
            {{6.0f}},                                   // the final value once
            {},
        };
        ASSERT_EQ(filter.blocks.size(), 5u);
        for (size_t b = 0; b < 5; ++b)
        {
            SCOPED_TRACE(b);
            EXPECT_FALSE(filter.blocks[b].silent);
            EXPECT_EQ(filter.blocks[b].sets, expected[b]);
        }
    }
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, AChangeWaitsOutABlockOfNoSamplesAndAChangeDuringARampStartsFromTheValueReached)
{
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &CRecordingGain::Create;
    {
        SInstance instance;
        auto& filter = dynamic_cast<CRecordingGain&>(instance.Effect().GetInternals().GetFilter());
        using TSets = std::vector<std::vector<float>>;
        // Each row is one block; the gain text, if there is one, is set just before it. The 6 set
        // ahead of an empty block ramps in the next one. The change to 12 comes right after a
        // ramp, so its start value 6 stands for the end of the old ramp, and the step is 6 / 32.
        // From 12 to -6 over 17 samples the step is -18 / 17.
        const struct
        {
            const char* gain;
            int n;
            TSets sets;
        } blocks[] = {
            {nullptr, 64, {{0.0f}}},
            {"6", 0, {}}, // no samples to ramp over: the change waits
            {nullptr, 64, {{0.0f}, {static_cast<float>(6.0 / 64.0)}}},
            {"12", 32, {{6.0f}, {static_cast<float>(6.0 / 32.0)}}}, // right after a ramp
            {nullptr, 32, {{12.0f}}},
            {nullptr, 32, {}},
            {"-6", 17, {{12.0f}, {static_cast<float>(-18.0 / 17.0)}}},
            {nullptr, 0, {{-6.0f}}}, // a ramp's end is passed on even in a block of no samples
            {nullptr, 1, {}},
        };
        for (size_t b = 0; b < std::size(blocks); ++b)
        {
            SCOPED_TRACE(b);
            std::string error;
            if (blocks[b].gain)
            {
                ASSERT_TRUE(instance.host->SetParameterFromText("Gain", blocks[b].gain, error)) << error;
            }
            filter.blocks.clear();
            instance.Run(0.5f, blocks[b].n);
            // One call for each block, even for one without samples.
            ASSERT_EQ(filter.blocks.size(), 1u);
            EXPECT_EQ(filter.blocks[0].sets, blocks[b].sets);
        }
    }
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, OnlyInputWithinTheSilenceThresholdTakesTheSilentPath)
{
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = &CRecordingGain::Create;
    {
        SInstance instance;
        auto& filter = dynamic_cast<CRecordingGain&>(instance.Effect().GetInternals().GetFilter());
        // The threshold lies between 9e-11 and 2e-10, and a negative sample counts by its size.
        const struct
        {
            float level;
            bool silent;
        } cases[] = {{0.0f, true},
                     {9e-11f, true},
                     {-9e-11f, true},
                     {2e-10f, false},
                     // NaN is no silence: it must not be skipped as if it were quiet.
                     {std::numeric_limits<float>::quiet_NaN(), false}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.level);
            filter.blocks.clear();
            std::vector<float> in(32, 0.0f), out(32, 0.0f);
            // Only the last sample carries the level, so a scan that stops early would take the
            // block for silence.
            in[31] = c.level;
            instance.host->Process({in.data()}, {out.data()}, 32, {});
            ASSERT_EQ(filter.blocks.size(), 1u);
            EXPECT_EQ(filter.blocks[0].silent, c.silent);
        }
    }
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, InitialisationGivesTheFilterItsRateWithTheDefaultsApplied)
{
    // A gain that keeps what the adapter passed when the rate was set.
    struct CRateGain : Orvex::Audio::DSP::Filters::CGain
    {
        void SetSampleRate(double rate, bool* resetToDefaults) override
        {
            rates.push_back(rate);
            // Read before the base call, which is handed the same pointer. A null pointer counts
            // as no reset.
            resets.push_back(resetToDefaults != nullptr && *resetToDefaults);
            CGain::SetSampleRate(rate, resetToDefaults);
        }
        std::vector<double> rates;
        std::vector<bool> resets;
    };
    auto* const createGain = AAXTest::g_createFilter;
    AAXTest::g_createFilter = [] { return static_cast<Orvex::Audio::DSP::IFilter*>(new CRateGain()); };
    {
        SInstance instance;
        auto& filter = dynamic_cast<CRateGain&>(instance.Effect().GetInternals().GetFilter());
        // One entry in each list: the rate is set exactly once during creation, at 48 kHz and with
        // the reset flag on.
        EXPECT_EQ(filter.rates, std::vector<double>{48000.0});
        EXPECT_EQ(filter.resets, std::vector<bool>{true});
    }
    AAXTest::g_createFilter = createGain;
}

TEST(PluginEffect, AStoredValueBeyondTheFloatRangeIsSetAsTheEndOfTheRange)
{
    SInstance instance;
    // 3.5e38 is just above the largest float, about 3.4e38, so the stored double cannot simply be
    // narrowed; 1e300 is far beyond it. These are set as the nearer end, 60 or -60, while -12
    // passes unchanged.
    const struct
    {
        double stored;
        const char* text;
    } cases[] = {{1e300, "+60.0"}, {-1e300, "-60.0"}, {3.5e38, "+60.0"}, {-12.0, "-12.0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        AAXExtChunkDataParser parser;
        parser.AddDouble("P1", c.stored);
        // A record built by hand: 56 bytes of header, then room for the parser's data.
        CHostInstance::SChunk chunk{0x656C636B, std::vector<unsigned char>(56 + parser.GetChunkDataSize(), 0)};
        AAX_SPlugInChunk* record = reinterpret_cast<AAX_SPlugInChunk*>(chunk.bytes.data());
        parser.GetChunkData(*record);
        record->fChunkID = chunk.id;
        // The instance's own IDs, which the host checks before the effect sees the chunk.
        const CHostInstance::SChunk saved = instance.StateChunk();
        const auto* own = reinterpret_cast<const AAX_SPlugInChunk*>(saved.bytes.data());
        record->fManufacturerID = own->fManufacturerID;
        record->fProductID = own->fProductID;
        // Brings the record to the length given in fSize. A resize may move the bytes, so record
        // is not used after this point.
        chunk.bytes.resize(56 + record->fSize);
        std::string error;
        ASSERT_TRUE(instance.host->LoadChunks({chunk}, error)) << error;
        EXPECT_EQ(instance.host->GetValueText("P1"), c.text);
        bool equal = false;
        EXPECT_TRUE(instance.host->CompareChunk(chunk, &equal));
        EXPECT_EQ(equal, c.stored == -12.0) << "a value beyond the range compares as the range's end, not as itself";
    }
}

TEST(EffectParameters, NamesOfALengthPickTheLongestFittingAlternative)
{
    SInstance instance;
    AAX_IEffectParameters* effect = instance.host->GetEffect();
    AAX_IParameter* parameter = nullptr;
    ASSERT_EQ(effect->GetParameter("P1", &parameter), AAX_SUCCESS);
    // The alternatives are separated by line breaks. For length 3 the answer is Gn, since Gain
    // needs 4.
    parameter->SetName(Orvex::Host::CHostString("Gain\nGn\nG"));
    const struct
    {
        int32_t length;
        const char* name;
    } cases[] = {{2, "Gn"}, {1, "G"}, {10, "Gain"}, {3, "Gn"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        Orvex::Host::CHostString name;
        EXPECT_EQ(effect->GetParameterNameOfLength("P1", &name, c.length), AAX_SUCCESS);
        EXPECT_EQ(name.Text(), c.name);
    }
    // For an unknown parameter the call succeeds and clears the name passed in.
    Orvex::Host::CHostString unknown("unchanged");
    EXPECT_EQ(effect->GetParameterNameOfLength("P9", &unknown, 4), AAX_SUCCESS);
    EXPECT_EQ(unknown.Text(), "");
}

TEST(EffectParameters, HostUpdatesAreCountedAndRelativeChangesClamped)
{
    SInstance instance;
    AAX_IEffectParameters* effect = instance.host->GetEffect();
    int32_t before = -1, after = -1;
    effect->GetNumberOfChanges(&before);
    EXPECT_EQ(effect->UpdateParameterNormalizedValue("P1", 0.75, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
    // 0.75 + 0.5 would be 1.25 and is held at 1, the top of the range.
    EXPECT_EQ(effect->UpdateParameterNormalizedRelative("P1", 0.5), AAX_SUCCESS);
    EXPECT_EQ(effect->UpdateParameterNormalizedValue("P9", 0.5, AAX_eUpdateSource_Unspecified),
              AAX_ERROR_INVALID_PARAMETER_ID);
    effect->GetNumberOfChanges(&after);
    // The two accepted updates count; the one for the unknown P9 does not.
    EXPECT_EQ(after, before + 2);
    double value = 0.0;
    effect->GetParameterNormalizedValue("P1", &value);
    EXPECT_DOUBLE_EQ(value, 1.0);
    EXPECT_EQ(instance.host->GetValueText("P1"), "+60.0");
}

TEST(PluginEffect, AdaptersWriteNothingOnceTheParametersAreGone)
{
    SInstance instance;
    CAAXPluginParamAdapter& gain = instance.Effect().GetInputAdapters().GetAdapter(1);
    gain.SetValue(6.0f);
    EXPECT_FLOAT_EQ(gain.GetValue(), 6.0f);
    EXPECT_EQ(instance.host->GetEffect()->Uninitialize(), AAX_SUCCESS);
    // The adapter still exists after Uninitialize and can be called, but the value from before
    // stays.
    gain.SetValue(-6.0f);
    EXPECT_FLOAT_EQ(gain.GetValue(), 6.0f);
}

TEST(EffectDescription, AChannelSideOfZeroTakesTheOtherSideAndNoChannelsAtAllGiveStereo)
{
    struct Row
    {
        int inputs, outputs;
        int expectedInputs, expectedOutputs;
    };
    // Each row gives inputs and outputs, then the counts expected from them: 1 and 0 become 1 and
    // 1, two zeros become 2 and 2, and unequal counts above 0 stay as they are.
    const Row rows[] = {{0, 2, 2, 2}, {1, 0, 1, 1}, {0, 0, 2, 2}, {1, 2, 1, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.inputs) + " in, " + std::to_string(row.outputs) + " out");
        const Orvex::Audio::DSP::CProcessInfo info(row.inputs, row.outputs);
        // -1 is no valid count, so a result left unset would show.
        int inputs = -1, outputs = -1;
        GetFilterChannelCounts(info, inputs, outputs);
        EXPECT_EQ(row.expectedInputs, inputs);
        EXPECT_EQ(row.expectedOutputs, outputs);
    }
}
