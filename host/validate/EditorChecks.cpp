// The checks of the editor: opening it cold and warm, opening it while audio runs, writing each
// parameter through its control, saving the state from another thread meanwhile, and the
// numeric locale around it.
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <memory>
#include <thread>

#include "host/validate/CCommaLocale.h"
#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

constexpr double kRate = 48000;
constexpr int32_t kBlock = 512;
// Several refreshes of the editor's 50 ms proxies.
constexpr double kSettleSeconds = 0.3;
// How long a state save from another thread may take, while the main loop runs.
constexpr double kSaveLimitSeconds = 5;
// The drag of the knob-write check, in pixels: short, well inside any control's reach.
constexpr float kDragPixels = 12;

std::string SizeText(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// Opens the editor, lets it settle, closes it and lets the close run; false with the reason in
// error when it does not open.
bool OpenSettleAndClose(IValidatedInstance& instance, int32_t& width, int32_t& height, std::string& error)
{
    if (!instance.OpenEditor(width, height, error))
        return false;
    instance.RunMainLoop(kSettleSeconds);
    instance.CloseEditor();
    instance.RunMainLoop(0.05);
    return true;
}

// The start of a pass reason when the instance has no editor (a size of 0 by 0).
std::string NoEditorNote(int32_t width, int32_t height) { return width == 0 && height == 0 ? "no editor; " : ""; }

// The requests for a reason: the one, or how many with the first and the last; "" for none.
std::string RequestsText(const std::vector<IValidatedInstance::SEditorRequest>& requests)
{
    if (requests.empty())
        return {};
    if (requests.size() == 1)
        return requests.front().text;
    return std::to_string(requests.size()) + " requests, the first " + requests.front().text + "; the last " +
           requests.back().text;
}

// An initialised instance with its editor open and settled. Null with the reason in error, or
// with noEditor set when the instance has none (a size of 0 by 0).
struct SOpened
{
    std::unique_ptr<IValidatedInstance> instance;
    int32_t width = 0;
    int32_t height = 0;
    bool noEditor = false;
};

SOpened OpenSettled(IValidatedBundle& bundle, std::string& error)
{
    SOpened opened;
    opened.instance = CreateInitialized(bundle, kRate, kBlock, error);
    if (!opened.instance)
        return opened;
    if (!opened.instance->OpenEditor(opened.width, opened.height, error))
    {
        error = "cannot open the editor: " + error;
        opened.instance.reset();
        return opened;
    }
    opened.noEditor = opened.width == 0 && opened.height == 0;
    if (!opened.noEditor)
        opened.instance->RunMainLoop(kSettleSeconds);
    const std::string requests = RequestsText(opened.instance->TakeEditorRequests());
    if (!requests.empty())
    {
        error = "opening the editor showed " + requests;
        opened.instance.reset();
    }
    return opened;
}

// Runs the main loop until done is set or the limit passes; whether it was set.
bool RunUntil(IValidatedInstance& instance, const std::atomic<bool>& done, double limit)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done && std::chrono::steady_clock::now() < end)
        instance.RunMainLoop(0.01);
    return done;
}

// The parameter whose name the tool-tip text starts with, the longest such name winning
// ("Gain (M)" over "Gain"); -1 for none.
int32_t ParameterOfTip(const CEffectDescription& d, const std::string& text)
{
    int32_t best = -1;
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const std::string& name = d.parameters[i].name;
        if (!name.empty() && text.compare(0, name.size(), name) == 0 &&
            (best < 0 || name.size() > d.parameters[static_cast<size_t>(best)].name.size()))
            best = static_cast<int32_t>(i);
    }
    return best;
}

// The calls for id among calls, as a word of their kinds ("tvvr").
std::string CallsFor(const std::vector<IValidatedInstance::SAutomationCall>& calls, const std::string& id)
{
    std::string kinds;
    for (const auto& call : calls)
        if (call.id == id)
            kinds += call.kind;
    return kinds;
}

// "" when the kinds are a touch, one or more set-value requests and a release, else what is
// missing.
std::string GestureFault(const std::string& kinds)
{
    if (kinds.empty())
        return "no touch, set-value or release";
    if (kinds.front() != 't')
        return "no touch first (" + kinds + ")";
    if (kinds.back() != 'r')
        return "no release last (" + kinds + ")";
    if (kinds.find('v') == std::string::npos)
        return "no set-value request (" + kinds + ")";
    return {};
}

