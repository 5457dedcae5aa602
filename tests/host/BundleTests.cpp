/*
 * Runs the plug-in bundles through the host library, from loading to unloading, and checks what
 * they describe, how they process audio and how they save and load state. Most tests build an
 * SPlugin, which loads a bundle and creates one instance, and then assert that the instance exists
 * before using it. Parameters are set by name and read back by id, audio goes through Steady, and
 * state travels as chunks of raw bytes that some tests alter on purpose. Where a test tears down
 * by hand, it closes the editor, destroys the instance and unloads the bundle in that order.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "host/lib/CHostEditor.h"
#include "host/lib/CHostString.h"
#include "tests/host/BundleTestSupport.h"

using HostTest::SPlugin;
using Orvex::Host::CHostComponentDescriptor;
using Orvex::Host::CHostInstance;

namespace {

// What differs from bundle to bundle; the other expectations are shared and written into the test.
// The stem value is expected twice, for properties 51 and 52, and parameterNames is in the order
// in which the instance lists its parameters.
struct SDescriptionCase
{
    const char* bundle;
    uint32_t productID;
    uint32_t stem;
    std::vector<std::string> parameterNames;
};

} // namespace

TEST(Bundles, EachDescribesItsEffectWithFieldsPropertiesInOrderAndParameters)
{
    const SDescriptionCase cases[] = {
        {"Festor", 0x6F713732, 0x00000001, {"Bypass", "Gain"}},
        {"Ambrel", 0x66326C38, 0x00010002, {"Bypass", "Center", "Gain (M)", "Gain (S)"}},
        {"Corvane", 0x30363938, 0x00010002, {"Bypass", "Gain (L)", "Gain (R)"}},
        {"Dessip", 0x67393678, 0x00010002, {"Bypass", "Gain"}},
    };
    for (const SDescriptionCase& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        SPlugin plugin(c.bundle);
        ASSERT_TRUE(plugin.instance);
        const auto& collection = plugin.bundle.GetCollection();
        EXPECT_EQ(plugin.bundle.GetEffectID(), std::string("com.morvikaudio.") + c.bundle + ".so");
        EXPECT_EQ(collection.GetManufacturerName(), "Morvik Audio");
        EXPECT_EQ(collection.GetPackageNames(), plugin.bundle.GetEffect().GetNames());
        EXPECT_EQ(collection.GetPackageNames().size(), 3u);
        EXPECT_EQ(collection.GetPackageVersion(), 1u);
        EXPECT_EQ(plugin.bundle.GetEffect().GetComponents().size(), 1u);
        EXPECT_NE(plugin.bundle.GetEffect().GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI), nullptr);

        const CHostComponentDescriptor& component = plugin.bundle.GetComponent();
        // An assertion and not an expectation, because the lines below index up to fields[6].
        ASSERT_EQ(component.GetFields().size(), 7u);
        const auto& fields = component.GetFields();
        EXPECT_EQ(fields[0].kind, CHostComponentDescriptor::ePrivateData);
        EXPECT_EQ(fields[0].size, 4);
        EXPECT_EQ(fields[1].kind, CHostComponentDescriptor::ePrivateData);
        // Pointer-sized, unlike the first private field with its fixed 4 bytes.
        EXPECT_EQ(fields[1].size, static_cast<int32_t>(sizeof(void*)));
        EXPECT_EQ(fields[2].kind, CHostComponentDescriptor::eAudioIn);
        EXPECT_EQ(fields[3].kind, CHostComponentDescriptor::eAudioOut);
        EXPECT_EQ(fields[4].kind, CHostComponentDescriptor::eBufferLength);
        EXPECT_EQ(fields[5].name, c.bundle);
        EXPECT_EQ(fields[5].nodeType, AAX_eMIDINodeType_LocalInput);
        EXPECT_EQ(fields[6].name, std::string(c.bundle) + " Out");
        EXPECT_EQ(fields[6].nodeType, AAX_eMIDINodeType_LocalOutput);
        EXPECT_EQ(fields[6].channelMask, 0xFFFFu);

        ASSERT_TRUE(component.GetProperties());
        // A vector of pairs, so the comparison covers the order too: 60 comes before 51, and
        // sorting the list would break the match. The ids lie below 0x80000000, so the casts to a
        // signed type keep their values.
        const std::vector<std::pair<uint32_t, int32_t>> expected = {{11, 0x6D72766B},
                                                                    {12, static_cast<int32_t>(c.productID)},
                                                                    {60, 1},
                                                                    {51, static_cast<int32_t>(c.stem)},
                                                                    {52, static_cast<int32_t>(c.stem)},
                                                                    {13, 0}};
        EXPECT_EQ(component.GetProperties()->GetProperties(), expected);

        const auto parameters = plugin.instance->GetParameters();
        ASSERT_EQ(parameters.size(), c.parameterNames.size());
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            // The bypass has an id of its own and the rest are numbered from 1 by position. That
            // is why other tests read the first parameter after the bypass as "P1".
            EXPECT_EQ(parameters[i].id, i == 0 ? std::string("MasterBypassID") : "P" + std::to_string(i));
            EXPECT_EQ(parameters[i].name, c.parameterNames[i]);
        }
    }
}

TEST(Bundles, FestorWithGainPlusSixScalesASteadySignalAfterTheRamp)
{
    SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    plugin.Set("Gain", "6");
    const auto out = plugin.Steady({0.5f}, 256, 4);
    // 6 dB is a factor of 10^(6/20) = 1.995262. Steady returns only the last of its four blocks;
    // checking its first sample as well as its last shows that the ramp ended within the 768
    // samples before it.
    EXPECT_NEAR(out[0].back() / 0.5f, 1.995262f, 1e-6f);
    EXPECT_NEAR(out[0].front() / 0.5f, 1.995262f, 1e-6f);
}

TEST(Bundles, AmbrelTurnsALeftOnlySignalIntoItsMidSideGain)
{
    SPlugin plugin("Ambrel");
    ASSERT_TRUE(plugin.instance);
    plugin.Set("Center", "30");
    plugin.Set("Gain (M)", "-6");
    plugin.Set("Gain (S)", "0");
    const auto out = plugin.Steady({1.0f, 0.0f}, 256, 4);
    // The numbers agree with a mid direction along (0.7, 1.3), which Center 30 shifts from (1, 1),
    // and a side direction at right angles to it. The -6 dB mid factor is 0.501187, so the left
    // output is 1 - 0.498813 * 0.49 / 2.18 = 0.88788 and the right is -0.498813 * 0.91 / 2.18 =
    // -0.20822.
    EXPECT_NEAR(out[0].back(), 0.887881458f, 1e-6f);
    EXPECT_NEAR(out[1].back(), -0.20822002f, 1e-6f);
}

TEST(Bundles, BypassOnCrossfadesToTheDrySignalWithinTenMilliseconds)
{
    SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    plugin.Set("Gain", "6");
    // Lets the gain settle first, so that the next block shows the bypass fade alone and not a
    // gain ramp as well.
    plugin.Steady({0.5f}, 480, 2);
    plugin.Set("Bypass", "On");
    // 10 ms at 48 kHz is 480 samples: the first block fades, the second is dry.
    const auto fading = plugin.Steady({0.5f}, 480, 1);
    // The boosted signal is about 0.998 and the dry one 0.5. A first sample still above 0.5 shows
    // that the bypass fades in and does not jump.
    EXPECT_GT(fading[0].front(), 0.5f + 1e-3f);
    EXPECT_NEAR(fading[0].back(), 0.5f, 0.01f);
    const auto dry = plugin.Steady({0.5f}, 480, 1);
    for (float sample : dry[0])
        ASSERT_FLOAT_EQ(sample, 0.5f);
}

TEST(Bundles, StateSavedAndLoadedIntoAFreshInstanceRestoresEveryParameter)
{
    std::vector<CHostInstance::SChunk> chunks;
    // Chunks and texts are declared outside the block so that they outlive the first plugin. It is
    // gone before the fresh one is created, which leaves the chunks as the only way for the values
    // to pass.
    std::vector<std::string> saved;
    {
        SPlugin plugin("Ambrel");
        ASSERT_TRUE(plugin.instance);
        plugin.Set("Bypass", "On");
        plugin.Set("Center", "30");
        plugin.Set("Gain (M)", "-6");
        plugin.Set("Gain (S)", "12.5");
        std::string error;
        ASSERT_TRUE(plugin.instance->SaveChunks(chunks, error)) << error;
        for (const auto& parameter : plugin.instance->GetParameters())
            saved.push_back(plugin.instance->GetValueText(parameter.id));
    }
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].id, 0x656C636Bu);
    EXPECT_EQ(chunks[1].id, 0x6D72766Bu);
    // Six 4-byte fields fill the first 24 bytes of a chunk; the name takes the next 32, so the
    // data starts at byte 56.
    EXPECT_STREQ(reinterpret_cast<const char*>(chunks[0].bytes.data()) + 24, "Complete Controls State");
    EXPECT_STREQ(reinterpret_cast<const char*>(chunks[1].bytes.data()) + 24, "Morvik Audio Plugin State");
    // The state chunk: the XML text with its NUL, the size field its length + 58.
    const char* text = reinterpret_cast<const char*>(chunks[1].bytes.data()) + 56;
    int32_t size = 0;
    // Copied out because the chunk is a plain byte buffer, not an int32_t object that could be
    // read in place.
    std::memcpy(&size, chunks[1].bytes.data(), 4);
    EXPECT_EQ(size, static_cast<int32_t>(std::strlen(text)) + 58);
    EXPECT_NE(std::strstr(text, "<Preset"), nullptr);

    SPlugin fresh("Ambrel");
    ASSERT_TRUE(fresh.instance);
    std::string error;
    ASSERT_TRUE(fresh.instance->LoadChunks(chunks, error)) << error;
    std::vector<std::string> restored;
    for (const auto& parameter : fresh.instance->GetParameters())
        restored.push_back(fresh.instance->GetValueText(parameter.id));
    EXPECT_EQ(restored, saved);
    // Starts as false, so a CompareChunk that succeeds without writing its answer still fails the
    // test.
    bool equal = false;
    EXPECT_TRUE(fresh.instance->CompareChunk(chunks[1], &equal));
    EXPECT_TRUE(equal);
}

TEST(Bundles, MalformedChunksAreRefusedAndChangeNothing)
{
    SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    // The chunks are saved with a gain of 6, and the gain is moved to -3 before the bad ones are
    // tried. A load that fails but has already applied something would then show in P1.
    plugin.Set("Gain", "6");
    std::vector<CHostInstance::SChunk> chunks;
    std::string error;
    ASSERT_TRUE(plugin.instance->SaveChunks(chunks, error)) << error;

    struct SCase
    {
        const char* what;
        size_t chunk;
        size_t offset;
        unsigned char value;
    };
    const SCase cases[] = {
        {"a wrong marker in the parameter-values chunk", 0, 56, 0x02},
        {"a state text that is no XML", 1, 56, 'x'},
    };
    plugin.Set("Gain", "-3");
    const std::string before = plugin.instance->GetValueText("P1");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One chunk at a time, copied afresh, so each row tests a single altered byte. Offset 56
        // is the first byte after the header.
        std::vector<CHostInstance::SChunk> bad = {chunks[c.chunk]};
        bad[0].bytes[c.offset] = c.value;
        EXPECT_FALSE(plugin.instance->LoadChunks(bad, error));
        EXPECT_EQ(plugin.instance->GetValueText("P1"), before);
    }
    std::vector<CHostInstance::SChunk> truncated = {chunks[1]};
    // Leaves the 56-byte header and 4 bytes of text, while the size field still gives the full
    // length.
    truncated[0].bytes.resize(60);
    EXPECT_FALSE(plugin.instance->LoadChunks(truncated, error));
    EXPECT_EQ(plugin.instance->GetValueText("P1"), before);
    // Bytes past what the size field says are not cut off silently.
    std::vector<CHostInstance::SChunk> longer = {chunks[0]};
    // The size field keeps its old value, so the 8 added bytes lie beyond the length it states.
    longer[0].bytes.insert(longer[0].bytes.end(), 8, 0);
    EXPECT_FALSE(plugin.instance->LoadChunks(longer, error));
    EXPECT_NE(error.find("longer than its size field"), std::string::npos) << error;
    EXPECT_EQ(plugin.instance->GetValueText("P1"), before);
}

TEST(Bundles, SeveralChunksLoadAllOrNothingAndTheRefusalNamesTheChunkAndTheReason)
{
    SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    plugin.Set("Gain", "6");
    std::vector<CHostInstance::SChunk> chunks;
    std::string error;
    ASSERT_TRUE(plugin.instance->SaveChunks(chunks, error)) << error;
    ASSERT_EQ(chunks.size(), 2u);
    // Only the second chunk is spoilt. The first remains loadable by itself and holds a gain of 6,
    // so applying the chunks one after another would leave that gain behind.
    chunks[1].bytes[56] = 'x'; // the state text is no XML any more

    plugin.Set("Gain", "-3");
    const std::string before = plugin.instance->GetValueText("P1");
    EXPECT_FALSE(plugin.instance->LoadChunks(chunks, error));
    // The message must name the refused chunk, give the error code and say that nothing was
    // loaded.
    EXPECT_NE(error.find("'mrvk'"), std::string::npos) << error;
    EXPECT_NE(error.find("-20004"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing was loaded"), std::string::npos) << error;
    // The good 'elck' before it is not left applied.
    EXPECT_EQ(plugin.instance->GetValueText("P1"), before);
}

// The chunk headers say whose state it is: one of another manufacturer or product (Corvane's
// left gain would become Ambrel's Center) is refused naming both, and loads none of the chunks.
TEST(Bundles, AStateOfAnotherManufacturerOrProductIsRefusedNamingBothAndLoadsNothing)
{
    std::vector<CHostInstance::SChunk> corvane;
    {
        SPlugin other("Corvane");
        ASSERT_TRUE(other.instance);
        other.Set("Gain (L)", "-20");
        corvane = other.Chunks();
    }
    SPlugin plugin("Ambrel");
    ASSERT_TRUE(plugin.instance);
    plugin.Set("Center", "30");
    // Saved at 30, before Center moves to -50. The two values tell the outcomes apart: a refused
    // load leaves -50, an accepted one brings back +30.
    const std::vector<CHostInstance::SChunk> own = plugin.Chunks();
    ASSERT_EQ(own.size(), 2u);
    plugin.Set("Center", "-50");
    // A snapshot of the whole state, compared byte by byte after each refusal, which also catches
    // changes to parameters other than P1.
    const std::vector<CHostInstance::SChunk> before = plugin.Chunks();

    // Header bytes 8 to 11 hold the manufacturer, 12 to 15 the product (in the host's byte order).
    const auto changed = [&](size_t chunk, size_t offset, uint32_t id) {
        // Works on a copy of the plugin's own chunks and overwrites four bytes of one header, so
        // the data stays loadable and only the id can cause the refusal.
        std::vector<CHostInstance::SChunk> chunks = own;
        std::memcpy(chunks[chunk].bytes.data() + offset, &id, 4);
        return chunks;
    };
    struct SCase
    {
        const char* what;
        std::vector<CHostInstance::SChunk> chunks;
        const char* named; // "" when it loads
    };
    // The accepted row must stay last: it sets Center back to 30, after which the comparison with
    // the earlier snapshot would fail for any refused row that followed. The question marks are
    // escaped because two of them before a quote can be read as a trigraph.
    const SCase cases[] = {
        {"Corvane's state", corvane,
         "chunk 'elck' (1 of 2) is of manufacturer 'mrvk' (0x6D72766B), product '0698' (0x30363938), not of this "
         "effect's manufacturer 'mrvk' (0x6D72766B), product 'f2l8' (0x66326C38); nothing was loaded"},
        {"another manufacturer in the state chunk", changed(1, 8, 0x41424344),
         "chunk 'mrvk' (2 of 2) is of manufacturer 'ABCD' (0x41424344), product 'f2l8' (0x66326C38), not of this "
         "effect's manufacturer 'mrvk' (0x6D72766B), product 'f2l8'"},
        {"another product in the parameter-values chunk", changed(0, 12, 0x6F713732),
         "chunk 'elck' (1 of 2) is of manufacturer 'mrvk' (0x6D72766B), product 'oq72' (0x6F713732)"},
        {"a manufacturer of zero", changed(0, 8, 0), "manufacturer '\?\?\?\?' (0x00000000)"},
        {"its own state", own, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        const bool loaded = plugin.instance->LoadChunks(c.chunks, error);
        if (*c.named == '\0')
        {
            EXPECT_TRUE(loaded) << error;
            EXPECT_EQ(plugin.instance->GetValueText("P1"), "+30");
            continue;
        }
        EXPECT_FALSE(loaded);
        // Searches for a part of the message, so a row may give the whole text or only the piece
        // that matters to it.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        const std::vector<CHostInstance::SChunk> after = plugin.Chunks();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].bytes, before[i].bytes) << "chunk " << i;
        EXPECT_EQ(plugin.instance->GetValueText("P1"), "-50");
    }
}

TEST(Bundles, ABlockLongerThanTheAnnouncedMaximumOrNegativeIsRefused)
{
    SPlugin plugin("Festor");
    ASSERT_TRUE(plugin.instance);
    for (const int n : {CHostInstance::kMaxBlock + 1, -1})
    {
        SCOPED_TRACE(n);
        // The buffers hold kMaxBlock + 1 samples, so the longer length is refused for its size and
        // not for lack of memory. The 7.0f filling is no plausible output, so a write to the first
        // sample would show.
        std::vector<float> in(CHostInstance::kMaxBlock + 1, 0.25f), out(CHostInstance::kMaxBlock + 1, 7.0f);
        EXPECT_FALSE(plugin.instance->Process({in.data()}, {out.data()}, n, {}));
        // A refused block is an ordinary error and must not mark the instance as hung.
        EXPECT_FALSE(plugin.instance->IsHung());
        EXPECT_EQ(out[0], 7.0f);
    }
    // The instance still processes what it may.
    EXPECT_FLOAT_EQ(plugin.Steady({0.25f}, 512, 1)[0][0], 0.25f);
}

TEST(Bundles, AllFourLoadedInOneProcessEachProcessOnItsOwnAudioThreadThenUnload)
{
    // Held by pointer, so a growing vector moves the pointers and leaves the loaded plugins where
    // they are.
    std::vector<std::unique_ptr<SPlugin>> plugins;
    for (const char* name : {"Ambrel", "Corvane", "Dessip", "Festor"})
    {
        plugins.push_back(std::make_unique<SPlugin>(name));
        ASSERT_TRUE(plugins.back()->instance) << name;
    }
    for (auto& plugin : plugins)
    {
        SCOPED_TRACE(plugin->bundle.GetEffectID());
        // Two values serve mono and stereo alike, as Steady ignores those beyond the input
        // channels. At default settings the signal should pass unchanged.
        const auto out = plugin->Steady({0.25f, 0.25f}, 128, 3);
        EXPECT_NEAR(out[0].back(), 0.25f, 1e-6f);
    }
    // A separate loop, so that no bundle is unloaded while another still has audio to process.
    for (auto& plugin : plugins)
    {
        SCOPED_TRACE(plugin->bundle.GetEffectID());
        EXPECT_EQ(plugin->instance->Destroy(), 0u);
        EXPECT_EQ(plugin->bundle.Unload(), 0);
    }
}

TEST(Bundles, EachOpensItsGUIObjectInAHostViewAndReleasesItSoThatTheBundleCanUnload)
{
    for (const char* name : {"Ambrel", "Corvane", "Dessip", "Festor"})
    {
        SCOPED_TRACE(name);
        SPlugin plugin(name);
        ASSERT_TRUE(plugin.instance);
        Orvex::Host::CHostEditor editor(*plugin.instance);
        std::string error;
        ASSERT_TRUE(editor.Open(error)) << error;
        EXPECT_NE(editor.GetView(), nullptr);
        // A second Open must be refused without disturbing the open editor, which is then closed
        // as usual.
        EXPECT_FALSE(editor.Open(error));
        EXPECT_EQ(error, "the editor is open already");
        editor.Close();
        EXPECT_FALSE(editor.IsOpen());
        EXPECT_EQ(editor.GetView(), nullptr);
        EXPECT_EQ(plugin.instance->Destroy(), 0u);
        EXPECT_EQ(plugin.bundle.Unload(), 0) << "the GUI object is gone";
    }
}

TEST(Bundles, LoadingSomethingThatIsNoBundleFailsWithAReason)
{
    Orvex::Host::CHostBundle bundle;
    std::string error;
    EXPECT_FALSE(bundle.Load("/nonexistent/Nothing.aaxplugin", error));
    EXPECT_NE(error.find("cannot load"), std::string::npos);
    EXPECT_FALSE(bundle.IsLoaded());

    // Only a regular file reaches the loader: a FIFO would block it, a device it would read,
    // named as the module or as what a bundle folder holds.
    const std::string stem = ::testing::TempDir() + "orvex-bundle-" + std::to_string(getpid());
    const std::string fifo = stem + "-fifo";
    const std::string folder = stem + "/Fifo.aaxplugin";
    const std::string folderModule = folder + "/Contents/Linux/Fifo.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder + "/Contents/Linux");
    ASSERT_EQ(mkfifo(folderModule.c_str(), 0600), 0);
    const struct
    {
        std::string path;
        std::string error;
    } rows[] = {
        {fifo, fifo + " is not a regular file"},
        {"/dev/zero", "/dev/zero is not a regular file"},
        {folder, folder + " is not a plug-in bundle (a NAME.aaxplugin folder holding Contents/Linux/NAME.so)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        // Emptied for each row, so that a message from the row before cannot stand in for a
        // missing one.
        error.clear();
        EXPECT_FALSE(bundle.Load(row.path, error));
        EXPECT_EQ(row.error, error);
    }
    // The single FIFO lies beside the stem folder and not in it, so remove_all below would not
    // reach it.
    std::remove(fifo.c_str());
    std::filesystem::remove_all(stem);
    EXPECT_FALSE(bundle.IsLoaded());
}
