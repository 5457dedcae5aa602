// NSSavePanel, NSOpenPanel and NSAlert: each run records what it was given and takes its
// answer from the modal script (AnswerRequest) while the loop runs in the modal-panel mode;
// none waits for a user. The state lives behind the "_panelState" and "_alertState" instance
// variables.

#include <string>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Runs save panels, open panels and alerts without showing them: each run packs its settings into
// a RequestRecord, hands it to AnswerRequest and turns the answer into a return value. Save and
// open panels share RunPanel and one PanelState, as NSOpenPanel derives from NSSavePanel; alerts
// are plain objects with an AlertState. MakePanelClasses sets both offsets, so it has to run
// before a panel or alert is made, and after NSPanel exists.
struct PanelState
{
    id types = nil;     // retained array of NSString
    id filename = nil;  // retained: the answer's path after OK
    id directory = nil; // retained
    bool treatsPackagesAsDirectories = false;
};

struct AlertState
{
    id headline = nil; // retained
    id text = nil;     // retained
    NSUInteger style = 0;
    std::vector<id> buttons; // retained NSButtons
};

// Both are zero until MakePanelClasses has registered the classes. The panel's state is separate
// from the window state that the same object inherits from NSWindow.
ptrdiff_t gPanelOffset = 0;
ptrdiff_t gAlertOffset = 0;

PanelState*& PanelSlot(id panel) { return IvarAt<PanelState*>(panel, gPanelOffset); }
AlertState*& AlertSlot(id alert) { return IvarAt<AlertState*>(alert, gAlertOffset); }

PanelState& Panel(id panel) { return StateAt<PanelState>(panel, gPanelOffset); }

AlertState& Alert(id alert) { return StateAt<AlertState>(alert, gAlertOffset); }

// Puts the strings into one comma-separated text: txt and rtf become "txt,rtf". A nil or empty
// array gives an empty text. Commas inside an element are not escaped.
std::string Joined(id array)
{
    std::string joined;
    const NSUInteger count = array ? objc_msgSend<NSUInteger>(array, Sel("count")) : 0;
    for (NSUInteger i = 0; i < count; ++i)
    {
        if (i > 0)
            joined += ",";
        joined += TextOf(objc_msgSend<id>(array, Sel("objectAtIndex:"), i));
    }
    return joined;
}

// NSSavePanel and NSOpenPanel.

id PanelInit(id self, SEL)
{
    // A titled utility panel that is never shown: the script answers for it.
    return objc_msgSend<id>(self, Sel("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, 400, 300),
                            NSUInteger(NSTitledWindowMask | NSClosableWindowMask), NSUInteger(NSBackingStoreBuffered),
                            YES);
}

// Windows release themselves on close by default. The panel's single reference goes to the
// autorelease pool, so that default is turned off; otherwise a close would take the same reference
// a second time. A caller that wants to keep the panel has to retain it.
id NewPanel(Class cls)
{
    id panel = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(cls), Sel("alloc")), Sel("init"));
    objc_msgSend(panel, Sel("setReleasedWhenClosed:"), NO);
    return objc_msgSend<id>(panel, Sel("autorelease"));
}

id SavePanel(id, SEL) { return NewPanel(TheClasses().savePanel); }
id OpenPanel(id, SEL) { return NewPanel(TheClasses().openPanel); }

void SetTypes(id self, SEL, id types)
{
    // Copied before the old array is released, so passing the current one back works, and later
    // changes to a mutable array do not reach the panel. Nil removes the list.
    id copy = types ? objc_msgSend<id>(types, Sel("copy")) : nil;
    Release(Panel(self).types);
    Panel(self).types = copy;
}

id Types(id self, SEL) { return Panel(self).types; }
void SetTreatsPackages(id self, SEL, BOOL flag) { Panel(self).treatsPackagesAsDirectories = flag != NO; }
BOOL TreatsPackages(id self, SEL) { return Panel(self).treatsPackagesAsDirectories ? YES : NO; }
// Nil before the first successful run, and again after a run that was cancelled. The string
// belongs to the panel and is replaced by the next run.
id Filename(id self, SEL) { return Panel(self).filename; }
id Directory(id self, SEL) { return Panel(self).directory; }
void SetDirectory(id self, SEL, id directory) { AssignRetained(Panel(self).directory, directory); }

