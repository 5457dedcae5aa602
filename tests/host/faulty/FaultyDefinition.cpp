// The faulty test bundles' definition: a mono gain with one fault, chosen by the module's own
// file name, for the validation tests. The faults that live in the process procedure and in
// the create procedure wrap the framework's own ones (the link wraps both symbols).
#include <cstring>
#include <string>

#include <dlfcn.h>

#include "aaxplugin/AAXPluginDefinition.h"
#include "aaxplugin/CAAXPluginDSPHost.h"
#include "datamodel/CProductInfo.h"
#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IMIDINode.h"
#include "tests/host/faulty/FaultyParts.h"

using namespace Orvex::Testing::Faulty;
using OrvexExt::AAXPlugin::EAAXPluginField;

namespace {

// Ties a module file name to the fault it stands for. Several names may share one fault, as the
// SoundSkin rows do.
struct SFaultName
{
    EFault fault;
    const char* name;
};

// The position of a row goes into the product ID, so a row inserted or moved shifts the IDs of
// those after it, while one added at the end leaves them alone. The names have to match the file
// name exactly, without ".so". The table holds constants only and is ready before load-time
// constructors run.
const SFaultName kFaults[] = {
    {EFault::Allocating, "FaultyAllocating"},
    {EFault::NaN, "FaultyNaN"},
    {EFault::Forgetful, "FaultyForgetful"},
    {EFault::Locking, "FaultyLocking"},
    {EFault::RampAllocating, "FaultyRampAllocating"},
    {EFault::ControlChangeAllocating, "FaultyControlChangeAllocating"},
    {EFault::FileWriting, "FaultyFileWriting"},
    {EFault::Gainless, "FaultyGainless"},
    {EFault::FixedRate, "FaultyFixedRate"},
    {EFault::Unwritten, "FaultyUnwritten"},
    {EFault::Hanging, "FaultyHanging"},
    {EFault::Crashing, "FaultyCrashing"},
    {EFault::LocaleChanging, "FaultyLocaleChanging"},
    {EFault::StaleBypass, "FaultyStaleBypass"},
    {EFault::TwoBypasses, "FaultyTwoBypasses"},
    {EFault::SubnormalSilence, "FaultySubnormalSilence"},
    {EFault::ResetOnBadState, "FaultyResetOnBadState"},
    {EFault::DropsMIDI, "FaultyDropsMIDI"},
    {EFault::SaveRace, "FaultySaveRace"},
    {EFault::InstanceLimit, "FaultyInstanceLimit"},
    {EFault::FastRamps, "FaultyFastRamps"},
    {EFault::NoDefaultSkin, "FaultyNoDefaultSkin"},
    {EFault::BadBinding, "FaultyBadBinding"},
    {EFault::DetachedKnob, "FaultyDetachedKnob"},
    {EFault::LockingSerialize, "FaultyLockingSerialize"},
    {EFault::EditorAllocating, "FaultyEditorAllocating"},
    {EFault::EditorLocaleChanging, "FaultyEditorLocaleChanging"},
    {EFault::StdioWriting, "FaultyStdioWriting"},
    {EFault::LongRampAllocating, "FaultyLongRampAllocating"},
    {EFault::SeldomAllocating, "FaultySeldomAllocating"},
    {EFault::DeafEditor, "FaultyDeafEditor"},
    {EFault::CrossedTexts, "FaultyCrossedTexts"},
    {EFault::BareKnob, "FaultyBareKnob"},
    {EFault::BrokenImage, "FaultyBrokenImage"},
    {EFault::BrokenMouseMask, "FaultyBrokenMouseMask"},
    {EFault::HugeEditor, "FaultyHugeEditor"},
    {EFault::NegativeEditor, "FaultyNegativeEditor"},
    {EFault::OversizedEditor, "FaultyOversizedEditor"},
    {EFault::UnfetchableEditor, "FaultyUnfetchableEditor"},
    {EFault::ReversedKnob, "FaultyReversedKnob"},
    {EFault::DetachedSwitch, "FaultyDetachedSwitch"},
    {EFault::SlowEditor, "FaultySlowEditor"},
    {EFault::WordyEditor, "FaultyWordyEditor"},
    {EFault::LeakyEditor, "FaultyLeakyEditor"},
    {EFault::PresetlessMenu, "FaultyPresetlessMenu"},
    {EFault::FrozenKnob, "FaultyFrozenKnob"},
    {EFault::FrozenSwitch, "FaultyFrozenSwitch"},
    {EFault::HertzGain, "FaultyHertzGain"},
    {EFault::CoveredLayout, "FaultyCoveredLayout"},
    {EFault::CoveredKnob, "FaultyCoveredKnob"},
    {EFault::BlankPanel, "FaultyBlankPanel"},
    {EFault::SwappedNames, "FaultySwappedNames"},
    {EFault::ClippedEditor, "FaultyClippedEditor"},
    {EFault::FaintControls, "FaultyFaintControls"},
    {EFault::PushedControls, "FaultyPushedControls"},
    {EFault::SoundSkin, "SoundTipless"},
    {EFault::SoundSkin, "SoundNoBypassControl"},
    {EFault::SoundSkin, "SoundSidewaysKnob"},
    {EFault::SoundSkin, "SoundValueBesideKnob"},
};

// The module's file name without folder and ".so", as the host loaded it.
std::string ModuleName()
{
    // The address of this very function leads dladdr to the shared object that contains it, so the
    // same code under another file name reports another name.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ModuleName), &info) || !info.dli_fname)
        return {};
    // "/x/FaultyNaN.so" loses everything up to its last slash and then the ending, which leaves
    // "FaultyNaN". A path without a slash is kept whole.
    std::string name = info.dli_fname;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
        name.resize(name.size() - 3);
    return name;
}

// The fault of the module named name, and its index in kFaults (-1 for none).
EFault FaultNamed(const std::string& name, int* index = nullptr)
{
    // Exact comparison from the top; the first matching row wins.
    for (size_t i = 0; i < sizeof kFaults / sizeof kFaults[0]; ++i)
        if (name == kFaults[i].name)
        {
            if (index)
                *index = static_cast<int>(i);
            return kFaults[i].fault;
        }
    if (index)
        *index = -1;
    return EFault::None;
}

// Works out once, from the file name, all that the module reports about itself: product, fault, ID
// and, for the blocking family, the number of the call. The functions below only read it.
struct SModule
{
    SModule() : name(ModuleName()), product(name.c_str(), "1.0", "Copyright Morvik Audio", "web")
    {
        int index = -1;
        fault = FaultNamed(name, &index);
        // FaultyNaN has index 1 and gets 0x66610001. A name outside the table keeps the default ID
        // unless the blocking family claims it below.
        if (index >= 0)
            productID = 0x66610000 + index;
        // The blocking family: FaultyBlocking1 to FaultyBlocking12, the call chosen by the number.
        const std::string family = "FaultyBlocking";
        // The table comes first; only a name it does not know is tried as a member of the family.
        if (fault == EFault::None && name.compare(0, family.size(), family) == 0)
        {
            const std::string number = name.substr(family.size());
            // Up to two digits and nothing else are accepted, which also keeps atoi within its
            // range. "FaultyBlocking12" gives 12, while "FaultyBlocking", "FaultyBlocking1x" and
            // "FaultyBlocking123" give 0 and stay without a fault.
            const int call = number.size() <= 2 && number.find_first_not_of("0123456789") == std::string::npos
                                 ? std::atoi(number.c_str())
                                 : 0;
            if (call >= 1 && call <= CBlockingGain::kLastCall)
            {
                fault = EFault::Blocking;
                blockingCall = call;
                // A base of its own keeps these IDs apart from those of the table: call 12 gets
                // 0x6662000C.
                productID = 0x66620000 + call;
            }
        }
    }

