// Modal runs of NSApplication and the modal script of the testing header: the steps that runs
// play, the answers that modal requests take, and the messages of runs and requests that
// found nothing to play. Main thread only.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"
#include "platform/appkit/AppKitTesting.h"

namespace OrvexAppKit {
namespace {

// Plays scripted user input and answers so that modal runs and requests finish without a person
// present. The C functions check steps and answers and copy them into one shared Script, which
// hands them out from the front. AppRunModal pushes a Session on a stack, then alternates between
// delivering events and playing a step until EndRun marks the innermost session ended or the steps
// run out. Requests go through Take, which picks the front answer, a standing one or a cancel. The
// same stack tells ModalRunAllows which window may get input.
struct Step
{
    OrvexModalStep fields; // without its texts, which are the strings below
    std::string characters;
    // Keeps a null text apart from an empty one, which the string alone could not do.
    bool hasIgnoringModifiers;
    std::string ignoringModifiers;

    // The two pointers lead into this Step's own strings, so the result is good only while the
    // Step lives and is not moved or changed.
    OrvexModalStep Fields() const
    {
        OrvexModalStep f = fields;
        f.characters = characters.c_str();
        f.charactersIgnoringModifiers = hasIgnoringModifiers ? ignoringModifiers.c_str() : nullptr;
        return f;
    }
};

/// A request's record with the texts the testing header's record points into.
struct Request
{
    RequestRecord given;
    bool answered = false;
    NSInteger response = 0;
    std::string path;
};

struct Script
{
    std::deque<Step> steps;
    std::deque<AnswerCopy> answers;
    std::vector<std::string> messages;
    std::deque<Request> requests;       // a deque: records handed out stay in place
    // OrvexModalTakeAnswer hands out a pointer into this path, so the answer has to outlive the
    // call.
    AnswerCopy taken;                   // the answer taken last, for its path
    std::map<int, AnswerCopy> standing; // by request: when the front answer is not for it
};

Script& TheScript()
{
    static Script* script = new Script; // never destroyed: exit hooks may still ask
    return *script;
}

/// One modal run, innermost last.
struct Session
{
    // AppRunModal holds the window for as long as the session is on the stack.
    id window;
    bool ended = false;
    NSInteger code = NSRunAbortedResponse;
};

// Points at Session objects that are locals of AppRunModal, so each must be popped before its call
// returns. Nested runs push on top of the outer ones.
std::vector<Session*>& Sessions()
{
    static std::vector<Session*>* sessions = new std::vector<Session*>;
    return *sessions;
}

// Only what passes through here can be read back with OrvexModalMessageAt; lines printed straight
// to stderr are not kept.
void Record(const std::string& message)
{
    std::fprintf(stderr, "AppKit: %s\n", message.c_str());
    TheScript().messages.push_back(message);
}

// A nil title is harmless: a message to nil gives a null text, shown as an empty title.
std::string Describe(id window)
{
    id title = objc_msgSend<id>(window, Sel("title"));
    const char* text = objc_msgSend<const char*>(title, Sel("UTF8String"));
    return std::string("a ") + class_getName(object_getClass(window)) + " titled \"" + (text ? text : "") + "\"";
}

const char* RequestName(int request)
{
    switch (request)
    {
        case OrvexRequestAlert:
            return "alert";
        case OrvexRequestOpenPanel:
            return "open panel";
        case OrvexRequestSavePanel:
            return "save panel";
        case OrvexRequestPopUpMenu:
            return "pop-up menu";
        default:
            return "unknown request";
    }
}

/// Runs the loop in the modal mode once, or for up to seconds.
void RunModalMode(double seconds)
{
    // The last argument makes the call return as soon as one source has been handled, so it may
    // come back well before the time is up. With 0 seconds it makes one pass without waiting.
    CFRunLoopRunInMode(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), seconds, true);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The cancel answer of a request.
AnswerCopy CancelOf(int request)
{
    AnswerCopy cancel;
    cancel.request = request;
    cancel.response = request == OrvexRequestPopUpMenu ? -1 : 0;
    return cancel;
}

/// Takes the next answer when it is for this request, else the standing answer for it; otherwise
/// the cancel answer and a message.
bool Take(int request, const std::string& who, AnswerCopy& answer)
{
    Script& script = TheScript();
    // Only the front answer is looked at, never those behind it, so answers must be scripted in
    // the order the requests come.
    if (!script.answers.empty() && script.answers.front().request == request)
    {
        answer = script.answers.front();
        script.answers.pop_front();
        return true;
    }
    const auto standing = script.standing.find(request);
    if (standing != script.standing.end())
    {
        // Copied and left in the map, so it serves any number of requests.
        answer = standing->second;
        return true;
    }
    if (script.answers.empty())
        Record(who + " found no scripted answer for its " + RequestName(request) + ": cancelled");
    else
    {
        // The unmatched answer stays in front. If an alert asks while an open panel answer is
        // next, and there is no standing answer for alerts, the alert is cancelled and a later
        // open panel still gets its answer.
        const int next = script.answers.front().request;
        Record(who + " wanted an answer for its " + RequestName(request) + " but the next scripted answer is for " +
               (next == OrvexRequestAlert || next == OrvexRequestOpenPanel ? "an " : "a ") + RequestName(next) +
               ": cancelled");
    }
    answer = CancelOf(request);
    return false;
}

// Ends early when the session does, so a long wait does not delay a run that has been stopped.
void Wait(double seconds, const Session& session)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!session.ended)
    {
        // Comes before the time check, so a wait of 0 seconds still delivers the queued events
        // once.
        DispatchQueuedEvents();
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        // The events just delivered may have ended the session, hence the second look at it before
        // sleeping.
        if (left <= 0 || session.ended)
            break;
        // Short slices: a stop from a timer or perform request ends the wait at once.
        RunModalMode(std::min(left, 0.01));
    }
}

