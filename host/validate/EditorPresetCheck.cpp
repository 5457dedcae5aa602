// The editor's preset items: a preset saved through the menu's "Save Preset..." and chosen
// again through its "Load Preset..." gives back every value the host changed meanwhile.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "host/validate/CTemporaryFolder.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/EditorCheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;
using namespace EditorSupport;

namespace {

const char* const kSaveItem = "Save Preset...";
const char* const kLoadItem = "Load Preset...";
// The editor may run a menu item's work from its run loop: looks of 50 ms each until its panel
// is answered and until every value is back.
constexpr int kLoadLooks = 40;
constexpr double kLookSeconds = 0.05;

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ItemsText(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        if (item != "---")
            text += (text.empty() ? "" : ", ") + Quoted(item);
    return text.empty() ? "no items" : "the items " + text;
}

// The parameter's value as its own text ("-6.0 dB").
std::string ValueText(IValidatedInstance& instance, int32_t index, double value)
{
    std::string text;
    instance.ValueToText(index, value, text);
    return Quoted(text);
}

// The editor between the check's steps: where its menu comes up, and what it lists.
struct SMenu
{
    float x = 0, y = 0;
    std::vector<std::string> items;
};

// Chooses item from the menu of a right click and answers the panel of kind with path; "" when
// the editor showed that menu and panel and nothing else, else what it showed.
std::string ChooseItem(IValidatedInstance& instance, const SMenu& menu, const std::string& item,
                       IValidatedInstance::SAnswer::EKind kind, const std::string& path)
{
    int32_t index = -1;
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i] == item)
            index = static_cast<int32_t>(i);
    instance.TakeEditorRequests();
    if (!instance.ScriptAnswers({{IValidatedInstance::SAnswer::eMenuItem, index, {}}, {kind, -1, path}}))
        return "the host cannot choose " + Quoted(item);
    instance.ClickInEditor(menu.x, menu.y, true);
    const bool save = kind == IValidatedInstance::SAnswer::eSavePanel;
    const std::string chose = "pop-up menu: chose " + Quoted(item);
    const std::string panel = std::string("panel ") + (save ? "NSSavePanel" : "NSOpenPanel");
    const std::string answered = "answered with " + Quoted(path);
    bool chosen = false, shown = false;
    std::vector<IValidatedInstance::SEditorRequest> others;
    // The item may do its work from the run loop: looks until its panel was answered.
    for (int look = 0; look < kLoadLooks && !shown; ++look)
    {
        instance.RunMainLoop(kLookSeconds);
        for (const auto& request : instance.TakeEditorRequests())
        {
            const std::string& text = request.text;
            if (text == chose && !chosen)
                chosen = true;
            else if (chosen && !shown && text.compare(0, panel.size(), panel) == 0 && text.size() >= answered.size() &&
                     text.compare(text.size() - answered.size(), answered.size(), answered) == 0)
                shown = true;
            else
                others.push_back(request);
        }
        if (!chosen)
            break;
    }
    // Then whatever the choice showed after its panel.
    instance.RunMainLoop(kLookSeconds);
    for (const auto& request : instance.TakeEditorRequests())
        others.push_back(request);
    instance.ScriptAnswers({});
    const std::string what = "choosing " + Quoted(item) + " from the menu";
    if (!chosen)
        return what + " failed: the right click showed " + (others.empty() ? "nothing" : RequestsText(others));
    if (!others.empty())
        return what + " showed " + RequestsText(others);
    if (!shown)
        return what + " showed no " + (save ? "save" : "open") + " panel";
    return {};
}

} // namespace

