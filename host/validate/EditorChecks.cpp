// The checks of the editor: opening it cold and warm, opening it while audio runs, writing each
// parameter through its control, saving the state from another thread meanwhile, and the
// numeric locale around it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "host/validate/CCommaLocale.h"
#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/EditorCheckSupport.h"
#include "host/validate/EditorControls.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;
using namespace EditorSupport;
using namespace EditorControls;

namespace {

// Shared by the instance whose editor is tested and the fresh one it is compared with, so that
// both process at the same rate and block size and their outputs can be compared sample by sample.
constexpr double kRate = 48000;
constexpr int32_t kBlock = 512;
// Several refreshes of the editor's 50 ms proxies.
constexpr double kSettleSeconds = 0.3;
// How long a state save from another thread may take, while the main loop runs.
constexpr double kSaveLimitSeconds = 5;
// The drag of the knob-write check, in pixels: short, well inside any control's reach.
constexpr float kDragPixels = 12;
// Less than this of the range for such a drag may be a press settling the value on a step.
constexpr double kBarelyMoved = 0.05;
// How many looks of 50 ms of the main loop each the editor may take to show a value the host
// set: a count, so that a busy machine gives it as many refreshes, only later.
constexpr int kFollowLooks = 40;
// With 40 looks this makes 2 s of main loop at most for each value, which the failure message
// gives as "2000.0 ms".
constexpr double kFollowLookSeconds = 0.05;

std::string SizeText(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// Opens the editor, lets it settle, closes it and lets the close run; false with the reason in
// error when it does not open.
bool OpenSettleAndClose(IValidatedInstance& instance, int32_t& width, int32_t& height, std::string& error)
{
    // When opening fails nothing is closed here, and the reason is left in error for the caller to
    // report.
    if (!instance.OpenEditor(width, height, error))
        return false;
    instance.RunMainLoop(kSettleSeconds);
    instance.CloseEditor();
    // Work the close has put off to the main loop runs here, while the caller is still watching:
    // the real-time check is still feeding buffers and the locale check has not yet looked at the
    // locale.
    instance.RunMainLoop(0.05);
    return true;
}

// The start of a pass reason when the instance has no editor (a size of 0 by 0).
std::string NoEditorNote(int32_t width, int32_t height) { return width == 0 && height == 0 ? "no editor; " : ""; }

} // namespace

namespace EditorSupport {

// An empty result means that nothing was requested, and the callers test for that. Two requests A
// and B give "2 requests, the first A; the last B"; those in between are only counted.
std::string RequestsText(const std::vector<IValidatedInstance::SEditorRequest>& requests)
{
    if (requests.empty())
        return {};
    if (requests.size() == 1)
        return requests.front().text;
    return std::to_string(requests.size()) + " requests, the first " + requests.front().text + "; the last " +
           requests.back().text;
}

// The corners are tried in the order top left, top right, bottom left, bottom right. For an editor
// of 400 by 300 these are (2, 2), (398, 2), (2, 298) and (398, 298). A point on the edge of a tool
// tip's rectangle counts as under it.
void BackgroundPoint(IValidatedInstance& instance, int32_t width, int32_t height, float& x, float& y)
{
    const std::vector<IValidatedInstance::SToolTip> tips = instance.GetEditorToolTips();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const auto& [cx, cy] : {std::pair{2.0f, 2.0f}, {w - 2, 2.0f}, {2.0f, h - 2}, {w - 2, h - 2}})
    {
        // Set before the test, so that the last corner stays in x and y when none is free.
        x = cx, y = cy;
        bool free = true;
        for (const auto& tip : tips)
            free = free && !(x >= tip.x && x <= tip.x + tip.width && y >= tip.y && y <= tip.y + tip.height);
        if (free)
            return;
    }
}

// A null instance is the sign of failure, so each failing path resets it after filling error. A
// missing editor is no failure: the instance is kept and noEditor tells the caller.
SOpened OpenSettled(IValidatedBundle& bundle, std::string& error)
{
    SOpened opened;
    opened.instance = CreateInitialized(bundle, kRate, kBlock, error);
    if (!opened.instance)
        return opened;
    if (!opened.instance->OpenEditor(opened.width, opened.height, error))
    {
        // What the editor showed on the way says more than the view it could not give.
        const std::string requests = RequestsText(opened.instance->TakeEditorRequests());
        error = requests.empty() ? "cannot open the editor: " + error : "opening the editor showed " + requests;
        opened.instance.reset();
        return opened;
    }
    // An editor of 0 by 0 has nothing to settle, but requests made on the way still count against
    // it below.
    opened.noEditor = opened.width == 0 && opened.height == 0;
    if (!opened.noEditor)
        opened.instance->RunMainLoop(kSettleSeconds);
    // Taken only after the settling, so that an alert put up by the first refreshes is caught as
    // well as one from the opening itself.
    const std::string requests = RequestsText(opened.instance->TakeEditorRequests());
    if (!requests.empty())
    {
        error = "opening the editor showed " + requests;
        opened.instance.reset();
    }
    return opened;
}

// Callers must look at done first. Only when it is empty are both the bundle and the instance
// there and an editor open; with "no editor" the check is already decided as a pass.
SEditorUnderTest OpenForCheck(CCheckContext& context)
{
    SEditorUnderTest editor;
    std::string error;
    editor.bundle = context.GetBundle(error);
    if (!editor.bundle)
    {
        editor.done = CCheckResult::Fail(error);
        return editor;
    }
    editor.opened = OpenSettled(*editor.bundle, error);
    if (!editor.opened.instance)
        editor.done = CCheckResult::Fail(error);
    else if (editor.opened.noEditor)
        editor.done = CCheckResult::Pass("no editor");
    return editor;
}

} // namespace EditorSupport