// The step must be the caller's own copy: s points into its strings, and playing it can run
// handlers that change the script.
void Play(const Step& step, const Session& session)
{
    const OrvexModalStep s = step.Fields();
    switch (s.kind)
    {
        case OrvexStepKeyDown:
            OrvexUserKeyDown(s.characters, s.charactersIgnoringModifiers, s.keyCode);
            break;
        case OrvexStepKeyUp:
            OrvexUserKeyUp(s.characters, s.charactersIgnoringModifiers, s.keyCode);
            break;
        case OrvexStepPress:
            OrvexUserPress(s.screen, s.button, s.clickCount);
            break;
        case OrvexStepDrag:
            OrvexUserDrag(s.screen);
            break;
        case OrvexStepRelease:
            OrvexUserRelease(s.screen);
            break;
        case OrvexStepClick:
            OrvexUserClick(s.screen, s.button, s.clickCount);
            break;
        case OrvexStepMoveMouse:
            OrvexUserMoveMouse(s.screen);
            break;
        case OrvexStepScroll:
            OrvexUserScroll(s.screen, s.deltaY);
            break;
        case OrvexStepSetModifiers:
            OrvexUserSetModifiers(s.modifierFlags);
            break;
        case OrvexStepWait:
            Wait(s.seconds, session);
            break;
        case OrvexStepStop:
            // Sent as a message, so the run ends the same way as when the program stops it. The
            // innermost session at this point is the one playing the step.
            objc_msgSend(SharedApplication(), Sel("stopModal"));
            break;
        case OrvexStepAbort:
            objc_msgSend(SharedApplication(), Sel("abortModal"));
            break;
        default:
            break; // refused when added
    }
}

