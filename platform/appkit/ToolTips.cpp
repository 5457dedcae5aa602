// Tool-tip rectangles of views: addToolTipRect:owner:userData: registers a rectangle under a
// new tag, removeToolTip: takes it away; before a tip shows, the owner is asked for its text
// (view:stringForToolTip:point:userData:, or the owner itself when it is a string). The
// rectangles live behind the "_viewToolTips" instance variable.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

struct Tip
{
    NSInteger tag;
    NSRect rect;
    id owner; // not retained, as in AppKit
    void* userData;
};

ptrdiff_t gTipsOffset = 0;
NSInteger gNextTag = 1;

std::vector<Tip>*& Slot(id view) { return IvarAt<std::vector<Tip>*>(view, gTipsOffset); }

std::vector<Tip>& Tips(id view)
{
    std::vector<Tip>*& tips = Slot(view);
    if (tips == nullptr)
        tips = new std::vector<Tip>;
    return *tips;
}

NSInteger AddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    if (owner == nil)
    {
        std::fprintf(stderr, "AppKit: addToolTipRect:owner:userData: without an owner: refused\n");
        return 0;
    }
    const NSInteger tag = gNextTag++;
    Tips(self).push_back(Tip{tag, rect, owner, userData});
    return tag;
}

void RemoveToolTip(id self, SEL, NSInteger tag)
{
    auto& tips = Tips(self);
    for (auto it = tips.begin(); it != tips.end(); ++it)
        if (it->tag == tag)
        {
            tips.erase(it);
            return;
        }
}

void RemoveAllToolTips(id self, SEL) { Tips(self).clear(); }

/// What the owner of tip says at point (view coordinates); false when it shows no tip there.
bool AskOwner(id view, const Tip& tip, NSPoint point, std::string& text)
{
    Held hold(view);
    id answer = nil;
    static const SEL ask = Sel("view:stringForToolTip:point:userData:");
    if (objc_msgSend<BOOL>(tip.owner, Sel("respondsToSelector:"), ask))
        answer = objc_msgSend<id>(tip.owner, ask, view, tip.tag, point, tip.userData);
    else if (objc_msgSend<BOOL>(tip.owner, Sel("isKindOfClass:"), objc_getClass("NSString")))
        answer = tip.owner;
    if (answer == nil)
        return false;
    text = TextOf(answer);
    return true;
}

/// The text of the front-most rectangle of the view that holds the point (view coordinates).
bool TipText(id view, NSPoint point, std::string& text)
{
    const auto& tips = Tips(view);
    for (auto it = tips.rbegin(); it != tips.rend(); ++it)
        if (NSPointInRect(point, it->rect))
            return AskOwner(view, *it, point, text); // the owner may show no tip here
    return false;
}

struct Listed
{
    OrvexToolTipRecord record;
    std::string text;
};

/// The seen tips of view and its shown subviews, back to front.
void ListTips(id window, id view, std::vector<Listed>& listed)
{
    if (!IsShown(view))
        return;
    const NSRect visible = VisibleRectOf(view);
    // A copy: an owner asked for its text may change the list.
    const std::vector<Tip> tips = Tips(view);
    for (const Tip& tip : tips)
    {
        const NSRect seen = IntersectRects(tip.rect, visible);
        if (seen.size.width <= 0 || seen.size.height <= 0)
            continue;
        std::string text;
        const NSPoint middle = NSMakePoint(seen.origin.x + seen.size.width / 2, seen.origin.y + seen.size.height / 2);
        if (!AskOwner(view, tip, middle, text))
            continue;
        const NSRect base = ViewRectToBase(view, seen);
        const NSPoint origin = objc_msgSend<NSPoint>(window, Sel("convertBaseToScreen:"), base.origin);
        listed.push_back(Listed{OrvexToolTipRecord{NSMakeRect(origin.x, origin.y, base.size.width, base.size.height),
                                                   static_cast<NSView*>(view), tip.tag, nullptr},
                                std::move(text)});
    }
    const std::vector<id> subviews = SubviewsOf(view);
    for (id subview : subviews)
        ListTips(window, subview, listed);
}

} // namespace

void AddViewToolTips(Class view)
{
    class_addIvar(view, "_viewToolTips", sizeof(void*), 3, "^v");
    AddMethod(view, "addToolTipRect:owner:userData:", objc_imp(AddToolTipRect),
              "q@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@^v");
    AddMethod(view, "removeToolTip:", objc_imp(RemoveToolTip), "v@:q");
    AddMethod(view, "removeAllToolTips", objc_imp(RemoveAllToolTips), "v@:");
}

void ViewToolTipsRegistered(Class view) { gTipsOffset = IvarOffset(view, "_viewToolTips"); }

void ForgetViewToolTips(id view)
{
    delete Slot(view);
    Slot(view) = nullptr;
}

} // namespace OrvexAppKit

using namespace OrvexAppKit;

extern "C" const char* OrvexUserToolTipAt(NSPoint screen)
{
    static std::string text;
    id window = OrvexWindowAtScreenPoint(screen);
    id content = window ? ContentViewOf(window) : nil;
    if (content == nil)
        return nullptr;
    const NSPoint base = objc_msgSend<NSPoint>(window, Sel("convertScreenToBase:"), screen);
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    // The view under the mouse, then its ancestors: the first rectangle there gives the tip.
    id hit = objc_msgSend<id>(content, Sel("hitTest:"), base); // the content view's superview is the window
    bool found = false;
    for (id view = hit; view != nil && !found; view = SuperviewOf(view))
        found = TipText(view, ViewPointFromBase(view, base), text);
    Release(pool);
    return found ? text.c_str() : nullptr;
}

extern "C" size_t OrvexWindowListToolTips(NSWindow* window, OrvexToolTipRecord* records, size_t capacity)
{
    static std::vector<Listed> listed;
    listed.clear();
    id content = window ? ContentViewOf(window) : nil;
    if (content == nil)
        return 0;
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    ListTips(window, content, listed);
    Release(pool);
    for (size_t i = 0; i < listed.size() && i < capacity && records; ++i)
    {
        records[i] = listed[i].record;
        records[i].text = listed[i].text.c_str();
    }
    return listed.size();
}