// State saving from a thread of its own; the state lives as long as the thread needs it.
struct SBackgroundSave
{
    std::atomic<bool> done{false};
    bool ok = true;
    std::map<uint32_t, std::vector<unsigned char>> chunks;
};

std::shared_ptr<SBackgroundSave> StartBackgroundSave(IValidatedInstance& instance, const CEffectDescription& d)
{
    auto save = std::make_shared<SBackgroundSave>();
    std::thread([save, &instance, ids = d.chunkIDs] {
        for (uint32_t id : ids)
            save->ok = instance.SaveChunkFromThread(id, save->chunks[id]) == 0 && save->ok;
        save->done = true;
    }).detach();
    return save;
}

} // namespace

CCheckResult CheckEditorOpen(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    SOpened cold = OpenSettled(*bundle, error);
    if (!cold.instance)
        return CCheckResult::Fail("cold: " + error);
    if (cold.noEditor)
        return CCheckResult::Pass("no editor");
    IValidatedInstance& instance = *cold.instance;
    const std::string size = SizeText(cold.width, cold.height);
    auto windowFault = [&](const char* when) -> std::string {
        int32_t width = 0, height = 0;
        instance.GetEditorWindowSize(width, height);
        if (width != cold.width || height != cold.height)
            return std::string(when) + ": the window became " + SizeText(width, height) + " after " + size;
        const std::string requests = RequestsText(instance.TakeEditorRequests());
        return requests.empty() ? std::string() : std::string(when) + ": the editor showed " + requests;
    };
    std::string fault = windowFault("cold");
    if (!fault.empty())
        return CCheckResult::Fail(fault);

    if (!instance.ReattachEditor(error))
        return CCheckResult::Fail("warm: " + error);
    instance.RunMainLoop(kSettleSeconds);
    fault = windowFault("attached again");
    if (!fault.empty())
        return CCheckResult::Fail(fault);

    instance.CloseEditor();
    int32_t width = 0, height = 0;
    if (!instance.OpenEditor(width, height, error))
        return CCheckResult::Fail("a second GUI object: " + error);
    if (width != cold.width || height != cold.height)
        return CCheckResult::Fail("a second GUI object reported " + SizeText(width, height) + " after " + size);
    instance.RunMainLoop(kSettleSeconds);
    fault = windowFault("a second GUI object");
    if (!fault.empty())
        return CCheckResult::Fail(fault);
    instance.CloseEditor();
    return CCheckResult::Pass(size + " cold, attached again and with a second GUI object, no alert");
}

