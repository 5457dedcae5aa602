/*
 * Routes a stream of element starts and ends to handlers, recorders, definitions or template
 * expansions, within limits on size and nesting. A start pushes an entry that remembers how the
 * element was treated, and the matching end pops it and takes the same route, even if the parser's
 * mode changed in between. Definitions and templates feed their elements back through the same
 * entry points, so these are counted and checked as well. Exceeding a limit for the whole parse
 * sets m_capReached, after which further elements are refused, while m_success keeps any failure
 * reported by a start or an end.
 */
#include "SkinEngine/CSkinParser.h"

#include "SkinEngine/SkinElementNames.h"
#include "SkinEngine/SkinLimits.h"
#include "core/CNamedEntriesWalk.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SkinEngine {

namespace Element = ElementNames;

namespace {

// Adapters that turn a member function into a handler object: a start handler receives the
// element's attributes, an end handler receives nothing, and both report success as a bool.
typedef Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&> CStartCommand;
typedef Core::TReturnCommand<CSkinParser, bool> CEndCommand;

// Shared by CountElement, which counts the text as it arrives, and CountText, which counts what
// variable replacement adds.
const char* const kTextRefusal = ": more than the 32 MiB of attribute text one parse may produce, the rest is not read";

} // namespace

CSkinParser::CSkinParser(Core::IMessageLog& log)
    : m_log(log), m_success(true), m_rootSeen(false), m_defines(&log),
      m_templateRecorder(Element::kTemplate, Element::kTemplateInnerContent, &log),
      m_repeatRecorder(Element::kRepeat, nullptr, &log), m_repeatCount(0), m_repeatStart(0), m_repeatRecording(false),
      m_recordedElementAttributes(nullptr), m_recordingDepth(0), m_defineActive(false), m_undefineActive(false),
      m_templateRecording(false), m_currentReader(nullptr), m_depth(0), m_closingOpenElements(false),
      m_publicState(*this)
{
    // Leaves a new parser in the same handler state that ResetHandlers restores later.
    RegisterReservedElements();
}

CSkinParser::~CSkinParser()
{
    m_fileCache.clear();
    ClearHandlers();
    // Expansions still paused (a replay that never ended its elements) go before the
    // templates they replay.
    for (CDispatchEntry& entry : m_dispatchStack)
        delete entry.instance;
    m_dispatchStack.clear();
    m_contentRecorder.reset();
}

// Handlers

bool CSkinParser::AddElementStartHandler(const char* name, IStartHandler* command)
{
    std::unique_ptr<IStartHandler> owned(command);
    if (name == nullptr)
        return false;
    m_startHandlers[Core::CCharString(name)] = std::move(owned);
    return true;
}

bool CSkinParser::AddElementEndHandler(const char* name, IEndHandler* command)
{
    std::unique_ptr<IEndHandler> owned(command);
    if (name == nullptr)
        return false;
    m_endHandlers[Core::CCharString(name)] = std::move(owned);
    return true;
}

void CSkinParser::RemoveElementStartHandler(const char* name)
{
    if (name != nullptr)
        m_startHandlers.erase(Core::CCharString(name));
}

void CSkinParser::RemoveElementEndHandler(const char* name)
{
    if (name != nullptr)
        m_endHandlers.erase(Core::CCharString(name));
}

// Removes the reserved elements too, so includes, definitions, templates and repeats stop working
// until ResetHandlers or new registrations bring them back.
void CSkinParser::ClearHandlers()
{
    m_startHandlers.clear();
    m_endHandlers.clear();
}

void CSkinParser::ResetHandlers()
{
    ClearHandlers();
    RegisterReservedElements();
}