    // Has to stay declared before product, which is built from its characters: members are
    // initialised in the order of declaration, whatever the initialiser list says.
    std::string name;
    Orvex::DataModel::Objects::CProductInfo product;
    EFault fault = EFault::None;
    int productID = 0x6661FFFF;
    // Meaningful only with EFault::Blocking; 0 stands for no call.
    int blockingCall = 0;
};

// Built at load time, before the host registers the module, so that the process procedure
// only reads it.
const SModule g_module;

// The last output of a block that was not bypassed (StaleBypass), one mono channel.
float g_lastOutput[8192];

} // namespace

namespace Orvex::Testing::Faulty {
// Gives the right answer only once g_module is built. Code that may run earlier has to go through
// FaultNamed(ModuleName()).
EFault GetFault() { return g_module.fault; }
} // namespace Orvex::Testing::Faulty

// Points into g_module, so it stays valid while the module is loaded and is not the caller's to
// delete.
const Orvex::DataModel::Objects::CProductInfo* GetProductInfo() { return &g_module.product; }
bool HasExtraMonoComponent() { return false; }
int GetAAXProductID() { return g_module.productID; }
double GetDefaultOutputRefreshRate() { return 50.0; }
// Makes a new editor on each call and keeps no pointer to it. Faults with an editor class of their
// own are tried first; the rest get the plain skin editor or, where HasSkinEditor says no, null.
Orvex::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
    if (GetFault() == EFault::Forgetful)
        return new CForgetfulEditor();
    if (GetFault() == EFault::LockingSerialize)
        return new CLockingSerializeEditor();
    if (GetFault() == EFault::EditorAllocating || GetFault() == EFault::EditorLocaleChanging ||
        GetFault() == EFault::NegativeEditor || GetFault() == EFault::OversizedEditor)
        return new CFaultyOpeningEditor(GetFault());
    if (GetFault() == EFault::SlowEditor || GetFault() == EFault::LeakyEditor)
        return new CFaultyOpeningEditor(GetFault());
    if (GetFault() == EFault::PresetlessMenu)
        return new CPresetlessMenuEditor();
    return HasSkinEditor(GetFault()) ? new Orvex::Audio::Plugin::CAudioPluginSkinGUI() : nullptr;
}
// The blocking gain needs the number of its call as well. Every other module, also one without a
// fault, gets the general gain, which is told the fault.
Orvex::Audio::DSP::IFilter* CreateFilter()
{
    if (GetFault() == EFault::Blocking)
        return new CBlockingGain(g_module.blockingCall);
    return new CFaultyGain(GetFault());
}

