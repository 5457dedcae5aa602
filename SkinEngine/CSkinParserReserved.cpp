// CSkinParser: the reserved elements (variables, definitions, templates, repeats, scripts)
// and the recording of content for element handlers.

#include "SkinEngine/CSkinParser.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/SkinLimits.h"
#include "SkinEngine/SkinElementNames.h"
#include "SkinEngine/CTemplateNode.h"
#include "SkinEngine/CThreadCLocale.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "SkinEngine/SkinFormula.h"
#include "core/CCharStringTokenizer.h"
#include "core/NamedAttributesFunctions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Orvex {
namespace SkinEngine {

namespace Attribute = AttributeNames;
namespace Element = ElementNames;

namespace {

// The recorders file a finished recording under the id passed to Begin, and the end handlers fetch
// it with Take, so both calls must use the same constant.
const char* const kRepeatTemplateId = "RepeatTemplate";
const char* const kRecordedContentId = "RecordedContent";

// The text of a formula's value: an integer when it is one (not-a-number counts as the
// smallest int), otherwise the C library's general format with six significant digits.
Core::CCharString FormulaValueText(float value)
{
    char text[64];
    // A double holds INT_MIN and INT_MAX exactly, which a float cannot do for INT_MAX, so the
    // range test below is precise. 3.0 gives "3", 2.5 gives "2.5", and 3e9 is whole but outside
    // int and gives "3e+09".
    const double x = value;
    if (std::isnan(x))
    {
        std::snprintf(text, sizeof text, "%d", INT_MIN);
    }
    else if (std::trunc(x) == x && x >= static_cast<double>(INT_MIN) && x <= static_cast<double>(INT_MAX))
    {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(x));
    }
    else
    {
        // %g writes the decimal separator of the locale in force, so the guard has to be alive
        // during the call. The integer branches print no separator and do without it.
        const CThreadCLocale cLocale;
        std::snprintf(text, sizeof text, "%g", x);
    }
    return Core::CCharString(text);
}

// The value truncated toward zero, kept within the int range (not-a-number gives 0).
int TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting an out-of-range value to int is
    // undefined. -2.7 becomes -2, and 1e12 becomes INT_MAX.
    const double x = std::trunc(static_cast<double>(value));
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(x);
}

// The element starts that replaying node yields, as far as the literal counts of the REPEATs in
// it tell (anything else counts once); saturates just above the element cap.
std::size_t KnownYield(const CTemplateNode& node)
{
    // One above the cap is enough to mark a body as too large: OnRepeatEnd then divides the
    // remaining room by it, gets 0 and refuses even a single repeat.
    const std::size_t ceiling = SkinLimits::kMaxElementsPerParse + 1;
    std::size_t children = 0;
    for (int i = 0; i < node.GetChildCount(); ++i)
        children = std::min(ceiling, children + KnownYield(node.GetChild(i)));
    // A count written as a formula or replaced by an index list is unknown here, so the children
    // are counted once.
    std::size_t times = 1;
    if (node.GetName() == Element::kRepeat && node.GetAttributes().GetValue(Attribute::kIndexList) == nullptr)
    {
        const char* count = node.GetAttributes().GetValue(Attribute::kCount);
        char* end = nullptr;
        const long value = count != nullptr ? std::strtol(count, &end, 10) : 0;
        // The null test comes first because strtol sets end only when there is a count. The whole
        // text must parse: "12" multiplies by 12, while "4*3" leaves end at the star and counts
        // once.
        if (count != nullptr && *count != '\0' && *end == '\0' && value > 0)
            times = static_cast<std::size_t>(std::min<long>(value, static_cast<long>(ceiling)));
    }
    // The leading 1 is the node itself. A REPEAT with count 3 around two childless elements yields
    // 1 + 3 * 2 = 7.
    return std::min(ceiling, 1 + std::min(ceiling, times * children));
}

} // namespace

// DEFINE and UNDEFINE

bool CSkinParser::OnDefineStart(const Containers::IConstNamedAttributes&)
{
    // This is a flag and not a counter: one end clears it however many starts came before.
    m_defineActive = true;
    return true;
}

bool CSkinParser::OnDefineEnd()
{
    m_defineActive = false;
    return true;
}