NSInteger AppRunModal(id, SEL, id window)
{
    if (!IsMainThread())
    {
        std::fprintf(stderr, "AppKit: runModalForWindow: off the main thread: aborted\n");
        return NSRunAbortedResponse;
    }
    if (window == nil)
    {
        Record("runModalForWindow: of nil: aborted");
        return NSRunAbortedResponse;
    }
    // Spans the whole run, because ModalRunAllows and the closing message still use the window
    // after event handlers have run.
    Held hold(window);
    objc_msgSend(window, Sel("makeKeyAndOrderFront:"), nil);
    Script& script = TheScript();
    // Checked before a session exists: the window has been ordered front by now, but no events are
    // delivered and there is no run for stopModal to end.
    if (script.steps.empty())
    {
        Record("runModalForWindow: of " + Describe(window) +
               " found no modal script: ended at once with NSRunAbortedResponse");
        return NSRunAbortedResponse;
    }
    Session session{window};
    Sessions().push_back(&session);
    for (;;)
    {
        // Events are delivered before the next step is taken, so each step sees the effects of the
        // one before. If a handler stops the run here, the remaining steps stay in the script for
        // a later run.
        DispatchQueuedEvents();
        RunModalMode(0);
        if (session.ended)
            break;
        // Looked at only after events were delivered and the session was still going. When the
        // last step queues a click whose handler calls stopModal, the next turn delivers it and
        // the run ends as stopped, not as out of steps.
        if (script.steps.empty())
        {
            Record("runModalForWindow: of " + Describe(window) +
                   ": the modal script ran out before the run ended: ended with NSRunAbortedResponse");
            session.code = NSRunAbortedResponse;
            break;
        }
        // Copied and removed before it is played, because a handler may start a nested run that
        // takes steps from the same script, or may clear it.
        const Step step = script.steps.front();
        script.steps.pop_front();
        Play(step, session);
        if (session.ended)
            break;
    }
    // Nested runs have popped their own sessions by now, so the last entry is this one.
    Sessions().pop_back();
    return session.code;
}

// Ends only the innermost run. It just sets the flag; AppRunModal or Wait notices it once the
// handler has returned.
void EndRun(NSInteger code, const char* what)
{
    if (Sessions().empty())
    {
        std::fprintf(stderr, "AppKit: %s outside a modal run: ignored\n", what);
        return;
    }
    Session& session = *Sessions().back();
    if (session.ended)
        return; // the first end of a run gives its result
    session.ended = true;
    session.code = code;
}

void AppStopModal(id, SEL) { EndRun(NSRunStoppedResponse, "stopModal"); }

void AppAbortModal(id, SEL) { EndRun(NSRunAbortedResponse, "abortModal"); }

void AppStopModalWithCode(id, SEL, NSInteger code) { EndRun(code, "stopModalWithCode:"); }

bool IsUserInput(NSUInteger type)
{
    switch (type)
    {
        case NSLeftMouseDown:
        case NSLeftMouseUp:
        case NSRightMouseDown:
        case NSRightMouseUp:
        case NSMouseMoved:
        case NSLeftMouseDragged:
        case NSRightMouseDragged:
        case NSKeyDown:
        case NSKeyUp:
        case NSFlagsChanged:
        case NSScrollWheel:
        case NSOtherMouseDown:
        case NSOtherMouseUp:
        case NSOtherMouseDragged:
            return true;
        default:
            return false;
    }
}

// The answer copied; false, with a line on stderr, for one a script cannot take.
bool CopyAnswer(const OrvexModalAnswer* answer, AnswerCopy& copy)
{
    if (answer == nullptr)
    {
        std::fprintf(stderr, "AppKit: modal script answer missing\n");
        return false;
    }
    // Relies on the alert being the lowest request value and the pop-up menu the highest. A new
    // kind has to fall between them, and needs a name in RequestName.
    if (answer->request < OrvexRequestAlert || answer->request > OrvexRequestPopUpMenu)
    {
        std::fprintf(stderr, "AppKit: modal script answer for request %d refused: no such request\n", answer->request);
        return false;
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(answer->seconds >= 0 && answer->seconds <= OrvexModalMaxWaitSeconds))
    {
        std::fprintf(stderr, "AppKit: modal script answer taking %g s refused: 0 to OrvexModalMaxWaitSeconds (%g s)\n",
                     answer->seconds, OrvexModalMaxWaitSeconds);
        return false;
    }
    copy.request = answer->request;
    copy.response = answer->response;
    copy.hasPath = answer->path != nullptr;
    copy.path = answer->path ? answer->path : "";
    copy.seconds = answer->seconds;
    // The list ends at the first negative entry or when the array is full: 2, 0, -1 gives the two
    // items 2 and 0.
    for (size_t i = 0; i < OrvexMaxSubmenuDepth && answer->submenuItems[i] >= 0; ++i)
        copy.submenuItems.push_back(answer->submenuItems[i]);
    // Since 0 counts as an item, an answer for any other request must have a negative first entry.
    if (!copy.submenuItems.empty() && answer->request != OrvexRequestPopUpMenu)
    {
        std::fprintf(stderr, "AppKit: modal script answer refused: sub-menu items answer pop-up menus only\n");
        return false;
    }
    return true;
}

} // namespace