// Elements with only a start handler, such as includes and variables, need no end handler:
// DispatchEnd treats a missing one as success and still closes the element's level.
void CSkinParser::RegisterReservedElements()
{
    AddElementStartHandler(Element::kInclude, new CStartCommand(this, &CSkinParser::OnInclude));
    AddElementStartHandler(Element::kIncludeOnce, new CStartCommand(this, &CSkinParser::OnIncludeOnce));
    AddElementStartHandler(Element::kDefine, new CStartCommand(this, &CSkinParser::OnDefineStart));
    AddElementEndHandler(Element::kDefine, new CEndCommand(this, &CSkinParser::OnDefineEnd));
    AddElementStartHandler(Element::kUndefine, new CStartCommand(this, &CSkinParser::OnUndefineStart));
    AddElementEndHandler(Element::kUndefine, new CEndCommand(this, &CSkinParser::OnUndefineEnd));
    AddElementStartHandler(Element::kTemplate, new CStartCommand(this, &CSkinParser::OnTemplateStart));
    AddElementEndHandler(Element::kTemplate, new CEndCommand(this, &CSkinParser::OnTemplateEnd));
    AddElementStartHandler(Element::kVariable, new CStartCommand(this, &CSkinParser::OnVariable));
    AddElementStartHandler(Element::kLocalVariable, new CStartCommand(this, &CSkinParser::OnLocalVariable));
    AddElementStartHandler(Element::kRepeat, new CStartCommand(this, &CSkinParser::OnRepeatStart));
    AddElementEndHandler(Element::kRepeat, new CEndCommand(this, &CSkinParser::OnRepeatEnd));
    AddElementStartHandler(Element::kScript, new CStartCommand(this, &CSkinParser::OnScript));
}

// Also serves as the test for reserved names: while a definition is open, a name with a start
// handler, including one added by a caller, cannot be defined.
CSkinParser::IStartHandler* CSkinParser::FindStartHandler(const char* name) const
{
    const auto entry = m_startHandlers.find(Core::CCharString(name));
    return entry != m_startHandlers.end() ? entry->second.get() : nullptr;
}

// Parsing state

void CSkinParser::SetRootElementName(const char* name) { m_rootElementName = name; }

void CSkinParser::SetVariable(const char* name, const char* value) { m_variables.SetValue(name, value); }

namespace {

std::size_t TextLength(const Containers::CNamedAttributes& attributes)
{
    std::size_t length = 0;
    for (Containers::CNamedEntriesWalk walk(attributes); !walk.IsDone(); walk.Next())
        length += std::strlen(walk.GetValue());
    return length;
}

} // namespace

bool CSkinParser::ReplaceVariables(const char* name, Containers::CNamedAttributes& attributes)
{
    Core::CCharString attribute;
    Core::CCharString variable;
    // CountElement has just counted this element's text as it was.
    const std::size_t before = m_countedLength;
    if (!Containers::SubstituteVariablesInAttributes(m_variables, attributes, '$', SkinLimits::kMaxValueBytes,
                                                     &attribute, &variable))
        return true;
    // Both names still empty means that no value passed the limit, so only the added text remains
    // to be counted. Otherwise they tell which attribute and which variable caused the refusal.
    if (attribute.GetLength() == 0 && variable.GetLength() == 0)
        return CountText(name, TextLength(attributes), before);
    Core::CCharString text(name);
    text.Append(": attribute '");
    text.Append(attribute);
    text.Append("' grows past the 262144 bytes a value may have when variable '");
    text.Append(variable);
    text.Append("' is replaced");
    LogMessage(Core::IMessageLog::kError, text);
    return false;
}

// Adds only growth: going from 10 to 25 bytes adds 15, while shrinking from 100 to 40 adds nothing
// and gives nothing back.
bool CSkinParser::CountText(const char* name, std::size_t after, std::size_t before)
{
    if (after > before)
        m_expandedText += after - before;
    return m_expandedText <= SkinLimits::kMaxExpandedTextBytes || StopAtCap(name, kTextRefusal);
}

// Ends the reading of elements for this parse: once the flag is set, CountElement and
// CountRecordedCopy refuse without another message. Returns false so that it can stand as the last
// operand of a limit check.
bool CSkinParser::StopAtCap(const char* name, const char* refusal)
{
    m_capReached = true;
    Core::CCharString text(name);
    text.Append(refusal);
    LogMessage(Core::IMessageLog::kError, text);
    return false;
}

// The sum runs over the files of one parse, so many small files can reach the limit just as one
// large file can.
bool CSkinParser::CountFileBytes(const char* path, std::size_t bytes)
{
    m_fileBytes += bytes;
    return m_fileBytes <= SkinLimits::kMaxBytesReadPerParse ||
           StopAtCap(path, ": more than the 64 MiB of skin files one parse may read, the rest is not read");
}

// Copies have a counter of their own and add nothing to the element and text totals.
bool CSkinParser::CountRecordedCopy(const char* name)
{
    if (m_capReached)
        return false;
    return ++m_recordedCopies <= SkinLimits::kMaxRecordedCopiesPerParse ||
           StopAtCap(name, ": more than the 1000000 element copies that nested collections may record in one parse, "
                           "the rest is not read");
}