bool CSkinParser::OnUndefineStart(const Containers::IConstNamedAttributes&)
{
    m_undefineActive = true;
    return true;
}

bool CSkinParser::OnUndefineEnd()
{
    m_undefineActive = false;
    return true;
}

// TEMPLATE

bool CSkinParser::OnTemplateStart(const Containers::IConstNamedAttributes& attributes)
{
    // The flag goes up before Begin and stays up even when Begin returns false; OnTemplateEnd
    // lowers it.
    m_templateRecording = true;
    return m_templateRecorder.Begin(attributes);
}

bool CSkinParser::OnTemplateEnd()
{
    m_templateRecorder.End();
    m_templateRecording = false;
    return true;
}

// VARIABLE and LOCAL_VARIABLE

bool CSkinParser::OnVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    if (id == nullptr || *id == '\0')
    {
        LogMessage(Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    // Reusing an id is not an error. override="true" only silences the warning, and the new value
    // is stored either way.
    if (m_variables.GetValue(id) != nullptr && !Containers::AttributeEquals(attributes, Attribute::kOverride, "true"))
    {
        Core::CCharString text(id);
        text.Append(" variable already in use. New definition will overwrite previous one.");
        LogMessage(Core::IMessageLog::kWarning, text);
    }

    Core::CCharString value;
    // A formula takes precedence, and the value attribute is read only without one. An invalid
    // formula returns before the variables are touched, so an earlier value of the id survives.
    if (const char* formula = attributes.GetValue(Attribute::kFormula))
    {
        float x = 0.0f;
        if (!EvaluateSkinFormula(formula, x))
        {
            Core::CCharString text(id);
            text.Append(":'");
            text.Append(formula);
            text.Append("' is an invalid formula.");
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
        value = FormulaValueText(x);
    }
    else
    {
        value = attributes.GetValue(Attribute::kValue);
    }
    // The id may point into the attribute set only; copy before the variables change.
    const Core::CCharString name(id);
    m_variables.SetValue(name.GetString(), value.GetString());
    return true;
}

bool CSkinParser::OnLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    // This must be looked up before OnVariable, which creates the entry. Only a name that was new
    // is listed for removal; a variable that already existed takes the new value and outlives the
    // scope.
    const bool existed = id != nullptr && m_variables.GetValue(id) != nullptr;
    const bool result = OnVariable(attributes);
    if (id != nullptr && *id != '\0' && !existed)
    {
        CLocalVariable local;
        // The dispatch counted this element before its handler ran.
        local.scopeDepth = m_depth - 1;
        local.name = id;
        m_localVariables.push_back(local);
    }
    return result;
}

void CSkinParser::PopLocalVariables()
{
    // A variable defined while m_depth was 4 has scopeDepth 3, so it stays at depth 3 and goes
    // once m_depth is 2. The loop stops at the first survivor and so relies on entries lying in
    // order of non-decreasing depth.
    while (!m_localVariables.empty() && m_localVariables.back().scopeDepth > m_depth)
    {
        m_variables.RemoveValue(m_localVariables.back().name.GetString());
        m_localVariables.pop_back();
    }
}

// SCRIPT

bool CSkinParser::OnScript(const Containers::IConstNamedAttributes& attributes)
{
    if (attributes.GetValue(Attribute::kSrc) == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    // The element is accepted with a warning and nothing is run; only a missing src makes it fail.
    LogMessage(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
    return true;
}

// REPEAT

bool CSkinParser::ReadIntegerOrFormula(const char* name, const Containers::IConstNamedAttributes& attributes, int& out)
{
    const char* value = attributes.GetValue(name);
    // A missing attribute is read as empty text. strtol then stops at once on the terminator, so
    // the result is 0 and counts as valid; count and start may therefore both be left out.
    const char* text = value != nullptr ? value : "";
    char* end = nullptr;
    errno = 0;
    const long integer = std::strtol(text, &end, 10);
    if (end != nullptr && *end == '\0')
    {
        // strtol saturates at the limits of long, and this narrows further to int: "99999999999"
        // gives INT_MAX.
        out = integer < INT_MIN ? INT_MIN : integer > INT_MAX ? INT_MAX : static_cast<int>(integer);
        return true;
    }
    float x = 0.0f;
    const bool valid = EvaluateSkinFormula(text, x);
    // Infinity and not-a-number are refused here, before TruncateToInt would turn them into a
    // limit or 0. The valid flag then selects which of the two messages is logged.
    if (valid && std::isfinite(x))
    {
        out = TruncateToInt(x);
        return true;
    }
    char line[32];
    std::snprintf(line, sizeof line, "%llu", GetCurrentLineNumber());
    Core::CCharString message("Line ");
    message.Append(line);
    message.Append(":'");
    message.Append(text);
    message.Append(valid ? "' is not a finite number." : "' is an invalid formula.");
    LogMessage(Core::IMessageLog::kError, message);
    return false;
}

bool CSkinParser::OnRepeatStart(const Containers::IConstNamedAttributes& attributes)
{
    bool result = true;
    int count = 0;
    if (!ReadIntegerOrFormula(Attribute::kCount, attributes, count))
    {
        // A failed attribute does not end the handler: the recording below still begins, so
        // OnRepeatEnd has one to close.
        count = 0;
        result = false;
    }
    int start = 0;
    if (!ReadIntegerOrFormula(Attribute::kStart, attributes, start))
    {
        start = 0;
        result = false;
    }
    // The sign is tested first because a negative count cast to size_t would become huge. A
    // negative count passes through and simply repeats nothing.
    if (count > 0 && static_cast<std::size_t>(count) > SkinLimits::kMaxElementsPerParse)
    {
        Core::CCharString text("REPEAT: count ");
        text.Append(std::to_string(count).c_str());
        text.Append(" is above the 250000 elements one parse may produce, nothing is repeated");
        LogMessage(Core::IMessageLog::kError, text);
        count = 0;
        result = false;
    }
    // The values are worked out now but used only in OnRepeatEnd, after the body has been
    // recorded.
    m_repeatCount = count;
    m_repeatStart = start;
    m_indexList = attributes.GetValue(Attribute::kIndexList);
    if (attributes.GetValue(Attribute::kIndexList) != nullptr && attributes.GetValue(Attribute::kCount) != nullptr)
        LogMessage(Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");

    m_repeatRecording = true;
    Containers::CNamedAttributes id;
    id.SetValue(Attribute::kId, kRepeatTemplateId);
    m_repeatRecorder.Begin(id);

    const char* indexName = attributes.GetValue(Attribute::kIndexName);
    m_indexName = indexName != nullptr ? indexName : "index";
    return result;
}

bool CSkinParser::OnRepeatEnd()
{
    m_repeatRecorder.End();
    m_repeatRecording = false;
    // Take hands the template over to this function, and it must happen before ResetRepeat clears
    // the recorder.
    std::unique_ptr<IParsedTemplate> recorded(m_repeatRecorder.GetTemplatesMap().Take(kRepeatTemplateId));

    // Local copies are needed because the reset below clears the members, and a nested REPEAT
    // writes them again during the replay.
    const int count = m_repeatCount;
    const int start = m_repeatStart;
    const Core::CCharString indexList(m_indexList);
    const Core::CCharString indexName(m_indexName);
    // Free for a REPEAT inside the body while the body replays.
    ResetRepeat();

    // A body cut short by a fatal error is not replayed.
    if (!recorded || m_closingOpenElements)
        return true;

    // Refused before the first replay when what the body is known to yield cannot fit.
    std::size_t body = 0;
    // Any other template type leaves body at 0, which skips the advance check; the loops below
    // still stop on m_capReached.
    if (const auto* root = dynamic_cast<const CTemplateNode*>(recorded.get()))
    {
        for (int i = 0; i < root->GetChildCount(); ++i)
            body += KnownYield(root->GetChild(i));
    }
    // An index list wins over count. "a;b;c" has two separators and so gives 3 repeats.
    std::size_t times = 0;
    if (indexList.GetLength() > 0)
        times = static_cast<std::size_t>(indexList.CountOccurrences(";")) + 1;
    else if (count > 0)
        times = static_cast<std::size_t>(count);
    // The inner min keeps the unsigned subtraction from wrapping when the element count is already
    // past the cap.
    const std::size_t room =
        SkinLimits::kMaxElementsPerParse - std::min(m_elementCount, SkinLimits::kMaxElementsPerParse);
    // Dividing avoids an overflow in times * body. With room for 100 elements and a body of 7 the
    // limit is 14: 14 repeats make 98, and 15 are refused.
    if (body > 0 && times > room / body)
    {
        Core::CCharString text("REPEAT: ");
        text.Append(std::to_string(times).c_str());
        text.Append(" repeats of a body of ");
        text.Append(std::to_string(body).c_str());
        text.Append(" elements are above the 250000 elements one parse may produce, nothing is repeated");
        LogMessage(Core::IMessageLog::kError, text);
        return false;
    }

    Containers::CNamedAttributes parameters;
    const auto replay = [&](const char* index) {
        parameters.SetValue(indexName.GetString(), index);
        // The extra level gives each repeat its own variable scope. From depth 2 the body runs
        // under 3, a LOCAL_VARIABLE directly in it is handled at 4 and gets scope 3, and the pop
        // after returning to 2 removes it before the next repeat.
        ++m_depth;
        ++m_expansions;
        // The body has no inner-content marker: the expansion always completes.
        std::unique_ptr<IParsedTemplateInstance> paused(recorded->Instantiate(parameters, *this));
        --m_expansions;
        --m_depth;
        PopLocalVariables();
    };
    if (indexList.GetLength() > 0)
    {
        Core::CCharStringTokenizer pieces(indexList, ';');
        // The cap is checked before each repeat because a body can yield more than KnownYield
        // could tell.
        for (pieces.First(); !pieces.IsDone() && !m_capReached; pieces.Next())
            replay(pieces.GetToken().GetString());
    }
    else
    {
        char index[32];
        // The sum is formed in long long, since start plus i may pass INT_MAX. Start 5 with count
        // 3 gives 5, 6 and 7.
        for (long long i = 0; i < count && !m_capReached; ++i)
        {
            std::snprintf(index, sizeof index, "%lld", static_cast<long long>(start) + i);
            replay(index);
        }
    }
    return true;
}

void CSkinParser::ResetRepeat()
{
    m_repeatRecorder.Clear();
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_indexList.Clear();
    m_indexName.Clear();
    m_repeatRecording = false;
}

// Recorded content

void CSkinParser::BeginContentRecording(Containers::CNamedAttributes* attributes)
{
    // A call during a running recording is ignored, so the attributes of the first call stay in
    // place.
    if (m_contentRecorder)
        return;
    m_contentRecorder.reset(new CTemplateParser(nullptr, nullptr, nullptr));
    Containers::CNamedAttributes id;
    id.SetValue(Attribute::kId, kRecordedContentId);
    m_contentRecorder->Begin(id);
    // The pointer is only kept, not copied: the set must live until EndContentRecording hands it
    // back.
    m_recordedElementAttributes = attributes;
    m_recordingDepth = 0;
}

IParsedTemplateInstance* CSkinParser::ReplayContent(IParsedTemplate& content,
                                                    Containers::CNamedAttributes const& parameters)
{
    // The content is replayed with an expansion count of its own, starting at 0, and the
    // surrounding count is put back afterwards. m_contentReplays is a counter because replays can
    // nest.
    const int expansions = m_expansions;
    m_expansions = 0;
    ++m_contentReplays;
    IParsedTemplateInstance* paused = content.Instantiate(parameters, *this);
    --m_contentReplays;
    m_expansions = expansions;
    return paused;
}

IParsedTemplate* CSkinParser::EndContentRecording(Containers::CNamedAttributes** attributes)
{
    if (!m_contentRecorder)
    {
        if (attributes != nullptr)
            *attributes = nullptr;
        return nullptr;
    }
    m_contentRecorder->End();
    // The template is taken out before the recorder is destroyed. It is returned as a raw pointer
    // that the caller must own.
    IParsedTemplate* recorded = m_contentRecorder->GetTemplatesMap().Take(kRecordedContentId);
    m_contentRecorder.reset();
    if (attributes != nullptr)
        *attributes = m_recordedElementAttributes;
    m_recordedElementAttributes = nullptr;
    m_recordingDepth = 0;
    return recorded;
}

} // namespace SkinEngine
} // namespace Orvex