void RecordMessage(const std::string& message) { Record(message); }

// Input passes when its window is the innermost modal window or descends from it through
// parentWindow. Input without a window is held back during a run, while events that are not user
// input pass.
bool ModalRunAllows(id event)
{
    if (Sessions().empty() || !IsUserInput(EventType(event)))
        return true;
    id modal = Sessions().back()->window;
    for (id w = EventWindow(event); w != nil; w = objc_msgSend<id>(w, Sel("parentWindow")))
        if (w == modal)
            return true;
    return false;
}

// The loop runs in the mode the caller names, so its timers and sources go on firing while the
// scripted user takes time to answer.
bool AnswerRequest(const RequestRecord& record, CFStringRef mode, AnswerCopy& answer)
{
    Script& script = TheScript();
    Request request;
    request.given = record;
    script.requests.push_back(std::move(request));
    const bool taken = Take(record.request, record.asker, answer);
    // The user takes this long; the loop runs in the request's mode meanwhile.
    const auto start = std::chrono::steady_clock::now();
    // The time left is measured from the start each round, because a slice can end early when a
    // source is handled. An answer taking 0 seconds does not run the loop at all.
    for (double left = answer.seconds; left > 0; left = answer.seconds - Since(start))
        CFRunLoopRunInMode(mode, std::min(left, 0.01), true);
    Request& kept = script.requests.back();
    kept.answered = taken;
    kept.response = answer.response;
    kept.path = answer.path;
    return taken;
}

// Goes ahead of the answers already scripted, so the next request sees it first.
void AnswerNext(const OrvexModalAnswer& answer)
{
    AnswerCopy copy;
    copy.request = answer.request;
    copy.response = answer.response;
    copy.hasPath = answer.path != nullptr;
    copy.path = answer.path ? answer.path : "";
    copy.seconds = answer.seconds;
    TheScript().answers.push_front(copy);
}

// Removes whatever is in front, so it undoes AnswerNext only while that answer has not been taken.
// False means the list was empty.
bool TakeBackFirstAnswer()
{
    auto& answers = TheScript().answers;
    if (answers.empty())
        return false;
    answers.pop_front();
    return true;
}

// The type strings must match the C functions: q is a 64-bit integer result or argument, v no
// result, and @: the receiver and selector that begin each signature.
void AddApplicationModal(Class application)
{
    AddMethod(application, "runModalForWindow:", objc_imp(AppRunModal), "q@:@");
    AddMethod(application, "stopModal", objc_imp(AppStopModal), "v@:");
    AddMethod(application, "abortModal", objc_imp(AppAbortModal), "v@:");
    AddMethod(application, "stopModalWithCode:", objc_imp(AppStopModalWithCode), "v@:q");
}

} // namespace OrvexAppKit

using namespace OrvexAppKit;