bool CSkinParser::CountElement(const char* name, const Containers::CNamedAttributes& attributes)
{
    if (m_capReached)
        return false;
    const char* refusal = nullptr;
    // Counts before comparing, so the 250000th element passes and the 250001st is refused. The
    // walk over the attributes is then skipped.
    if (++m_elementCount > SkinLimits::kMaxElementsPerParse)
        refusal = ": more than the 250000 elements one parse may produce, the rest is not read";
    m_countedLength = 0;
    for (Containers::CNamedEntriesWalk walk(attributes); refusal == nullptr && !walk.IsDone(); walk.Next())
    {
        const std::size_t length = std::strlen(walk.GetValue());
        // A value of exactly the limit passes. One that is too long refuses this element alone and
        // leaves m_capReached unset, so the parse goes on with the next element.
        if (length > SkinLimits::kMaxValueBytes)
        {
            Core::CCharString text(name);
            text.Append(": attribute '");
            text.Append(walk.GetName());
            text.Append("' is longer than the 262144 bytes a value may have");
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
        m_expandedText += length;
        // Kept apart from the running total so that ReplaceVariables can work out how much the
        // text of this one element grew.
        m_countedLength += length;
    }
    if (refusal == nullptr && m_expandedText > SkinLimits::kMaxExpandedTextBytes)
        refusal = kTextRefusal;
    return refusal == nullptr || StopAtCap(name, refusal);
}

void CSkinParser::LogMessage(int type, const char* text) { m_log.AddMessage(type, text, 0); }

// Dispatch

bool CSkinParser::OnElementStart(const char* name, Containers::CNamedAttributes& attributes)
{
    if (name == nullptr)
        name = "";
    // A definition's base type comes through here as well, so its failure reaches m_success even
    // though DispatchStart returns true for the defined element.
    const bool result = DispatchStart(name, attributes);
    m_success = m_success && result;
    return result;
}

bool CSkinParser::OnElementEnd(const char* name)
{
    if (name == nullptr)
        name = "";
    const bool result = DispatchEnd(name);
    m_success = m_success && result;
    return result;
}

// Returns an index rather than a reference, because nested dispatch can push further entries and
// make the vector move its storage. The entry's instance pointer is owning, but copying an entry
// does not copy the instance, so only the copy on the stack may count as the owner.
std::size_t CSkinParser::PushEntry(EDispatch how, const char* name)
{
    CDispatchEntry entry;
    entry.how = how;
    entry.name = name;
    entry.instance = nullptr;
    m_dispatchStack.push_back(entry);
    return m_dispatchStack.size() - 1;
}

// Leaves one entry for the element itself on every path, refusals included, so that its end finds
// a partner. The order of the tests matters: recording modes come first and store elements as they
// arrive, then definitions are resolved, variables replaced, templates expanded, and what remains
// is recorded as content or handled.
bool CSkinParser::DispatchStart(const char* name, Containers::CNamedAttributes& attributes)
{
    // Template replays recurse once per open element: a skin nested without bound would
    // exhaust the stack.
    if (m_dispatchStack.size() >= kMaxElementNesting)
    {
        // The message appears when the stack is exactly full. The refused entry raises it from
        // 1024 to 1025, so elements nested deeper inside are refused silently.
        if (m_dispatchStack.size() == kMaxElementNesting)
        {
            Core::CCharString text(name);
            text.Append(": elements nested more than 1024 levels deep are not read");
            LogMessage(Core::IMessageLog::kError, text);
        }
        PushEntry(kRefused, name);
        return false;
    }
    // A copy that a collection in replayed content records again was counted when read.
    const bool recordedCopy = m_contentReplays > 0 && m_expansions == 0 && m_contentRecorder && m_recordingDepth >= 0 &&
                              !m_repeatRecording && !m_defineActive && !m_templateRecording && !m_undefineActive;
    if (recordedCopy ? !CountRecordedCopy(name) : !CountElement(name, attributes))
    {
        PushEntry(kRefused, name);
        return false;
    }

    if (m_repeatRecording)
    {
        // Nothing is resolved here: variables, definitions and reserved elements inside a repeat
        // are stored as written.
        PushEntry(kRepeatRecorded, name);
        m_repeatRecorder.OnElementStart(name, attributes);
        return true;
    }

    if (m_defineActive)
    {
        // Pushed before the checks, so a refused definition still has its entry and its level,
        // which the end takes down again.
        PushEntry(kDefinition, name);
        ++m_depth;
        if (FindStartHandler(name) != nullptr)
        {
            Core::CCharString text(name);
            text.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
        if (!ReplaceVariables(name, attributes))
            return false;
        // Variables were replaced just before, so the definition stores the values they had at
        // this point, not those at the time of use.
        m_defines.Define(name, attributes);
        return true;
    }

    if (m_templateRecording)
    {
        PushEntry(kTemplateRecorded, name);
        m_templateRecorder.OnElementStart(name, attributes);
        return true;
    }

    if (m_undefineActive)
    {
        PushEntry(kUndefinition, name);
        ++m_depth;
        m_defines.Undefine(name);
        return true;
    }

    // Recorded, defining and undefining elements have returned by now, so the first element to get
    // this far has to be the root, and the same name is refused afterwards.
    if (m_rootElementName.GetLength() > 0)
    {
        const char* refusal = nullptr;
        const char* refusalEnd = "'";
        if (!m_rootSeen)
        {
            m_rootSeen = true;
            if (m_rootElementName != name)
                refusal = "Invalid file: root element must be '";
        }
        else if (m_rootElementName == name)
        {
            refusal = "Invalid file: '";
            refusalEnd = "' is reserved for root element";
        }
        if (refusal != nullptr)
        {
            // The element is refused whole: neither its start nor its end handler runs.
            PushEntry(kRefused, name);
            Core::CCharString text(refusal);
            text.Append(m_rootElementName);
            text.Append(refusalEnd);
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
    }

    const char* baseType = m_defines.ApplyDefinition(name, attributes);
    if (baseType != nullptr)
    {
        // A separate copy, since the name is still needed after the nested dispatch and the
        // pointer came from m_defines.
        const Core::CCharString base(baseType);
        if (m_definitionChain.size() >= SkinLimits::kMaxDefinitionChain)
        {
            PushEntry(kRefused, name);
            Core::CCharString text(name);
            text.Append(": the chain of definitions is longer than the 64 definitions an element may go through");
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
        // If "A" is defined as "B" and "B" as "A", starting "A" puts "A" in the chain and
        // dispatches "B", whose base "A" is found there. The comparison with name catches an
        // element defined as itself, which is not in the chain yet.
        const bool loops =
            std::find(m_definitionChain.begin(), m_definitionChain.end(), base) != m_definitionChain.end() ||
            base == name;
        if (loops)
        {
            PushEntry(kRefused, name);
            Core::CCharString text(name);
            text.Append(": the definition of this element leads back to '");
            text.Append(base);
            text.Append("'");
            LogMessage(Core::IMessageLog::kError, text);
            return false;
        }
        m_definitionChain.emplace_back(name);
        OnElementStart(base.GetString(), attributes);
        m_definitionChain.pop_back();
        // Pushed after the base type's own entry, so that this element's end comes first.
        const std::size_t index = PushEntry(kDefined, name);
        m_dispatchStack[index].baseType = base;
        return true;
    }

    if (!ReplaceVariables(name, attributes))
    {
        PushEntry(kRefused, name);
        return false;
    }

    if (IParsedTemplate* found = m_templateRecorder.GetTemplatesMap().Find(name))
    {
        const std::size_t index = PushEntry(kTemplateInstance, name);
        // With 256 instances active the next one is refused. Its entry keeps a null instance, so
        // the end has nothing to continue.
        if (found->GetActiveInstancesCount() > 255)
        {
            Core::CCharString text("Recursion detected: '");
            text.Append(name);
            text.Append(" has been recursively instantiated more than 256 times.");
            LogMessage(Core::IMessageLog::kWarning, text);
            return false;
        }
        ++m_depth;
        // While this is above zero, the elements the template produces count as normal elements,
        // even when the expansion takes place during a content replay.
        ++m_expansions;
        IParsedTemplateInstance* paused = found->Instantiate(attributes, *this);
        --m_expansions;
        --m_depth;
        PopLocalVariables();
        // A paused expansion leaves its open elements above the entry: move the entry on top
        // of them, so that the instance element's end continues the expansion first.
        CDispatchEntry entry = m_dispatchStack[index];
        // With the template's entry "T" at index 0 and "X" and "Y" left open by the expansion,
        // "T", "X", "Y" becomes "X", "Y", "T". The end of "T" then resumes the instance, which can
        // close "Y" and "X" in turn.
        m_dispatchStack.erase(m_dispatchStack.begin() + static_cast<std::ptrdiff_t>(index));
        entry.instance = paused;
        m_dispatchStack.push_back(entry);
        return true;
    }

    // Comes after definitions and templates, so the recorder receives the elements they produce
    // and not their names. Reserved elements are recorded here too instead of run, and a negative
    // depth switches the recording off.
    if (m_contentRecorder && m_recordingDepth >= 0)
    {
        PushEntry(kContentRecorded, name);
        ++m_recordingDepth;
        m_contentRecorder->OnElementStart(name, attributes);
        return true;
    }

    // Pushed before the handler runs: an element whose handler switches on a recording mode is
    // still marked as handled, so its end reaches the end handler that can switch the mode off.
    PushEntry(kHandled, name);
    ++m_depth;
    if (IStartHandler* handler = FindStartHandler(name))
        return handler->Execute(attributes);
    // An unknown element is not a failure: it is noted as information, and its children are
    // dispatched as usual.
    Core::CCharString text("Skipping '");
    text.Append(name);
    text.Append("': unknown tag");
    LogMessage(Core::IMessageLog::kInformation, text);
    return true;
}

bool CSkinParser::DispatchEnd(const char* name)
{
    CDispatchEntry entry;
    if (m_dispatchStack.empty())
    {
        // An end without a start of ours (a caller replaying an unbalanced stream): the
        // element's end handler decides.
        entry.how = kHandled;
        entry.name = name;
        entry.instance = nullptr;
        // Balances the decrement at the end of this method, since no start raised the level for
        // this element.
        ++m_depth;
    }
    else
    {
        entry = m_dispatchStack.back();
        m_dispatchStack.pop_back();
    }
    // The name remembered at the start is used from here on; the one passed in matters only when
    // the stack is empty.
    const char* const ended = entry.name.GetString();

    switch (entry.how)
    {
        case kRepeatRecorded:
            m_repeatRecorder.OnElementEnd(ended);
            return true;
        case kTemplateRecorded:
            m_templateRecorder.OnElementEnd(ended);
            return true;
        case kDefinition:
        case kUndefinition:
            --m_depth;
            PopLocalVariables();
            return true;
        case kRefused:
            return true;
        case kDefined:
            OnElementEnd(entry.baseType.GetString());
            return true;
        case kTemplateInstance:
            // Null when the expansion finished during the start or was refused. Otherwise the
            // entry's ownership passes to the unique_ptr, which deletes the instance once it has
            // continued.
            if (entry.instance != nullptr)
            {
                std::unique_ptr<IParsedTemplateInstance> instance(entry.instance);
                ++m_expansions;
                instance->Continue();
                --m_expansions;
            }
            return true;
        case kContentRecorded:
            // Ends are forwarded only for starts counted in m_recordingDepth, so a recorder that
            // has gone or has no open element receives nothing.
            if (m_contentRecorder && m_recordingDepth > 0)
            {
                --m_recordingDepth;
                m_contentRecorder->OnElementEnd(ended);
            }
            return true;
        case kHandled:
            break;
    }

    bool result = true;
    const auto handler = m_endHandlers.find(entry.name);
    if (handler != m_endHandlers.end())
        result = handler->second->Execute();
    // Lowered only after the end handler has run, so the handler still works at the element's own
    // level, with its local variables not yet dropped.
    --m_depth;
    PopLocalVariables();
    return result;
}

// Ends the elements above the given stack size, innermost first: with 5 entries and a size of 3,
// the top two go. Does nothing if the stack is already that small.
void CSkinParser::CloseOpenElements(std::size_t stackSize)
{
    if (m_dispatchStack.size() <= stackSize)
        return;
    // The earlier value is restored at the end, so a nested call does not clear the flag for an
    // outer one still at work.
    const bool kept = m_closingOpenElements;
    m_closingOpenElements = true;
    // The size is read anew each time because one end can remove several entries, as with a
    // defined element and its base type.
    while (m_dispatchStack.size() > stackSize)
    {
        // Copied because OnElementEnd pops the entry that holds the name.
        const Core::CCharString name(m_dispatchStack.back().name);
        OnElementEnd(name.GetString());
    }
    m_closingOpenElements = kept;
}

} // namespace SkinEngine
} // namespace Orvex