// Only the bundles with the skin editor declare an editor to the host: the others register no
// GUI create procedure. (Called by a load-time initialiser, maybe before g_module is built.)
extern "C" void __real__ZN8OrvexExt9AAXPlugin22SetEffectGUICreateProcEPFP14AAX_IEffectGUIvE(AAX_CreateEffectGUIProc);
// The link's symbol wrapping sends calls here, and the __real_ name reaches the framework's
// function. The long names are its mangled signature, so a change to its name, namespace or
// parameters needs the same change here. FaultNamed knows only the table, so a module of the
// blocking family counts as None.
extern "C" void __wrap__ZN8OrvexExt9AAXPlugin22SetEffectGUICreateProcEPFP14AAX_IEffectGUIvE(
    AAX_CreateEffectGUIProc procedure)
{
    __real__ZN8OrvexExt9AAXPlugin22SetEffectGUICreateProcEPFP14AAX_IEffectGUIvE(
        HasSkinEditor(FaultNamed(ModuleName())) ? procedure : nullptr);
}

// The framework's process and create procedures, and the wrappers the link puts in their
// place.
extern "C" void __real__ZN8OrvexExt9AAXPlugin20AlgorithmProcessProcEPKPvS3_(void* const* begin, void* const* end);
extern "C" AAX_IEffectParameters* __real__ZN8OrvexExt9AAXPlugin20CAAXPluginParameters6CreateEv();

