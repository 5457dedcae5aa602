/*
 * Checks what an effect reports about itself, without processing audio. It first goes through the
 * bundle's description: names, channel counts, parameters, the bypass and the state chunks. Only
 * when all of that holds does it create an instance, because converting between values and text
 * needs one. The first fault found ends the check with a message naming the parameter or count, so
 * later steps can rely on what earlier ones established, such as a bypass index that is not
 * negative.
 */
#include <cctype>
#include <set>

#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

// Value to text and back must agree, and stay put after a second round trip.
std::string CheckTextRoundTrips(IValidatedInstance& instance, int32_t index, const CEffectDescription::CParameter& p)
{
    // A discrete parameter is tried on its steps, any other on 100 values. The values are
    // normalized, and so is the one in the failure message.
    for (double value : GetTestValues(p, 100))
    {
        std::string text1, text2;
        double value1 = 0, value2 = 0;
        const std::string at = " of " + Quoted(p.id) + " at " + std::to_string(value);
        if (instance.ValueToText(index, value, text1) != 0)
            return "value to text failed" + at;
        // The value read back is not compared with the one that went in, since text rounds:
        // 0.123456 shown as "0.12" comes back as 0.12. What must hold is that the rounded value
        // gives the same text again.
        if (instance.TextToValue(index, text1, value1) != 0)
            return "text to value failed for " + Quoted(text1) + at;
        if (instance.ValueToText(index, value1, text2) != 0 || text2 != text1)
            return "value to text and back disagree" + at + ": " + Quoted(text1) + " then " + Quoted(text2);
        // Both texts are equal by now, so exact comparison is fair: it fails only when the same
        // text is read as two different values.
        if (instance.TextToValue(index, text2, value2) != 0 || value2 != value1)
            return "a second round trip moved the value" + at + ": " + std::to_string(value1) + " then " +
                   std::to_string(value2);
    }
    return {};
}

// A parameter that names itself the master bypass: the one the effect reports, or one whose
// name or ID says so. A host can switch only one of them.
bool CallsItselfMasterBypass(const CEffectDescription& d, size_t index)
{
    const CEffectDescription::CParameter& p = d.parameters[index];
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char of non-ASCII text can hold.
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string name = lower(p.name);
    // The name must match as a whole, so "Bypass EQ" does not count, while "masterbypass" may
    // stand anywhere in the ID. Case is ignored in both.
    return static_cast<int32_t>(index) == d.bypassIndex || name == "bypass" || name == "master bypass" ||
           lower(p.id).find("masterbypass") != std::string::npos;
}

} // namespace

CCheckResult CheckDescription(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();

    if (d.names.empty() || d.names.front().empty())
        return CCheckResult::Fail("the effect has no name");
    for (const std::string& name : d.names)
        if (name.empty())
            return CCheckResult::Fail("one of the effect's names is empty");
    if (d.inputChannels <= 0 || d.outputChannels <= 0)
        return CCheckResult::Fail("no input or no output channels");
    if (d.inputChannels != d.inputStemChannels || d.outputChannels != d.outputStemChannels)
        return CCheckResult::Fail("channels " + std::to_string(d.inputChannels) + " in, " +
                                  std::to_string(d.outputChannels) + " out differ from the stems' " +
                                  std::to_string(d.inputStemChannels) + " in, " + std::to_string(d.outputStemChannels) +
                                  " out");

    std::set<std::string> ids;
    std::vector<std::string> bypasses;
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const CEffectDescription::CParameter& p = d.parameters[i];
        if (p.id.empty())
            return CCheckResult::Fail("parameter " + std::to_string(i) + " has no ID");
        // The insertion reports false when the ID is already in the set, so the second holder of a
        // duplicate is the one named.
        if (!ids.insert(p.id).second)
            return CCheckResult::Fail("parameter ID " + Quoted(p.id) + " is not unique");
        if (p.name.empty())
            return CCheckResult::Fail("parameter " + Quoted(p.id) + " has no name");
        // Written as a negation so that a NaN in any of the three fails too, since comparisons
        // with NaN are false.
        if (!(p.minimum <= p.defaultValue && p.defaultValue <= p.maximum))
            return CCheckResult::Fail("parameter " + Quoted(p.id) + " has min " + std::to_string(p.minimum) +
                                      ", default " + std::to_string(p.defaultValue) + ", max " +
                                      std::to_string(p.maximum));
        if (CallsItselfMasterBypass(d, i))
            bypasses.push_back(Quoted(p.id) + " (" + p.name + ")");
    }
    // Must come before the bypass is looked up below, where a negative index cast to size_t would
    // become a huge one.
    if (d.bypassIndex < 0)
        return CCheckResult::Fail("no bypass parameter");
    // The reported bypass counts itself, so a second parameter merely named "Bypass" makes two and
    // fails, with both listed.
    if (bypasses.size() != 1)
    {
        std::string list;
        for (const std::string& b : bypasses)
            list += (list.empty() ? "" : ", ") + b;
        return CCheckResult::Fail(std::to_string(bypasses.size()) +
                                  " parameters call themselves a master bypass: " + list);
    }
    const CEffectDescription::CParameter& bypass = d.parameters[static_cast<size_t>(d.bypassIndex)];
    if (!bypass.discrete || bypass.steps != 2)
        return CCheckResult::Fail("the bypass " + Quoted(bypass.id) + " is not a discrete switch (" +
                                  std::to_string(bypass.steps) + " steps)");
    if (d.chunkIDs.empty())
        return CCheckResult::Fail("no state chunks");

    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, 512, error);
    if (!instance)
        return CCheckResult::Fail(error);
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const std::string fault = CheckTextRoundTrips(*instance, static_cast<int32_t>(i), d.parameters[i]);
        if (!fault.empty())
            return CCheckResult::Fail(fault);
    }
    return CCheckResult::Pass(std::to_string(d.parameters.size()) + " parameters, " + std::to_string(d.inputChannels) +
                              " in, " + std::to_string(d.outputChannels) + " out, text round trips agree");
}

} // namespace Orvex::Host::Validation