namespace {

// Runs the main loop until done is set or the limit passes; whether it was set.
bool RunUntil(IValidatedInstance& instance, const std::atomic<bool>& done, double limit)
{
    // The steady clock keeps the limit right when the system time is changed. The main loop runs
    // in slices of 10 ms, so that work the other thread may be waiting for gets done, and the flag
    // is looked at between slices.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done && std::chrono::steady_clock::now() < end)
        instance.RunMainLoop(0.01);
    // Read once more, so that a flag set during the last slice still counts as in time.
    return done;
}

// The calls for id among calls, as a word of their kinds ("tvvr").
std::string CallsFor(const std::vector<IValidatedInstance::SAutomationCall>& calls, const std::string& id)
{
    // Calls for other parameters are left out, so a control that moves several can be judged for
    // one of them alone. The order of the calls is kept, which GestureFault relies on.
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
    // Only the two ends and the presence of a set-value request are looked at. "tvvr" passes, and
    // so does "tvrtvr", two gestures in a row; "tr" fails for lack of a value and "tv" for lack of
    // a release.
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

std::string TipTexts(const std::vector<IValidatedInstance::SToolTip>& tips)
{
    if (tips.empty())
        return "the editor has no tool tips";
    std::string texts;
    for (const auto& tip : tips)
        texts += (texts.empty() ? "" : ", ") + Quoted(tip.text);
    return "the tool tips: " + texts;
}

// Whether text holds word as a whole word (words part at spaces and colons).
bool HasWord(const std::string& text, const std::string& word)
{
    // An empty word would be found at the start of any text, so it is turned away first.
    if (word.empty())
        return false;
    // A match inside a longer word is skipped and the search goes on one character further. In
    // "11: 1" the word "1" is rejected twice within "11" and accepted at the end; "6.0" is not a
    // word of "-6.0 dB", because a minus sign comes before it.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        const size_t end = at + word.size();
        const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == ':';
        const bool endsWord = end == text.size() || text[end] == ' ' || text[end] == ':';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The next blocks of instance against those of a fresh instance given the host's values of
// every parameter: "" when they agree once any smoothing is over, else the difference.
std::string CompareWithHostValues(CCheckContext& context, IValidatedBundle& bundle, IValidatedInstance& instance,
                                  const std::string& after)
{
    const CEffectDescription& d = bundle.GetDescription();
    std::string error;
    std::unique_ptr<IValidatedInstance> other = CreateInitialized(bundle, kRate, kBlock, error);
    if (!other)
        return error;
    // The values are read from the tested instance and set on the fresh one the way a host sets
    // them. If the editor had changed what is reported but not what is processed, the two outputs
    // would differ. The bypass and the outputs are copied along with the rest.
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        double value = 0;
        instance.GetNormalizedValue(static_cast<int32_t>(i), value);
        other->SetNormalizedValue(static_cast<int32_t>(i), value);
    }
    CTestBuffers buffers(d.inputChannels, d.outputChannels, kBlock);
    CTestBuffers reference(d.inputChannels, d.outputChannels, kBlock);
    // Long enough for any smoothing to end, then one block compared.
    const uint32_t seed = context.GetRandom()();
    // 16 blocks of 512 samples are about 171 ms at 48000 Hz. The seed changes with the block, so
    // the noise does not repeat, yet both instances get the same noise in the same block.
    // Processing moves the tested instance on as well, not just the fresh one.
    for (int block = 0; block < 16; ++block)
    {
        FillSameNoise(buffers, seed + static_cast<uint32_t>(block), 0.5f, kBlock);
        FillSameNoise(reference, seed + static_cast<uint32_t>(block), 0.5f, kBlock);
        CTestBuffers::SFault fault = buffers.ProcessAndCheck(instance, kBlock);
        if (!fault)
            fault = reference.ProcessAndCheck(*other, kBlock);
        if (fault)
            return fault.Describe() + " " + after;
    }
    // The buffers still hold the output of the last block, which is the one compared. The
    // tolerance is 0.00001 for magnitudes up to 1 and grows with the expected value above that:
    // where 4 is expected, a difference of 0.00004 is let through.
    for (int32_t c = 0; c < buffers.GetOutputCount(); ++c)
        for (int32_t n = 0; n < kBlock; ++n)
        {
            const float got = buffers.GetOutput(c)[n], want = reference.GetOutput(c)[n];
            if (std::fabs(got - want) > 1e-5f * std::max(1.0f, std::fabs(want)))
                return after + " the output is " + std::to_string(got) + " where the host's value gives " +
                       std::to_string(want) + " (channel " + std::to_string(c) + ", sample " + std::to_string(n) + ")";
        }
    return {};
}

// State saving from a thread of its own; the state lives as long as the thread needs it.
struct SBackgroundSave
{
    // The flag that hands the result over: ok and chunks are plain members written by the saving
    // thread, so they may be read only after done has been seen as true.
    std::atomic<bool> done{false};
    bool ok = true;
    std::map<uint32_t, std::vector<unsigned char>> chunks;
};

// The thread is detached, so a save that hangs cannot block the caller in a join. It shares
// ownership of the result and has its own copy of the chunk IDs, but it holds the instance by
// reference: the caller must keep the instance alive until done is set.
std::shared_ptr<SBackgroundSave> StartBackgroundSave(IValidatedInstance& instance, const CEffectDescription& d)
{
    auto save = std::make_shared<SBackgroundSave>();
    std::thread([save, &instance, ids = d.chunkIDs] {
        // The save stands before the && so that it runs for each chunk even after one has failed,
        // while a single failure keeps ok false.
        for (uint32_t id : ids)
            save->ok = instance.SaveChunkFromThread(id, save->chunks[id]) == 0 && save->ok;
        // Must stay the last write, since the waiting thread reads the other members as soon as it
        // sees this.
        save->done = true;
    }).detach();
    return save;
}

// The menu's item every editor offers.
const char* const kMenuItem = "Preset Settings...";

// "" when the click at (x, y) showed a pop-up menu with kMenuItem, else what it showed.
std::string MenuAfterClick(IValidatedInstance& instance, float x, float y, bool right, const std::string& what)
{
    // Requests left from before are dropped, so that only what this click brings up is judged.
    instance.TakeEditorRequests();
    instance.ClickInEditor(x, y, right);
    instance.RunMainLoop(0.1);
    std::string shown;
    for (const auto& request : instance.TakeEditorRequests())
    {
        // A menu arrives as a request with this text and its items in menu. Any other request,
        // such as an alert, is only noted for the message, and the search for the menu goes on.
        if (request.text != "pop-up menu dismissed")
        {
            shown += (shown.empty() ? "" : "; ") + request.text;
            continue;
        }
        std::string items;
        for (const std::string& item : request.menu)
        {
            // The item must match exactly. One match is enough, whatever else the click showed.
            if (item == kMenuItem)
                return {};
            items += (items.empty() ? "" : ", ") + Quoted(item);
        }
        shown += (shown.empty() ? "" : "; ") + std::string("a menu of ") + (items.empty() ? "no items" : items);
    }
    return what + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ") showed " +
           (shown.empty() ? "no menu" : shown) + ", not the menu with " + Quoted(kMenuItem);
}

// The menu, on a right click on the editor's background and on a left click on "Menu".
std::string MenuFault(IValidatedInstance& instance, int32_t width, int32_t height)
{
    // The background is clicked first. A fault there ends the check before the "Menu" text is
    // looked for.
    float x = 0, y = 0;
    BackgroundPoint(instance, width, height, x, y);
    std::string fault = MenuAfterClick(instance, x, y, true, "a right click on the editor");
    if (!fault.empty())
        return fault;
    std::string texts;
    for (const auto& text : instance.GetEditorTexts())
    {
        // The first text that is exactly "Menu" decides, clicked at its centre: one at x 10 with a
        // width of 40 is clicked at x 30. The texts passed over on the way are collected, so that
        // the failure can say what the editor shows instead.
        if (text.text == "Menu")
            return MenuAfterClick(instance, text.x + text.width / 2, text.y + text.height / 2, false,
                                  "a click on \"Menu\"");
        texts += (texts.empty() ? "" : ", ") + Quoted(text.text);
    }
    return "the editor shows no \"Menu\" (" + (texts.empty() ? std::string("it shows no text") : "its texts: " + texts) +
           ")";
}

// The failure of an editor in which no control moves any parameter.
std::optional<CCheckResult> NoControlFault(const CEffectDescription& d, const SFound& found)
{
    // An editor without controls is a fault only when there is something to move. If the
    // parameters are all outputs, or there are none, the result is empty and the check goes on.
    if (!found.controls.empty())
        return std::nullopt;
    for (const CEffectDescription::CParameter& p : d.parameters)
        if (!p.isOutput)
            return CCheckResult::Fail(
                "no control of the editor moves a parameter: no tool tip names one and " +
                std::to_string(found.presses) + " presses over it touched none");
    return std::nullopt;
}

// The comparison is exact, case included. ShownValueFault uses it to tell a control's name text
// from its value text: whatever is not some parameter's name is taken as a value.
bool IsParameterName(const CEffectDescription& d, const std::string& text)
{
    for (const CEffectDescription::CParameter& p : d.parameters)
        if (p.name == text)
            return true;
    return false;
}

// What follows the value text want in a tool tip's text ("dB" in "Gain: -6.0 dB").
std::string UnitInTip(const std::string& tip, const std::string& want)
{
    // For "Gain: -6.0 dB" and "-6.0" the value is found at 6 and ends at 10, and the rest, " dB",
    // is trimmed to "dB". An empty result means there is nothing after the value or the value is
    // not there; the caller rules out the second with HasWord beforehand.
    for (size_t at = tip.find(want); at != std::string::npos; at = tip.find(want, at + 1))
    {
        const size_t end = at + want.size();
        if ((at == 0 || tip[at - 1] == ' ' || tip[at - 1] == ':') && (end == tip.size() || tip[end] == ' '))
        {
            std::string rest = tip.substr(at + want.size());
            while (!rest.empty() && rest.front() == ' ')
                rest.erase(0, 1);
            while (!rest.empty() && rest.back() == ' ')
                rest.pop_back();
            return rest;
        }
    }
    return {};
}

// Whether text is one word without digits, as a unit is.
bool IsOneWord(const std::string& text)
{
    // Accepts "dB" or "%" and turns away "10 Hz", "2" and an empty text. It stands in for the real
    // unit where no tool tip gives one.
    return !text.empty() && text.find(' ') == std::string::npos &&
           std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "" when the editor shows want for the parameter at index: the tool tip that names it (when one
// does) and the nearest value text, of the parameter's own text followed at most by its unit;
// the nearest name text its own; both seen in the window's pixels. Else what it shows. drawing
// is the window as looked at.
std::string ShownValueFault(IValidatedInstance& instance, const CEffectDescription& d, int32_t index,
                            const SControl& control, const std::string& want, IValidatedInstance::SDrawing& drawing)
{
    const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
    const std::string where = Where(p.name, control);
    // The unit the editor gives the parameter: after the value in its tool tip.
    std::string unit;
    // Kept apart from unit, because an empty unit has two meanings. With a tool tip it says that
    // the parameter has none, and then nothing may follow the value; without one the unit is
    // unknown, and any single word without digits is accepted.
    bool unitKnown = false;
    if (control.named)
    {
        const std::vector<IValidatedInstance::SToolTip> tips = instance.GetEditorToolTips();
        const IValidatedInstance::SToolTip* tip = ToolTipOf(d, tips, index);
        if (!tip)
            return "no tool tip names " + Quoted(p.name) + " (" + TipTexts(tips) + ")";
        if (!HasWord(tip->text, want))
            return "the tool tip over " + where + " says " + Quoted(tip->text);
        unit = UnitInTip(tip->text, want);
        unitKnown = true;
    }
    std::string error;
    // The drawing brings the texts and the pixels of the same moment, so the text judged below is
    // the one looked for in the picture. It also goes back to the caller, which compares the
    // pixels at both ends of the range.
    if (!instance.DrawEditor({}, {}, drawing, error))
        return "the window cannot be drawn: " + error;
    const std::vector<IValidatedInstance::SShownText>& texts = drawing.texts;
    const IValidatedInstance::SShownText *valueText = nullptr, *nameText = nullptr;
    // The first text of each kind is kept and later ones are ignored, so the order in which
    // NearTexts gives them decides. A missing value text is a fault, a missing name text is not.
    for (const IValidatedInstance::SShownText* text : NearTexts(texts, control.rect))
    {
        if (IsParameterName(d, text->text))
            nameText = nameText ? nameText : text;
        else
            valueText = valueText ? valueText : text;
    }
    if (!valueText)
        return where + " shows no value text";
    const std::string& shown = valueText->text;
    // A text that begins with the value and a space is split there: "-6.0 dB" with "-6.0" wanted
    // leaves "dB" to be checked as the unit. If the parameter's own text already contains the
    // unit, the two are equal and neither branch is taken.
    if (shown != want && shown.compare(0, want.size() + 1, want + " ") == 0)
    {
        const std::string after = shown.substr(want.size() + 1);
        if (unitKnown ? after != unit : !IsOneWord(after))
            return "the value text " + Quoted(shown) + " of " + where + " has " + Quoted(after) + " after " +
                   Quoted(want) + ", where the unit of " + Quoted(p.name) + " is " +
                   (unit.empty() ? "none" : Quoted(unit));
    }
    else if (shown != want)
    {
        std::string fault = where + " shows the value text " + Quoted(shown);
        // Whose value it is, when it is another parameter's.
        for (size_t j = 0; j < d.parameters.size(); ++j)
        {
            double other = 0;
            std::string otherText;
            // The parameter itself is skipped, and so is one whose value or text cannot be had.
            // The first other parameter whose value appears in the shown text is named, which
            // points to a control wired to the wrong parameter; a parameter that happens to have
            // the same value is named just as well.
            if (static_cast<int32_t>(j) == index ||
                instance.GetNormalizedValue(static_cast<int32_t>(j), other) != 0 ||
                instance.ValueToText(static_cast<int32_t>(j), other, otherText) != 0)
                continue;
            if (HasWord(shown, otherText))
                return fault + ", the value of " + Quoted(d.parameters[j].name);
        }
        return fault;
    }
    if (nameText && nameText->text != p.name)
        return where + " is labelled " + Quoted(nameText->text);
    // Counted only where the final pixels show them.
    for (const IValidatedInstance::SShownText* text : {valueText, nameText})
    {
        if (!text)
            continue;
        const std::string unseen = TextUnseen(instance, *text, drawing);
        if (!unseen.empty())
            return "the " + std::string(text == valueText ? "value" : "name") + " text " + Quoted(text->text) +
                   " of " + where + " " + unseen;
    }
    return {};
}

} // namespace

CCheckResult CheckEditorOpen(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    // This first opening sets the size that the later ones are measured against. Its requests have
    // already been taken and judged by OpenSettled.
    SOpened cold = OpenSettled(*bundle, error);
    if (!cold.instance)
        return CCheckResult::Fail("cold: " + error);
    if (cold.noEditor)
        return CCheckResult::Pass("no editor");
    IValidatedInstance& instance = *cold.instance;
    const std::string size = SizeText(cold.width, cold.height);
    // Called after each stage with that stage's name. Because it takes the requests as it reads
    // them, an alert is blamed on the stage that caused it and not on a later one.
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

    // Attached again without a close in between, so it is the editor already open that must come
    // back at its old size.
    if (!instance.ReattachEditor(error))
        return CCheckResult::Fail("warm: " + error);
    instance.RunMainLoop(kSettleSeconds);
    fault = windowFault("attached again");
    if (!fault.empty())
        return CCheckResult::Fail(fault);

    // Closed and opened again on the same instance, so the effect must be able to provide an
    // editor more than once. The size it reports is compared at once, and the window's own size
    // after the settling.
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
    // Only the first image is named and the others are counted: three unreadable ones give its
    // name and "(and 2 more)".
    const std::vector<std::string> images = instance.GetUnreadableEditorImages();
    if (!images.empty())
        return CCheckResult::Fail("the editor's image " + Quoted(images.front()) + " does not load" +
                                  (images.size() > 1 ? " (and " + std::to_string(images.size() - 1) + " more)" : ""));
    // Comes after the last windowFault, because the clicks discard waiting requests and bring up a
    // menu, which is a request too and would be taken for an alert.
    fault = MenuFault(instance, cold.width, cold.height);
    if (!fault.empty())
        return CCheckResult::Fail(fault);
    instance.CloseEditor();
    return CCheckResult::Pass(size + " cold, attached again and with a second GUI object, no alert; the menu on a "
                                     "right click and on \"Menu\"; every image read");
}

CCheckResult CheckEditorRealTime(CCheckContext& context)
{
    // The probe is tried out first: if it missed forbidden calls, a count of zero would prove
    // nothing. Its answer is empty when it works, else the reason for the failure.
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

    // The two threads talk through these: stop asks the feeder to end, feeding turns false when it
    // has ended for whatever reason, and processed counts the buffers it has put through.
    std::atomic<bool> stop{false};
    std::atomic<bool> feeding{true};
    std::atomic<int64_t> processed{0};
    // The feeder's own until it is joined.
    CTestBuffers::SFault fault;
    // Switched on before the feeder starts and off after it is joined, so that each buffer the
    // feeder processes is probed.
    instance->SetProbing(true);
    // The feeder sleeps 2 ms between blocks that last about 10.7 ms at 48000 Hz, so many buffers
    // fall within a short opening. A fault ends the loop by itself and stays in fault for the main
    // thread; the failing buffer is counted too.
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
    // Has to happen before any return below: destroying a thread that can still be joined ends the
    // program. It also makes fault readable here.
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
    SEditorUnderTest editor = OpenForCheck(context);
    if (editor.done)
        return *editor.done;
    IValidatedBundle* bundle = editor.bundle;
    const CEffectDescription& d = bundle->GetDescription();
    IValidatedInstance& instance = *editor.opened.instance;
    const SFound found = FindControls(instance, d, editor.opened.width, editor.opened.height);
    if (const std::optional<CCheckResult> none = NoControlFault(d, found))
        return *none;
    std::string written, absent;
    // A parameter without a control is noted as absent and does not fail the check. With none
    // written at all, the result is still a pass that says so.
    for (int32_t index : ContinuousIndices(d))
    {
        const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
        const auto control = found.controls.find(index);
        if (control == found.controls.end())
        {
            absent += (absent.empty() ? "" : ", ") + Quoted(p.name);
            continue;
        }
        const float x = control->second.pressX, y = control->second.pressY;
        const std::string where = Where(p.name, control->second);

        // The way the control is dragged: up, or sideways where up barely moves the value
        // (a press alone may settle it on the control's nearest step) and sideways moves it
        // further.
        auto moved = [&](float dx, float dy) {
            instance.SetNormalizedValue(index, 0.5);
            instance.RunMainLoop(0.1);
            instance.DragInEditor(x, y, dx, dy);
            instance.RunMainLoop(0.1);
            double after = 0.5;
            instance.GetNormalizedValue(index, after);
            return std::fabs(after - 0.5);
        };
        const double up = moved(0, kDragPixels);
        // The sideways trial runs only when up moved the value by less than 0.05. With 0.02 up and
        // 0.12 sideways the control is dragged sideways; with 0.02 and 0.01 it stays with up, and
        // the drags below then decide.
        const bool sideways = up < kBarelyMoved && moved(kDragPixels, 0) > up;

        // From the middle of the range, up and then down (right and then left).
        instance.SetNormalizedValue(index, 0.5);
        instance.RunMainLoop(0.1);
        // Throws away the automation calls of the trials, which would otherwise be counted into
        // the first gesture.
        instance.TakeAutomationCalls();
        double before = 0.5;
        // The second drag starts where the first ended, so a run may go from 0.5 to 0.62 and back
        // to 0.5. Each must be a complete gesture of its own and must move the value strictly in
        // its direction; a value that stays put fails.
        for (const float sign : {1.0f, -1.0f})
        {
            instance.DragInEditor(x, y, sideways ? sign * kDragPixels : 0, sideways ? 0 : sign * kDragPixels);
            instance.RunMainLoop(0.1);
            double after = before;
            instance.GetNormalizedValue(index, after);
            // Taking the calls here also clears them for the next direction, so a touch left open
            // by one drag cannot be closed by the release of the other.
            const std::string kinds = CallsFor(instance.TakeAutomationCalls(), p.id);
            const char* direction = sideways ? (sign > 0 ? "right" : "left") : (sign > 0 ? "up" : "down");
            const std::string gesture = GestureFault(kinds);
            if (!gesture.empty())
                return CCheckResult::Fail("dragging " + where + " " + direction + " made " + gesture + " for " +
                                          Quoted(p.id));
            if (sign > 0 ? !(after > before) : !(after < before))
                return CCheckResult::Fail("dragging " + where + " " + direction + " moved " + Quoted(p.name) +
                                          " from " + std::to_string(before) + " to " + std::to_string(after));
            before = after;
        }

        // The next blocks apply it: the same as an instance given the value by the host.
        const std::string differs = CompareWithHostValues(context, *bundle, instance, "after " + where + " was dragged");
        if (!differs.empty())
            return CCheckResult::Fail(differs);
        written += (written.empty() ? "" : ", ") + Quoted(p.name) + (sideways ? " (sideways)" : "");
    }
    instance.CloseEditor();
    const std::string notes = absent.empty() ? "" : "; " + absent + " not in the editor";
    if (written.empty())
        return CCheckResult::Pass((absent.empty() ? "no continuous input parameter" : absent + " not in the editor"));
    return CCheckResult::Pass(written + " written through their controls" + notes);
}

CCheckResult CheckEditorFollowsHost(CCheckContext& context)
{
    SEditorUnderTest editor = OpenForCheck(context);
    if (editor.done)
        return *editor.done;
    IValidatedBundle* bundle = editor.bundle;
    const CEffectDescription& d = bundle->GetDescription();
    IValidatedInstance& instance = *editor.opened.instance;
    const SFound found = FindControls(instance, d, editor.opened.width, editor.opened.height);
    if (const std::optional<CCheckResult> none = NoControlFault(d, found))
        return *none;
    std::string followed, absent;
    // Takes in discrete parameters and the bypass as well, since a host can set those too; only
    // outputs are left out.
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const CEffectDescription::CParameter& p = d.parameters[i];
        if (p.isOutput)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        const auto at = found.controls.find(index);
        if (at == found.controls.end())
        {
            absent += (absent.empty() ? "" : ", ") + Quoted(p.name);
            continue;
        }
        const SControl& control = at->second;
        const std::string where = Where(p.name, control);
        if (control.clipped)
            return CCheckResult::Fail(where + " lies partly outside the editor (" +
                                      SizeText(editor.opened.width, editor.opened.height) + ")");
        IValidatedInstance::SDrawing atMinimum;
        std::string minimumText;
        // The order matters: the look at the maximum needs the drawing kept from the minimum. The
        // default comes last and is what the parameter is left at while the next ones are checked.
        for (const double value : {0.0, 1.0, p.defaultNormalized})
        {
            instance.SetNormalizedValue(index, value);
            std::string want;
            instance.ValueToText(index, value, want);
            // Each refresh looked at until the editor shows the value or the wait is over.
            std::string fault;
            IValidatedInstance::SDrawing drawing;
            int looks = 0;
            // At least one look is taken, and the first that shows the value ends the wait. A
            // fault is replaced at each look, so the message tells what the editor showed at the
            // last one, not in between.
            do
            {
                instance.RunMainLoop(kFollowLookSeconds);
                ++looks;
                fault = ShownValueFault(instance, d, index, control, want, drawing);
            } while (!fault.empty() && looks < kFollowLooks);
            if (!fault.empty())
                return CCheckResult::Fail("with the host's " + Quoted(p.name) + " at " + Quoted(want) + ", " + fault +
                                          " after " + Milliseconds(kFollowLooks * kFollowLookSeconds));
            // The control itself shows the value: its pixels at the two ends differ.
            if (value == 0.0)
            {
                // Moved, not copied: the drawing belongs to this pass of the loop and is not used
                // again in it.
                atMinimum = std::move(drawing);
                minimumText = want;
            }
            else if (value == 1.0)
            {
                // Lets ControlUnseen put the parameter back to either end by itself, with the full
                // settling time so that the window has caught up before it looks. Whatever end it
                // leaves behind is replaced by the default in the next pass.
                auto set = [&](double to) {
                    instance.SetNormalizedValue(index, to);
                    instance.RunMainLoop(kSettleSeconds);
                };
                const std::string unseen = ControlUnseen(
                    instance, control, atMinimum, drawing, minimumText, want, [&] { set(0.0); }, [&] { set(1.0); });
                if (!unseen.empty())
                    return CCheckResult::Fail(where + " " + unseen);
            }
        }
        followed += (followed.empty() ? "" : ", ") + Quoted(p.name);
    }
    instance.CloseEditor();
    const std::string notes = absent.empty() ? "" : "; " + absent + " not in the editor";
    if (followed.empty())
        return CCheckResult::Pass((absent.empty() ? "no input parameter" : absent + " not in the editor"));
    // Tool tips are mentioned only when the controls were found without a single press.
    return CCheckResult::Pass(followed + " shown at their minimum, maximum and default by their controls" +
                              (found.presses == 0 ? ", tool tips" : "") + " and value texts" + notes);
}

CCheckResult CheckSwitchWrite(CCheckContext& context)
{
    SEditorUnderTest editor = OpenForCheck(context);
    if (editor.done)
        return *editor.done;
    IValidatedBundle* bundle = editor.bundle;
    const CEffectDescription& d = bundle->GetDescription();
    IValidatedInstance& instance = *editor.opened.instance;
    const SFound found = FindControls(instance, d, editor.opened.width, editor.opened.height);
    if (const std::optional<CCheckResult> none = NoControlFault(d, found))
        return *none;
    std::string written, absent;
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const CEffectDescription::CParameter& p = d.parameters[i];
        // The bypass is included, being a discrete parameter like the others.
        if (!p.discrete || p.isOutput)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        const auto control = found.controls.find(index);
        if (control == found.controls.end())
        {
            absent += (absent.empty() ? "" : ", ") + Quoted(p.name);
            continue;
        }
        const std::string where = Where(p.name, control->second);
        instance.RunMainLoop(0.1);
        // Drops calls still waiting from the search for controls or from the parameter before, so
        // that the first click is judged by its own gesture.
        instance.TakeAutomationCalls();
        // Clicked twice: each click must change the value, to whatever step the control takes it.
        for (int click = 0; click < 2; ++click)
        {
            double before = 0, after = 0;
            instance.GetNormalizedValue(index, before);
            instance.ClickInEditor(control->second.pressX, control->second.pressY, false);
            instance.RunMainLoop(0.1);
            const std::string gesture = GestureFault(CallsFor(instance.TakeAutomationCalls(), p.id));
            if (!gesture.empty())
                return CCheckResult::Fail("clicking " + where + " made " + gesture + " for " + Quoted(p.id));
            instance.GetNormalizedValue(index, after);
            if (after == before)
                return CCheckResult::Fail("clicking " + where + " left " + Quoted(p.name) + " at " +
                                          std::to_string(before));
            // Compared after each click, not once at the end: a switch that returns to its first
            // value would otherwise hide that its other state does not reach the audio.
            const std::string differs =
                CompareWithHostValues(context, *bundle, instance, "after " + where + " was clicked");
            if (!differs.empty())
                return CCheckResult::Fail(differs);
        }
        written += (written.empty() ? "" : ", ") + Quoted(p.name);
    }
    instance.CloseEditor();
    const std::string notes = absent.empty() ? "" : "; " + absent + " not in the editor";
    if (written.empty())
        return CCheckResult::Pass((absent.empty() ? "no discrete input parameter" : absent + " not in the editor"));
    return CCheckResult::Pass(written + " changed by each of two clicks on their controls" + notes);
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
    // Moves the parameters away from their defaults, so that a restore that does nothing would be
    // noticed at the end.
    SetRandomValues(*instance, d, NonBypassIndices(d), context.GetRandom());
    const std::string limit = std::to_string(static_cast<int>(kSaveLimitSeconds)) + " s";

    // A thread stuck inside the instance keeps it: the instance is given up, not destroyed.
    auto stuck = [&](const char* when) {
        instance->Abandon();
        instance.release();
        return CCheckResult::Fail("a state save from another thread did not end within " + limit +
                                  " while the editor " + when);
    };
    // Started before the editor is opened, so that the save and the opening can overlap.
    std::shared_ptr<SBackgroundSave> save = StartBackgroundSave(*instance, d);
    int32_t width = 0, height = 0;
    const bool opened = instance->OpenEditor(width, height, error);
    // Waited for even when the opening failed, because returning while the thread is at work would
    // destroy the instance it uses. The 5 s count from the end of OpenEditor, and the main loop
    // runs meanwhile in case the save needs it.
    if (!RunUntil(*instance, save->done, kSaveLimitSeconds))
        return stuck("opened");
    if (!opened)
        return CCheckResult::Fail("cannot open the editor: " + error);
    if (!save->ok)
        return CCheckResult::Fail("a state save from another thread failed while the editor opened");
    instance->RunMainLoop(kSettleSeconds);
    // A new result object for the second save, this time with the editor open and settled. Its
    // chunks are the ones restored below; those of the first save are dropped.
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
        // The -1 lies outside the normalized range of 0 to 1, so a value that could not be read
        // fails the comparison. The tolerance of 0.000001 allows for rounding where a chunk stores
        // values with less precision.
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
    // Only the numeric category is switched, the one that decides the decimal separator. A null
    // answer means that the system did not take the locale, and then the test cannot be made.
    if (!std::setlocale(LC_NUMERIC, name.c_str()))
        return CCheckResult::Fail("cannot switch to the locale " + name);
    int32_t width = 0, height = 0;
    const bool opened = OpenSettleAndClose(*instance, width, height, error);
    // With a null name setlocale only reports the current locale. The text is copied right away,
    // since the next call may overwrite the string it points to.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string after = current ? current : "";
    // A thread can have a locale of its own that hides the global one, and setlocale would not
    // show it. Asking with null changes nothing and gives LC_GLOBAL_LOCALE when the thread has
    // none.
    const bool threadLocale = uselocale(nullptr) != LC_GLOBAL_LOCALE;
    // Put back before any of the returns below, whatever the result, so that numbers in later
    // messages and checks are written with a point again. The findings were saved above because
    // this call wipes them out.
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