extern "C" {

bool OrvexModalScriptAddStep(const OrvexModalStep* step)
{
    if (step == nullptr)
    {
        std::fprintf(stderr, "AppKit: OrvexModalScriptAddStep without a step\n");
        return false;
    }
    if (step->kind < OrvexStepKeyDown || step->kind > OrvexStepAbort)
    {
        std::fprintf(stderr, "AppKit: modal script step of kind %d refused: no such kind\n", step->kind);
        return false;
    }
    // Only these two kinds pass a button on when played, so for other steps the field is not
    // checked.
    if ((step->kind == OrvexStepPress || step->kind == OrvexStepClick) &&
        (step->button < OrvexLeftButton || step->button > OrvexOtherButton))
    {
        std::fprintf(stderr, "AppKit: modal script step refused: no mouse button %d\n", step->button);
        return false;
    }
    // As with answers, the negated range also refuses NaN.
    if (step->kind == OrvexStepWait && !(step->seconds >= 0 && step->seconds <= OrvexModalMaxWaitSeconds))
    {
        std::fprintf(stderr, "AppKit: modal script wait of %g s refused: 0 to OrvexModalMaxWaitSeconds (%g s)\n",
                     step->seconds, OrvexModalMaxWaitSeconds);
        return false;
    }
    // Copies both texts, so the caller may free or reuse its own once this returns.
    Step copy{*step, step->characters ? step->characters : "", step->charactersIgnoringModifiers != nullptr,
              step->charactersIgnoringModifiers ? step->charactersIgnoringModifiers : ""};
    // The caller's pointers are dropped here, and Fields sets them again from the copied strings
    // when the step is played.
    copy.fields.characters = nullptr;
    copy.fields.charactersIgnoringModifiers = nullptr;
    TheScript().steps.push_back(std::move(copy));
    return true;
}

bool OrvexModalScriptAddAnswer(const OrvexModalAnswer* answer)
{
    AnswerCopy copy;
    if (!CopyAnswer(answer, copy))
        return false;
    TheScript().answers.push_back(std::move(copy));
    return true;
}

// Each request kind has one standing answer; setting another replaces it.
bool OrvexModalScriptSetStandingAnswer(const OrvexModalAnswer* answer)
{
    AnswerCopy copy;
    if (!CopyAnswer(answer, copy))
        return false;
    TheScript().standing[copy.request] = std::move(copy);
    return true;
}

// Messages and recorded requests stay. A run in progress is not stopped directly, but it ends as
// out of steps at its next turn unless it is stopped or given new steps first.
void OrvexModalScriptClear(void)
{
    TheScript().steps.clear();
    TheScript().answers.clear();
    TheScript().standing.clear();
}

size_t OrvexModalScriptStepsLeft(void) { return TheScript().steps.size(); }

size_t OrvexModalScriptAnswersLeft(void) { return TheScript().answers.size(); }

// Unlike AnswerRequest, this records no request and does not wait; the seconds are passed to the
// caller. The returned path is good until the next call here, which overwrites the kept answer.
bool OrvexModalTakeAnswer(int request, const char* asker, OrvexModalAnswer* answer)
{
    Script& script = TheScript();
    const bool taken = Take(request, asker ? asker : "a modal request", script.taken);
    if (answer != nullptr)
    {
        *answer = OrvexModalAnswer{};
        answer->request = request;
        answer->response = script.taken.response;
        answer->path = script.taken.hasPath ? script.taken.path.c_str() : nullptr;
        answer->seconds = script.taken.seconds;
        // Stays within the array because CopyAnswer takes at most OrvexMaxSubmenuDepth items.
        for (size_t i = 0; i < script.taken.submenuItems.size(); ++i)
            answer->submenuItems[i] = script.taken.submenuItems[i];
    }
    return taken;
}

size_t OrvexModalRequestCount(void) { return TheScript().requests.size(); }

// The texts are not copied: the pointers lead into the stored request. Later requests do not move
// it, but OrvexModalClearRequests ends them.
bool OrvexModalRequestAt(size_t index, OrvexModalRecord* record)
{
    const auto& requests = TheScript().requests;
    if (index >= requests.size() || record == nullptr)
        return false;
    const Request& r = requests[index];
    record->request = r.given.request;
    record->asker = r.given.asker.c_str();
    record->title = r.given.title.c_str();
    record->directory = r.given.directory.c_str();
    record->file = r.given.file.c_str();
    record->types = r.given.types.c_str();
    record->headline = r.given.headline.c_str();
    record->text = r.given.text.c_str();
    record->buttons = r.given.buttons.c_str();
    record->style = r.given.style;
    record->menu = r.given.menu.c_str();
    record->answered = r.answered;
    record->response = r.response;
    record->path = r.path.c_str();
    return true;
}

void OrvexModalClearRequests(void) { TheScript().requests.clear(); }

size_t OrvexModalMessageCount(void) { return TheScript().messages.size(); }

// Null past the end. Use the pointer before another message is recorded, since a growing vector
// moves its strings, and before the messages are cleared.
const char* OrvexModalMessageAt(size_t index)
{
    const auto& messages = TheScript().messages;
    return index < messages.size() ? messages[index].c_str() : nullptr;
}

void OrvexModalClearMessages(void) { TheScript().messages.clear(); }

} // extern "C"