// The common path of every save and open run. The hold is needed because the loop runs while the
// answer is awaited, and code in it may release the panel.
NSInteger RunPanel(id self, int request, const char* asker, id directory, id file, id types)
{
    Held hold(self);
    PanelState& s = Panel(self);
    // A given directory is remembered for later runs; nil keeps the one set before, and that one
    // goes into the record.
    if (directory)
        AssignRetained(s.directory, directory);
    RequestRecord record;
    record.request = request;
    record.asker = asker;
    record.title = TextOf(objc_msgSend<id>(self, Sel("title")));
    record.directory = TextOf(s.directory);
    record.file = TextOf(file);
    record.types = Joined(types);
    AnswerCopy answer;
    // Three things must hold for OK: the request was answered, the response is 1, and there is a
    // path. A response of 1 without a path counts as cancelled.
    const bool ok = AnswerRequest(record, reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), answer) &&
                    answer.response == 1 && answer.hasPath;
    id chosen = ok ? NewString(answer.path.c_str()) : nil;
    // Also done on failure, with nil, so a path from an earlier run does not linger. The field
    // takes its own reference, and the next line gives up the one from NewString.
    AssignRetained(Panel(self).filename, chosen);
    Release(chosen);
    return ok ? 1 : 0;
}

NSInteger SaveRun(id self, SEL, id directory, id file)
{
    // A save run uses the types from setAllowedFileTypes:, as its selector has no argument for
    // them.
    return RunPanel(self, OrvexRequestSavePanel, "NSSavePanel", directory, file, Panel(self).types);
}

NSInteger SaveRunPlain(id self, SEL) { return SaveRun(self, nullptr, nil, nil); }

// The types given here are used for this run only and are not stored; nil means none, even if the
// panel has its own list. OpenRunPlain is the way to use the stored list.
NSInteger OpenRun(id self, SEL, id directory, id file, id types)
{
    return RunPanel(self, OrvexRequestOpenPanel, "NSOpenPanel", directory, file, types);
}

NSInteger OpenRunPlain(id self, SEL) { return OpenRun(self, nullptr, nil, nil, Panel(self).types); }

// Serves NSOpenPanel too. Only the panel's own state is freed here; the call at the end goes on to
// NSWindow's dealloc, which takes the window apart.
void PanelDealloc(id self, SEL)
{
    if (PanelState* s = PanelSlot(self))
    {
        Release(s->types);
        Release(s->filename);
        Release(s->directory);
        delete s;
        PanelSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().savePanel);
}

// NSAlert.

id AlertInit(id self, SEL)
{
    // NewString gives an owned reference, which the setters and AlertDealloc later release. The
    // getters therefore return a string even before one has been set.
    Alert(self).headline = NewString("");
    Alert(self).text = NewString("");
    return self;
}

id Headline(id self, SEL) { return Alert(self).headline; }
id Informative(id self, SEL) { return Alert(self).text; }
NSUInteger Style(id self, SEL) { return Alert(self).style; }
void SetStyle(id self, SEL, NSUInteger style) { Alert(self).style = style; }

void SetHeadline(id self, SEL, id text)
{
    // Nil is replaced by an empty string, so the field keeps holding an object. As with the file
    // types, the copy comes before the release.
    id copy = text ? objc_msgSend<id>(text, Sel("copy")) : NewString("");
    Release(Alert(self).headline);
    Alert(self).headline = copy;
}

void SetInformative(id self, SEL, id text)
{
    id copy = text ? objc_msgSend<id>(text, Sel("copy")) : NewString("");
    Release(Alert(self).text);
    Alert(self).text = copy;
}

id AddButton(id self, SEL, id title)
{
    id button = objc_msgSend<id>(objc_msgSend<id>(TheClasses().button, Sel("alloc")), Sel("initWithFrame:"),
                                 NSMakeRect(0, 0, 80, 25));
    objc_msgSend(button, Sel("setTitle:"), title);
    // The list takes over the reference from alloc, so the caller gets a button it does not own.
    // The order of adding is the order in which the titles appear in the record.
    Alert(self).buttons.push_back(button);
    return button;
}

id Buttons(id self, SEL)
{
    const auto& buttons = Alert(self).buttons;
    return objc_msgSend<id>(objc_getClass("NSArray"), Sel("arrayWithObjects:count:"), buttons.data(),
                            NSUInteger(buttons.size()));
}