// Takes the instances one by one: copies the context, alters the copy, lets the framework process
// that single instance and then spoils its output. Faults that need no work here pass through with
// their result unchanged.
extern "C" void __wrap__ZN8OrvexExt9AAXPlugin20AlgorithmProcessProcEPKPvS3_(void* const* begin, void* const* end)
{
    const EFault fault = GetFault();
    for (void* const* walk = begin; walk < end; ++walk)
    {
        void* const* context = static_cast<void* const*>(*walk);
        if (!context)
            continue;
        // The copy keeps the host's own context untouched. It reaches up to the MIDI output field,
        // so a context has to hold at least that many pointers.
        void* fields[OrvexExt::AAXPlugin::kFieldMIDIOut + 1];
        std::memcpy(fields, context, sizeof fields);
        // With no input node in the copy, the framework gets no MIDI for this block.
        if (fault == EFault::DropsMIDI)
            fields[OrvexExt::AAXPlugin::kFieldMIDIIn] = nullptr;
        // The upper four bits of the status byte give the kind of message and the lower four the
        // channel, so 0xB3 & 0xF0 is 0xB0, a control change on any channel. Blocks without one
        // allocate nothing here.
        if (fault == EFault::ControlChangeAllocating)
            if (auto* node = static_cast<AAX_IMIDINode*>(fields[OrvexExt::AAXPlugin::kFieldMIDIIn]))
                if (AAX_CMidiStream* stream = node->GetNodeBuffer())
                    for (uint32_t k = 0; k < stream->mBufferSize && stream->mBuffer; ++k)
                        if ((stream->mBuffer[k].mData[0] & 0xF0) == 0xB0)
                        {
                            // Writing through a volatile pointer keeps the compiler from dropping
                            // the malloc and free pair as useless.
                            static void* volatile sink;
                            sink = std::malloc(32);
                            std::free(sink);
                        }
        void* instance = fields;
        // A range of one instance, so that the output below belongs to the context just processed.
        __real__ZN8OrvexExt9AAXPlugin20AlgorithmProcessProcEPKPvS3_(&instance, &instance + 1);

        float* const* outputs = static_cast<float* const*>(fields[OrvexExt::AAXPlugin::kFieldAudioOut]);
        const int32_t* length = static_cast<const int32_t*>(fields[OrvexExt::AAXPlugin::kFieldBufferLength]);
        // 8192 is the size of g_lastOutput, so a longer block would overrun it. Such blocks, and
        // those without output or length, keep what the framework wrote.
        if (!outputs || !outputs[0] || !length || *length <= 0 || *length > 8192)
            continue;
        const int32_t n = *length;
        // One NaN in the first sample of the block, and only while g_saving is set.
        if (fault == EFault::SaveRace && g_saving)
            outputs[0][0] = std::numeric_limits<float>::quiet_NaN();
        if (fault == EFault::StaleBypass)
        {
            // Without a bypass packet this stays 0, and the block counts as not bypassed.
            uint32_t bypass = 0;
            if (fields[OrvexExt::AAXPlugin::kFieldBypassPacket])
                std::memcpy(&bypass, fields[OrvexExt::AAXPlugin::kFieldBypassPacket], sizeof bypass);
            // A bypassed block is overwritten with the stored output, any other is stored for
            // later. After a stored block of 64 samples, a bypassed one of 128 takes its second
            // half from older contents, or zeros if nothing longer was ever stored.
            if (bypass != 0)
                std::memcpy(outputs[0], g_lastOutput, static_cast<size_t>(n) * sizeof(float));
            else
                std::memcpy(g_lastOutput, outputs[0], static_cast<size_t>(n) * sizeof(float));
        }
    }
}

// Replaces the framework's object only for faults that live in the parameters; the others get the
// real one.
extern "C" AAX_IEffectParameters* __wrap__ZN8OrvexExt9AAXPlugin20CAAXPluginParameters6CreateEv()
{
    switch (GetFault())
    {
        case EFault::ResetOnBadState:
        case EFault::SaveRace:
        case EFault::UnfetchableEditor:
            return new CFaultyParameters(GetFault());
        case EFault::InstanceLimit:
        {
            // Counts creations over the life of the module and is not lowered when an instance
            // goes away. Calls 1 to 80 succeed, and from the 81st on the host gets null.
            static int created = 0;
            if (++created > 80)
                return nullptr;
            return __real__ZN8OrvexExt9AAXPlugin20CAAXPluginParameters6CreateEv();
        }
        default:
            return __real__ZN8OrvexExt9AAXPlugin20CAAXPluginParameters6CreateEv();
    }
}