CCheckResult CheckEditorRealTime(CCheckContext& context)
{
    const std::string probe = CRealTimeProbe::SelfTest();
    if (!probe.empty())
        return CCheckResult::Fail(probe);
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, kRate, kBlock, error);
    if (!instance)
        return CCheckResult::Fail(error);
    CTestBuffers buffers(d.inputChannels, d.outputChannels, kBlock);
    std::mt19937 random(context.GetRandom()());
    // A first buffer unprobed, so that what the host sets up once is not counted.
    buffers.FillNoise(random, 0.5f, kBlock);
    if (CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, kBlock))
        return CCheckResult::Fail(fault.Describe() + " before the editor opened");

    std::atomic<bool> stop{false};
    std::atomic<bool> feeding{true};
    std::atomic<int64_t> processed{0};
    // The feeder's own until it is joined.
    CTestBuffers::SFault fault;
    instance->SetProbing(true);
    std::thread feeder([&] {
        while (!stop && !fault)
        {
            fault = buffers.ProcessAndCheck(*instance, kBlock);
            ++processed;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        feeding = false;
    });
    int32_t width = 0, height = 0;
    const bool opened = OpenSettleAndClose(*instance, width, height, error);
    // A few buffers at least, however quick the opening was.
    for (int wait = 0; wait < 1000 && processed < 4 && feeding; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    feeder.join();
    instance->SetProbing(false);
    if (!opened)
        return CCheckResult::Fail("cannot open the editor: " + error);
    if (fault)
        return CCheckResult::Fail(fault.Describe() + " while the editor opened and closed");
    if (processed == 0)
        return CCheckResult::Fail("no buffer was processed while the editor opened and closed");
    const CRealTimeProbe::SCounts counts = instance->GetProbeCounts();
    const std::string buffersText = std::to_string(processed.load()) + " buffers";
    if (counts.AnyForbidden())
        return CCheckResult::Fail(ForbiddenCalls(counts) + " while the editor opened and closed (" + buffersText + ")");
    return CCheckResult::Pass(NoEditorNote(width, height) + buffersText +
                              " while the editor opened and closed, nothing forbidden");
}

CCheckResult CheckKnobWrite(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    SOpened opened = OpenSettled(*bundle, error);
    if (!opened.instance)
        return CCheckResult::Fail(error);
    if (opened.noEditor)
        return CCheckResult::Pass("no editor");
    IValidatedInstance& instance = *opened.instance;
    const std::vector<IValidatedInstance::SToolTip> tips = instance.GetEditorToolTips();
    std::string tipTexts;
    for (const auto& tip : tips)
        tipTexts += (tipTexts.empty() ? "" : ", ") + Quoted(tip.text);

    CTestBuffers buffers(d.inputChannels, d.outputChannels, kBlock);
    CTestBuffers reference(d.inputChannels, d.outputChannels, kBlock);
    std::string written;
    for (int32_t index : ContinuousIndices(d))
    {
        const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
        const IValidatedInstance::SToolTip* tip = nullptr;
        for (const auto& candidate : tips)
            if (ParameterOfTip(d, candidate.text) == index)
            {
                tip = &candidate;
                break;
            }
        if (!tip)
            return CCheckResult::Fail("no tool tip names " + Quoted(p.name) + " (" +
                                      (tips.empty() ? "the editor has no tool tips" : "the tool tips: " + tipTexts) +
                                      ")");
        const float x = tip->x + tip->width / 2, y = tip->y + tip->height / 2;
        const std::string where =
            "the control of " + Quoted(p.name) + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";

        // From the middle of the range, up and then down.
        instance.SetNormalizedValue(index, 0.5);
        instance.RunMainLoop(0.1);
        instance.TakeAutomationCalls();
        double before = 0.5;
        for (const float dy : {kDragPixels, -kDragPixels})
        {
            const char* direction = dy > 0 ? "up" : "down";
            instance.DragInEditor(x, y, dy);
            instance.RunMainLoop(0.1);
            const std::string gesture = GestureFault(CallsFor(instance.TakeAutomationCalls(), p.id));
            if (!gesture.empty())
                return CCheckResult::Fail("dragging " + where + " " + direction + " made " + gesture + " for " +
                                          Quoted(p.id));
            double after = before;
            instance.GetNormalizedValue(index, after);
            if (dy > 0 ? !(after > before) : !(after < before))
                return CCheckResult::Fail("dragging " + where + " " + direction + " moved " + Quoted(p.name) +
                                          " from " + std::to_string(before) + " to " + std::to_string(after));
            before = after;
        }

        // The next block applies it: the same as an instance given the value by the host.
        std::unique_ptr<IValidatedInstance> other = CreateInitialized(*bundle, kRate, kBlock, error);
        if (!other)
            return CCheckResult::Fail(error);
        for (size_t i = 0; i < d.parameters.size(); ++i)
        {
            double value = 0;
            instance.GetNormalizedValue(static_cast<int32_t>(i), value);
            other->SetNormalizedValue(static_cast<int32_t>(i), value);
        }
        // Long enough for any smoothing to end, then one block compared.
        const uint32_t seed = context.GetRandom()();
        for (int block = 0; block < 16; ++block)
        {
            FillSameNoise(buffers, seed + static_cast<uint32_t>(block), 0.5f, kBlock);
            FillSameNoise(reference, seed + static_cast<uint32_t>(block), 0.5f, kBlock);
            CTestBuffers::SFault fault = buffers.ProcessAndCheck(instance, kBlock);
            if (!fault)
                fault = reference.ProcessAndCheck(*other, kBlock);
            if (fault)
                return CCheckResult::Fail(fault.Describe() + " after " + where + " was dragged");
        }
        for (int32_t c = 0; c < buffers.GetOutputCount(); ++c)
            for (int32_t n = 0; n < kBlock; ++n)
            {
                const float got = buffers.GetOutput(c)[n], want = reference.GetOutput(c)[n];
                if (std::fabs(got - want) > 1e-5f * std::max(1.0f, std::fabs(want)))
                    return CCheckResult::Fail("after " + where + " was dragged the output is " + std::to_string(got) +
                                              " where the host's value gives " + std::to_string(want) + " (channel " +
                                              std::to_string(c) + ", sample " + std::to_string(n) + ")");
            }
        written += (written.empty() ? "" : ", ") + Quoted(p.name);
    }
    instance.CloseEditor();
    if (written.empty())
        return CCheckResult::Pass("no continuous input parameter");
    return CCheckResult::Pass(written + " written through their controls");
}

CCheckResult CheckEditorState(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, kRate, kBlock, error);
    if (!instance)
        return CCheckResult::Fail(error);
    SetRandomValues(*instance, d, NonBypassIndices(d), context.GetRandom());
    const std::string limit = std::to_string(static_cast<int>(kSaveLimitSeconds)) + " s";

    // A thread stuck inside the instance keeps it: the instance is given up, not destroyed.
    auto stuck = [&](const char* when) {
        instance->Abandon();
        instance.release();
        return CCheckResult::Fail("a state save from another thread did not end within " + limit +
                                  " while the editor " + when);
    };
    std::shared_ptr<SBackgroundSave> save = StartBackgroundSave(*instance, d);
    int32_t width = 0, height = 0;
    const bool opened = instance->OpenEditor(width, height, error);
    if (!RunUntil(*instance, save->done, kSaveLimitSeconds))
        return stuck("opened");
    if (!opened)
        return CCheckResult::Fail("cannot open the editor: " + error);
    if (!save->ok)
        return CCheckResult::Fail("a state save from another thread failed while the editor opened");
    instance->RunMainLoop(kSettleSeconds);
    save = StartBackgroundSave(*instance, d);
    if (!RunUntil(*instance, save->done, kSaveLimitSeconds))
        return stuck("was open");
    if (!save->ok)
        return CCheckResult::Fail("a state save from another thread failed while the editor was open");
    const std::string requests = RequestsText(instance->TakeEditorRequests());
    if (!requests.empty())
        return CCheckResult::Fail("the editor showed " + requests);

    // The state round-trips into a fresh instance.
    std::unique_ptr<IValidatedInstance> restored = CreateInitialized(*bundle, kRate, kBlock, error);
    if (!restored)
        return CCheckResult::Fail(error);
    for (const auto& [id, record] : save->chunks)
        if (restored->LoadChunk(id, record) != 0)
            return CCheckResult::Fail("the chunk " + FourCC(id) + " saved while the editor was open does not load");
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const int32_t index = static_cast<int32_t>(i);
        double want = 0, got = -1;
        instance->GetNormalizedValue(index, want);
        restored->GetNormalizedValue(index, got);
        if (std::fabs(got - want) > 1e-6)
            return CCheckResult::Fail(Quoted(d.parameters[i].id) + " restored as " + std::to_string(got) +
                                      " instead of " + std::to_string(want) +
                                      " from a state saved while the editor was open");
    }
    instance->CloseEditor();
    return CCheckResult::Pass(NoEditorNote(width, height) + "saved from another thread within " + limit +
                              " while the editor opened and while it was open; the state round-trips");
}

CCheckResult CheckEditorLocale(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    // The instance first: only what the editor does is looked at.
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, kRate, kBlock, error);
    if (!instance)
        return CCheckResult::Fail(error);
    CCommaLocale comma;
    if (!comma.Find(error))
        return CCheckResult::Fail(error);
    const std::string name = comma.GetName();
    if (!std::setlocale(LC_NUMERIC, name.c_str()))
        return CCheckResult::Fail("cannot switch to the locale " + name);
    int32_t width = 0, height = 0;
    const bool opened = OpenSettleAndClose(*instance, width, height, error);
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string after = current ? current : "";
    const bool threadLocale = uselocale(nullptr) != LC_GLOBAL_LOCALE;
    std::setlocale(LC_NUMERIC, "C");
    if (!opened)
        return CCheckResult::Fail("cannot open the editor: " + error);
    if (after != name)
        return CCheckResult::Fail("the numeric locale changed from " + name + " to " + after +
                                  " while the editor opened and closed");
    if (threadLocale)
        return CCheckResult::Fail("the main thread was left in a locale of its own after the editor closed");
    return CCheckResult::Pass(NoEditorNote(width, height) + "the locale " + name +
                              " kept while the editor opened and closed");
}

} // namespace Orvex::Host::Validation