CCheckResult CheckEditorPresets(CCheckContext& context)
{
    SEditorUnderTest editor = OpenForCheck(context);
    if (editor.done)
        return *editor.done;
    const CEffectDescription& d = editor.bundle->GetDescription();
    IValidatedInstance& instance = *editor.opened.instance;
    const CTemporaryFolder folder("orvex-presets");
    if (folder.GetPath().empty())
        return CCheckResult::Fail("no temporary folder for the presets");
    const std::string path = folder.GetPath() + "/Validation.preset";

    // The menu and its preset items.
    SMenu menu;
    BackgroundPoint(instance, editor.opened.width, editor.opened.height, menu.x, menu.y);
    const std::string where = "a right click on the editor at (" + std::to_string(int(menu.x)) + ", " +
                              std::to_string(int(menu.y)) + ")";
    instance.TakeEditorRequests();
    instance.ClickInEditor(menu.x, menu.y, true);
    instance.RunMainLoop(0.1);
    for (const auto& request : instance.TakeEditorRequests())
        if (request.text == "pop-up menu dismissed" && menu.items.empty())
            menu.items = request.menu;
    if (menu.items.empty())
        return CCheckResult::Fail(where + " showed no menu");
    for (const char* item : {kSaveItem, kLoadItem})
        if (std::find(menu.items.begin(), menu.items.end(), item) == menu.items.end())
            return CCheckResult::Fail("the menu of " + where + " has no " + Quoted(item) + " (" +
                                      ItemsText(menu.items) + ")");

    // Values of the host's, saved as a preset through the menu.
    std::vector<int32_t> inputs;
    for (size_t i = 0; i < d.parameters.size(); ++i)
        if (!d.parameters[i].isOutput)
            inputs.push_back(static_cast<int32_t>(i));
    std::vector<double> saved(d.parameters.size(), 0.0);
    for (int32_t index : inputs)
    {
        instance.SetNormalizedValue(index, GetRandomValue(d.parameters[static_cast<size_t>(index)], context.GetRandom()));
        instance.GetNormalizedValue(index, saved[static_cast<size_t>(index)]);
    }
    instance.RunMainLoop(0.1);
    std::string fault = ChooseItem(instance, menu, kSaveItem, IValidatedInstance::SAnswer::eSavePanel, path);
    if (!fault.empty())
        return CCheckResult::Fail(fault);
    if (!IsRegularFile(path))
        return CCheckResult::Fail("choosing " + Quoted(kSaveItem) + " from the menu and answering its panel with " +
                                  Quoted(path) + " wrote no file");

    // Every value elsewhere, then the preset chosen again.
    for (int32_t index : inputs)
    {
        const CEffectDescription::CParameter& p = d.parameters[static_cast<size_t>(index)];
        const double was = saved[static_cast<size_t>(index)];
        const double step = p.discrete && p.steps >= 2 ? 1.0 / (p.steps - 1) : 0.4;
        instance.SetNormalizedValue(index, was + step <= 1.0 ? was + step : was - step);
    }
    instance.RunMainLoop(0.1);
    fault = ChooseItem(instance, menu, kLoadItem, IValidatedInstance::SAnswer::eOpenPanel, path);
    if (!fault.empty())
        return CCheckResult::Fail(fault);
    std::vector<int32_t> lost;
    for (int look = 0; look == 0 || (!lost.empty() && look < kLoadLooks); ++look)
    {
        if (look > 0)
            instance.RunMainLoop(kLookSeconds);
        lost.clear();
        for (int32_t index : inputs)
        {
            double value = -1;
            instance.GetNormalizedValue(index, value);
            if (std::fabs(value - saved[static_cast<size_t>(index)]) > 1e-6)
                lost.push_back(index);
        }
    }
    const std::string restored = Quoted(kLoadItem) + " of a preset saved through " + Quoted(kSaveItem);
    if (!lost.empty())
    {
        const int32_t index = lost.front();
        double value = -1;
        instance.GetNormalizedValue(index, value);
        const std::string& name = d.parameters[static_cast<size_t>(index)].name;
        return CCheckResult::Fail("after " + restored + " with " + Quoted(name) + " at " +
                                  ValueText(instance, index, saved[static_cast<size_t>(index)]) + ", " +
                                  Quoted(name) + " is at " + ValueText(instance, index, value) +
                                  (lost.size() > 1 ? " (and " + std::to_string(lost.size() - 1) + " more not restored)"
                                                   : ""));
    }
    instance.CloseEditor();
    std::string names;
    for (int32_t index : inputs)
        names += (names.empty() ? "" : ", ") + Quoted(d.parameters[static_cast<size_t>(index)].name);
    return CCheckResult::Pass(names.empty() ? "no input parameter" : names + " restored by " + restored);
}

} // namespace Orvex::Host::Validation