// The alert is held while the loop runs, as a panel is. The response is passed on unchanged, with
// no test of what AnswerRequest returned, unlike in RunPanel.
NSInteger AlertRun(id self, SEL)
{
    Held hold(self);
    const AlertState& s = Alert(self);
    RequestRecord record;
    record.request = OrvexRequestAlert;
    record.asker = "NSAlert";
    record.headline = TextOf(s.headline);
    record.text = TextOf(s.text);
    record.style = NSInteger(s.style);
    // Buttons titled Save and Cancel give "Save,Cancel". The title is wrapped in a std::string
    // because two plain C strings cannot be added together.
    for (size_t i = 0; i < s.buttons.size(); ++i)
        record.buttons += (i ? "," : "") + std::string(TextOf(objc_msgSend<id>(s.buttons[i], Sel("title"))));
    AnswerCopy answer;
    AnswerRequest(record, reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), answer);
    return answer.response;
}

void AlertDealloc(id self, SEL)
{
    if (AlertState* s = AlertSlot(self))
    {
        Release(s->headline);
        Release(s->text);
        for (id button : s->buttons)
            Release(button);
        delete s;
        AlertSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().alert);
}

} // namespace

// The order follows the inheritance: NSSavePanel needs c.panel, and NSOpenPanel needs a registered
// NSSavePanel. Each offset is read once its class is registered.
void MakePanelClasses(Classes& c)
{
    c.savePanel = NewClass(c.panel, "NSSavePanel");
    class_addIvar(c.savePanel, "_panelState", sizeof(void*), 3, "^v");
    AddMethod(c.savePanel, "init", objc_imp(PanelInit), "@@:");
    AddClassMethod(c.savePanel, "savePanel", objc_imp(SavePanel), "@@:");
    AddMethod(c.savePanel, "setAllowedFileTypes:", objc_imp(SetTypes), "v@:@");
    AddMethod(c.savePanel, "allowedFileTypes", objc_imp(Types), "@@:");
    AddMethod(c.savePanel, "setTreatsFilePackagesAsDirectories:", objc_imp(SetTreatsPackages), "v@:c");
    AddMethod(c.savePanel, "treatsFilePackagesAsDirectories", objc_imp(TreatsPackages), "c@:");
    AddMethod(c.savePanel, "filename", objc_imp(Filename), "@@:");
    AddMethod(c.savePanel, "directory", objc_imp(Directory), "@@:");
    AddMethod(c.savePanel, "setDirectory:", objc_imp(SetDirectory), "v@:@");
    AddMethod(c.savePanel, "runModalForDirectory:file:", objc_imp(SaveRun), "q@:@@");
    AddMethod(c.savePanel, "runModal", objc_imp(SaveRunPlain), "q@:");
    AddMethod(c.savePanel, "dealloc", objc_imp(PanelDealloc), "v@:");
    objc_registerClassPair(c.savePanel);
    gPanelOffset = IvarOffset(c.savePanel, "_panelState");

    c.openPanel = NewClass(c.savePanel, "NSOpenPanel");
    AddClassMethod(c.openPanel, "openPanel", objc_imp(OpenPanel), "@@:");
    AddMethod(c.openPanel, "runModalForDirectory:file:types:", objc_imp(OpenRun), "q@:@@@");
    // Replaces the inherited runModal, which would record the run as a save request. The state
    // variable and the accessors are inherited as they are.
    AddMethod(c.openPanel, "runModal", objc_imp(OpenRunPlain), "q@:");
    objc_registerClassPair(c.openPanel);

    c.alert = NewClass(objc_getClass("NSObject"), "NSAlert");
    class_addIvar(c.alert, "_alertState", sizeof(void*), 3, "^v");
    AddMethod(c.alert, "init", objc_imp(AlertInit), "@@:");
    AddMethod(c.alert, "messageText", objc_imp(Headline), "@@:");
    AddMethod(c.alert, "setMessageText:", objc_imp(SetHeadline), "v@:@");
    AddMethod(c.alert, "informativeText", objc_imp(Informative), "@@:");
    AddMethod(c.alert, "setInformativeText:", objc_imp(SetInformative), "v@:@");
    AddMethod(c.alert, "alertStyle", objc_imp(Style), "Q@:");
    AddMethod(c.alert, "setAlertStyle:", objc_imp(SetStyle), "v@:Q");
    AddMethod(c.alert, "addButtonWithTitle:", objc_imp(AddButton), "@@:@");
    AddMethod(c.alert, "buttons", objc_imp(Buttons), "@@:");
    AddMethod(c.alert, "runModal", objc_imp(AlertRun), "q@:");
    AddMethod(c.alert, "dealloc", objc_imp(AlertDealloc), "v@:");
    objc_registerClassPair(c.alert);
    gAlertOffset = IvarOffset(c.alert, "_alertState");
}

} // namespace OrvexAppKit
