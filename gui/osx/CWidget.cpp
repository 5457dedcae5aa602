/*
 * Connects a CWidget to the Cocoa view that shows it. CreateView makes the view from a class set
 * up at run time, whose added methods find the widget through a pointer variable in the view.
 * Native input then arrives as event objects and is turned into calls on the mouse and keyboard
 * targets, while creation, size and destruction go to the events target. Drawing goes to the
 * attached I2DGraphics, or through WindowProc where there is none. Handlers may delete the widget,
 * so the button-release, modifier-key and tracking paths check a CDeletionWatch before they touch
 * it again.
 */
#include "gui/osx/CWidget.h"

#include <vector>

#include "gui/CCursor.h"
#include "gui/IKeyboardTarget.h"
#include "gui/ILightWidget.h"
#include "gui/IWindow.h"
#include "gui/IMouseTarget.h"
#include "gui/IWidgetEventsTarget.h"
#include "gui/osx/COSXEvents.h"
#include "gui/osx/CWidgetAdapter.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CSimple2DRegion.h"
#include "core/I2DGraphics.h"
#include "graphics/IDrawSurface.h"

namespace Orvex::GUI {

namespace {

char const kWidgetBaseMemberType[] = "^{CWidgetBase=}";
char const kWidgetMemberType[] = "^{CWidget=}";

constexpr NSUInteger kOptionFlag = 0x80000;
constexpr NSUInteger kShiftFlag = 0x20000;

SEL Sel(char const* name) { return sel_registerName(name); }

} // namespace

/// The methods CWidget adds to its view classes.
struct CWidgetEntries
{
    // Null before CreateView has stored the widget, which includes the time initWithFrame: runs,
    // and again once the destructor has cleared it. The entries below therefore test the result.
    static CWidget* WidgetOf(id view) { return static_cast<CWidget*>(GetPointerVariable(view, kWidgetMember)); }

    static void DrawRect(id self, SEL selector, NSRect rectangle)
    {
        if (CWidget* widget = WidgetOf(self))
        {
            Private::COSXNativeDrawEvent event(self, selector, rectangle);
            widget->OnNativeDraw(event);
        }
    }

    static BOOL IsOpaque(id self, SEL selector)
    {
        // With a widget the answer follows its current transparency; without one the default
        // implementation is asked.
        if (CWidget* widget = WidgetOf(self))
            return widget->IsTransparent() ? NO : YES;
        Private::COSXNativeBoolReturnEvent event(self, selector);
        event.CallDefault(ClassAboveEntry(self, selector, objc_imp(&CWidgetEntries::IsOpaque)));
        return event.result;
    }

    static void ViewDidMoveToWindow(id self, SEL selector)
    {
        Private::COSXNativeEvent event(self, selector);
        if (CWidget* widget = WidgetOf(self))
            widget->OnMovedToWindowEvent(event);
        else
            event.CallDefault(ClassAboveEntry(self, selector, objc_imp(&CWidgetEntries::ViewDidMoveToWindow)));
    }

    // YES lets the click that activates an inactive window also reach the view as a press.
    static BOOL AcceptsFirstMouse(id self, SEL, id) { return WidgetOf(self) != nullptr ? YES : NO; }
};

CWidget::CWidget() : m_eventsHandler(this), m_mouseTarget(this), m_keyboardTarget(this)
{
    CCursor arrow(RetainSystemCursor(0));
    SetCursor(&arrow);
}

CWidget::~CWidget()
{
    // The view's methods for CWidget must not reach the parts already gone.
    SetPointerVariable(View(), kWidgetMember, nullptr);
    m_offscreenBitmap.reset();
}

bool CWidget::DoCreateInLightWidget(ILightWidget& parent)
{
    // A light widget has no view to add to, so the new view goes into its host. With the light
    // widget at (30, 40) and a stored position of (5, 5), the view lands at (35, 45) there.
    // Without a host the method returns before the position is moved.
    IWidget* host = parent.GetHostWidget();
    if (host == nullptr)
        return false;
    // Added again on every creation: the stored position is taken relative to the light widget.
    MoveBy(parent.GetPositionInWindow());
    return CreateInWidget(*host);
}

bool CWidget::DoCreateInWindow(IWindow& parent)
{
    // The window's content view holds the new view until the view replaces it: a window itself
    // is no view to adopt.
    id window = AsNSWindow(static_cast<id>(parent.GetNativeHandle()));
    IWidget* holder = GetOrAdaptWidget(objc_msgSend<id>(window, Sel("contentView")));
    bool const created = holder != nullptr && CreateInWidget(*holder);
    parent.SetContentWidget(this, false);
    return created;
}

bool CWidget::IsTransparent() const
{
    // The first source that can tell decides: an opacity below 1, then the graphics, then the
    // native class. With neither graphics nor view the widget counts as transparent.
    if (GetOpacity() < 1.0f)
        return true;
    if (Graphics::I2DGraphics* graphics = const_cast<CWidget*>(this)->GetGraphics())
        return graphics->IsTransparent();
    id view = View();
    if (view == nil)
        return true;
    // Asked of the superclass on purpose: an ordinary isOpaque message would arrive at
    // CWidgetEntries::IsOpaque, which calls this method again, without end.
    Private::COSXNativeBoolReturnEvent event(view, Sel("isOpaque"));
    event.CallDefault(NativeSuperclass());
    return event.result == NO;
}

void CWidget::SetOffscreenMode(int mode)
{
    if (mode == m_offscreenMode)
        return;
    m_offscreenMode = mode;
    // Only mode 2 draws through the bitmap, so leaving that mode frees it; OffscreenBitmap makes a
    // new one when it is next needed.
    if (mode != 2)
        m_offscreenBitmap.reset();
}

void CWidget::SetSizeImpl(Core::C2DSize const& size)
{
    // While there is no view, the graphics is given the size directly; the base class is called in
    // either case.
    if (View() == nil)
        if (Graphics::I2DGraphics* graphics = GetGraphics())
            graphics->SetSize(size);
    CWidgetRoot::SetSizeImpl(size);
}

Class CWidget::SetupNativeClass(Class superclass, char const* name)
{
    Class cls = CWidgetBase::SetupNativeClass(superclass, name);
    if (cls == Nil)
        return Nil;
    ObjCAddMethod(cls, Sel("drawRect:"), objc_imp(&CWidgetEntries::DrawRect), kRectangleArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("isOpaque"), objc_imp(&CWidgetEntries::IsOpaque), kBoolResultMethodTypes);
    ObjCAddMethod(cls, Sel("viewDidMoveToWindow"), objc_imp(&CWidgetEntries::ViewDidMoveToWindow),
                  kNoArgumentMethodTypes);
    ObjCAddMethod(cls, Sel("acceptsFirstMouse:"), objc_imp(&CWidgetEntries::AcceptsFirstMouse),
                  kBoolResultObjectArgumentMethodTypes);
    // These only declare the two variables; CreateView fills them for each view it makes.
    ObjCAddPointerVariable(cls, kWidgetBaseMember, kWidgetBaseMemberType);
    ObjCAddPointerVariable(cls, kWidgetMember, kWidgetMemberType);
    return cls;
}

bool CWidget::CreateView(id parentView, Class cocoaClass, char const* name)
{
    // A widget has one view at a time, so creating again first destroys the former one.
    if (View() != nil)
        Destroy();
    Core::C2DPoint const position = GetNativePositionInWindow();
    Core::C2DSize const size = GetSize();
    Core::C2DRectangle const rectangle(position.x, position.y, size.width, size.height);
    Class cls = GetOrCreateNativeClass(cocoaClass, name);
    NSRect const frame = ViewRectangleToNative(parentView, rectangle);

    // The new object starts with one reference held by this method. It is given back on the
    // failure path below, or at the end, once addSubview: has made the superview retain the view.
    id created = cls != Nil ? objc_msgSend<id>(class_createInstance(cls, 0), Sel("initWithFrame:"), frame) : nil;
    if (created == nil)
        return false;
    // Converted before it becomes an untyped pointer: the CWidgetBase part may lie at another
    // address than the whole CWidget, so each variable must be read back as the type it was stored
    // with.
    SetPointerVariable(created, kWidgetBaseMember, static_cast<CWidgetBase*>(this));
    SetPointerVariable(created, kWidgetMember, this);
    // Held already, so that the Cocoa setEnabled: of a control runs through WindowProc.
    SetView(created);
    ShowView(created, IsVisible());
    EnableView(created, IsEnabled());
    if (AsNSView(parentView) == nil)
    {
        // Its dealloc must find no widget: this one never held the view.
        SetView(nil);
        ClearViewLinks(created);
        objc_msgSend(created, Sel("release"));
        return false;
    }
    objc_msgSend(parentView, Sel("addSubview:"), created);
    SetOpacity(GetOpacity());
    BindThreadInvoker();

    Private::COSXOpenEvent open(rectangle);
    // The events target can refuse the creation by returning false; the view is then destroyed
    // again.
    if (!OnCreateEvent(open))
        Destroy();
    // Asks for the view instead of relying on the handler's answer, since the handler may have
    // destroyed the view itself.
    if (View() != nil)
    {
        AttachNativeObservers();
        SetLastKnownSize(GetSize());
        HandleFrameChange();
        // Sent even if the size is the same as before: what follows the size, such as a
        // CTooltipBase that found no native view so far, can register now.
        m_sizeChangedEvent.Notify();
    }
    // The superview holds the view from here.
    objc_msgSend(created, Sel("release"));
    return View() != nil;
}

bool CWidget::CreateDefaultView(id parentView) { return CreateView(parentView, objc_getClass("NSView"), "CWidget"); }

bool CWidget::CreateDefaultViewIn(IWidget& parent)
{
    return CreateDefaultView(static_cast<id>(parent.GetNativeView()));
}

bool CWidget::IsMouseInside(Core::C2DPoint const& point)
{
    // A widget that refuses the mouse is not hit, an opaque one is hit at every point it is asked
    // about, and a transparent one leaves the choice to its graphics. The point is not compared
    // with the widget's bounds here.
    if (!AcceptsMouse())
        return false;
    if (!IsTransparent())
        return true;
    if (Graphics::I2DGraphics* graphics = GetGraphics())
        return graphics->HitTest(point);
    return true;
}

bool CWidget::OnCreateEvent(IWindowCreateEvent& event) { return GetEventsTarget().OnCreate(event); }

void CWidget::OnMovedToWindowEvent(IEvent& event)
{
    Private::CEvent moved(event.GetNativeEvent());
    GetEventsTarget().OnMovedToWindow(moved);
}

void CWidget::OnNativeDestroy(IEvent& event)
{
    Private::CEvent destroyed(event.GetNativeEvent());
    // The target is told before the base class handles the destruction; OnEnableEvent below keeps
    // the opposite order.
    GetEventsTarget().OnDestroy(destroyed);
    CWidgetBase::OnNativeDestroy(event);
}

void CWidget::OnEnableEvent(Private::COSXNativeBoolEvent& event)
{
    CWidgetBase::OnEnableEvent(event);
    Private::COSXEnableEvent enable(event);
    GetEventsTarget().OnEnable(enable);
}

void CWidget::OnFrameChanged()
{
    // Both events go out on each call, size before position, even if only one of the two has
    // changed.
    Private::COSXSizeEvent size(GetSize());
    GetEventsTarget().OnSize(size);
    // The top-left corner in the superview, as every framework position.
    Private::COSXPositionEvent position(GetPosition());
    GetEventsTarget().OnMove(position);
}

void CWidget::PassToDefaultIfUnhandled(Private::COSXNativeBoolReturnEvent& event)
{
    // Without native targets WindowProc is not run and the answer is simply YES.
    if (HasNativeTargets())
        WindowProc(event);
    else
        event.result = YES;
}

void CWidget::OnFocusGained(Private::COSXNativeBoolReturnEvent& event)
{
    bool const own = HasNativeTargets(); // the handler may delete the widget
    GetKeyboardTarget().OnFocusGained(event);
    // Only the local copy and the caller's event are used after the handler, no member.
    if (!own)
        event.result = YES;
}

void CWidget::OnFocusLost(Private::COSXNativeBoolReturnEvent& event)
{
    bool const own = HasNativeTargets(); // the handler may delete the widget
    GetKeyboardTarget().OnFocusLost(event);
    if (!own)
        event.result = YES;
}

void CWidget::OnNativeHitTest(Private::COSXNativeHitTestEvent& event)
{
    CWidgetBase::OnNativeHitTest(event);
    id view = View();
    // Only a hit on this very view is examined further; a subview found by the base class, or nil,
    // stays the answer.
    if (view == nil || event.result != view)
        return;
    // AppKit gives the point in the superview's coordinates, so it is converted twice. For an
    // unflipped view 30 high at (100, 50) in its superview, (110, 60) becomes (10, 10) in the view
    // and then (10, 20) counted from the top.
    NSPoint const inSuperview = *static_cast<NSPoint*>(event.GetArguments());
    id superview = objc_msgSend<id>(view, Sel("superview"));
    NSPoint const inView = objc_msgSend<NSPoint>(view, Sel("convertPoint:fromView:"), inSuperview, superview);
    // With nil, AppKit goes on to search the views behind, so a press on an empty part of a
    // transparent widget falls through to them.
    if (!IsMouseInside(ViewPointFromNative(view, inView)))
        event.result = nil;
}

bool CWidget::PassesEveryPress(IMouseTarget const& mouse) const
{
    // The Cocoa class counts its own clicks: a quick second press is a press of its own there,
    // and the release already reached it through the button-up.
    return &mouse == &m_mouseTarget;
}

void CWidget::OnNativeInputEvent(Private::COSXNativeNSEvent& event)
{
    id nsEvent = event.GetNSEvent();
    NSUInteger const type = objc_msgSend<NSUInteger>(nsEvent, Sel("type"));
    NSInteger const clicks = objc_msgSend<NSInteger>(nsEvent, Sel("clickCount"));
    IMouseTarget& mouse = GetMouseTarget();
    IKeyboardTarget& keyboard = GetKeyboardTarget();
    switch (type)
    {
        case NSLeftMouseDown:
        {
            m_leftButtonDown = true;
            Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
            // On a double click, a target other than m_mouseTarget gets down, up, click, up,
            // double click: the second press, with a count of 2, is left out. A third quick press
            // brings it only one more up.
            if (clicks < 2 || PassesEveryPress(mouse))
                mouse.OnLeftButtonDown(mouseEvent);
            break;
        }
        case NSLeftMouseUp:
        {
            // Remembered because the flag is cleared before the event is built. A release whose
            // press did not arrive here still gives a button-up, but no click.
            bool const wasDown = m_leftButtonDown;
            m_leftButtonDown = false;
            Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
            // Set up before the button-up call, whose handler may delete the widget; the click is
            // then dropped.
            CDeletionWatch const watch(GetDeletionWatches());
            mouse.OnLeftButtonUp(mouseEvent);
            if (watch.IsDeleted())
                return;
            if (wasDown && clicks < 2)
                mouse.OnLeftClick(mouseEvent);
            else if (wasDown && clicks == 2)
                mouse.OnLeftDoubleClick(mouseEvent);
            break;
        }
        case NSRightMouseDown:
        {
            Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
            m_rightButtonDown = true;
            if (clicks < 2 || PassesEveryPress(mouse))
                mouse.OnRightButtonDown(mouseEvent);
            break;
        }
        case NSRightMouseUp:
        {
            bool const wasDown = m_rightButtonDown;
            m_rightButtonDown = false;
            Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
            CDeletionWatch const watch(GetDeletionWatches());
            mouse.OnRightButtonUp(mouseEvent);
            if (watch.IsDeleted())
                return;
            if (wasDown && clicks < 2)
                mouse.OnRightClick(mouseEvent);
            else if (wasDown && clicks == 2)
                mouse.OnRightDoubleClick(mouseEvent);
            break;
        }
        case NSLeftMouseDragged:
        case NSRightMouseDragged:
        case NSOtherMouseDragged:
        {
            Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
            mouse.OnMouseDrag(mouseEvent);
            break;
        }
        case NSKeyDown:
        case NSKeyUp:
        {
            Private::COSXKeyEvent key(event);
            // A target that takes no keys leaves the event to the base class.
            if (!keyboard.AcceptsKey())
                CWidgetBase::OnNativeInputEvent(event);
            else if (type == NSKeyDown)
                keyboard.OnKeyDown(key);
            else
                keyboard.OnKeyUp(key);
            break;
        }
        case NSFlagsChanged:
        {
            // Modifier keys send no key-down or key-up of their own, so both are worked out from
            // the flags that differ from the last event. From 0 to 0x20000 the shift bit differs
            // and is set, which gives a key-down; back to 0 it differs and is clear, which gives a
            // key-up.
            NSUInteger const flags = objc_msgSend<NSUInteger>(nsEvent, Sel("modifierFlags"));
            NSUInteger const last = m_lastModifierFlags;
            // Stored before the first delivery, because the widget may be gone after it.
            m_lastModifierFlags = flags;
            CDeletionWatch const watch(GetDeletionWatches());
            if ((flags ^ last) & kOptionFlag)
                DeliverModifierKey(event, kKeyOption, (flags & kOptionFlag) != 0);
            if (watch.IsDeleted())
                return;
            if ((flags ^ last) & kShiftFlag)
                DeliverModifierKey(event, kKeyShift, (flags & kShiftFlag) != 0);
            if (watch.IsDeleted())
                return;
            // The base class gets the event as well, also when neither of the two keys changed.
            CWidgetBase::OnNativeInputEvent(event);
            break;
        }
        case NSScrollWheel:
        {
            Private::COSXMouseWheelEvent wheel(event);
            mouse.OnMouseWheel(wheel);
            break;
        }
        default:
            if (View() != nil)
                CWidgetBase::OnNativeInputEvent(event);
            break;
    }
}

void CWidget::DeliverModifierKey(Private::COSXNativeNSEvent& event, int keyCode, bool down)
{
    IKeyboardTarget& keyboard = GetKeyboardTarget();
    Private::COSXModifierKeyEvent key(event, keyCode);
    // A refused modifier is simply dropped here, since the caller passes the event on to the base
    // class itself.
    if (!keyboard.AcceptsKey())
        return;
    if (down)
        keyboard.OnKeyDown(key);
    else
        keyboard.OnKeyUp(key);
}

void CWidget::OnNativeTrackingEvent(Private::COSXNativeNSEvent& event)
{
    id nsEvent = event.GetNSEvent();
    NSUInteger const type = objc_msgSend<NSUInteger>(nsEvent, Sel("type"));
    IMouseTarget& mouse = GetMouseTarget();
    CDeletionWatch const watch(GetDeletionWatches()); // a handler may delete the widget
    if (type == NSMouseMoved)
    {
        Private::COSXMouseEvent mouseEvent(event, m_leftButtonDown, m_otherButtonDown, m_rightButtonDown);
        // Being within the view is not enough: a move over another view, or over a part that
        // IsMouseInside refuses, counts as outside and ends in OnMouseLeave if the mouse was over
        // the widget before.
        if (!IsPointerOverAnotherView() && IsMouseInside(mouseEvent.GetPosition()))
        {
            if (!IsMouseOver())
            {
                // The state changes before the handler runs, so the handler sees the new value and
                // nothing is written to a widget it may have deleted.
                SetMouseOver(true);
                mouse.OnMouseEnter(mouseEvent);
                if (watch.IsDeleted())
                    return;
                m_mouseOverChangedEvent.Notify();
                // Listeners of the notification may delete the widget too, hence a second check
                // before the hover call.
                if (watch.IsDeleted())
                    return;
            }
            mouse.OnMouseHover(mouseEvent);
        }
        else if (IsMouseOver())
        {
            SetMouseOver(false);
            mouse.OnMouseLeave(mouseEvent);
            if (!watch.IsDeleted())
                m_mouseOverChangedEvent.Notify();
        }
    }
    else if (type == NSMouseExited && IsMouseOver())
    {
        // If an earlier move has already reported the leave, IsMouseOver is false and the exit
        // does not report it twice.
        SetMouseOver(false);
        Private::CEvent exited(event.GetNativeEvent());
        mouse.OnMouseLeave(exited);
        if (!watch.IsDeleted())
            m_mouseOverChangedEvent.Notify();
    }
}

Graphics::IBitmap* CWidget::OffscreenBitmap()
{
    Core::C2DSize const size = GetSize();
    // The bitmap is kept from one draw to the next and replaced only when the widget's size
    // differs. A width or height of 0 gives null, and in mode 2 nothing is drawn then.
    if (m_offscreenBitmap && m_offscreenBitmap->GetSize() != size)
        m_offscreenBitmap.reset();
    if (!m_offscreenBitmap && size.width != 0 && size.height != 0)
        m_offscreenBitmap = std::make_unique<Graphics::CDIBBitmap>(size, 24);
    return m_offscreenBitmap.get();
}

void CWidget::OnNativeDraw(Private::COSXNativeDrawEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    id view = View();
    if (graphics == nullptr || view == nil)
    {
        WindowProc(event);
        return;
    }
    id contextClass = objc_getClass("NSGraphicsContext");
    id context = objc_msgSend<id>(contextClass, Sel("currentContext"));
    // Returns before saveGraphicsState, so no restore is owed.
    if (context == nil)
        return;
    objc_msgSend(contextClass, Sel("saveGraphicsState"));
    auto cg = static_cast<CGContextRef>(objc_msgSend<void*>(context, Sel("graphicsPort")));
    if (objc_msgSend<BOOL>(view, Sel("isFlipped")) == NO)
    {
        // Top-left origin, y down, as every drawer expects.
        CGContextSetTextMatrix(cg, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Moving the origin before the mirroring maps y to height - y: in a view 100 high, a
        // drawer's y of 10 lands at the native 90. The text matrix is mirrored as well, or glyphs
        // would stand upside down.
        CGContextTranslateCTM(cg, 0, objc_msgSend<NSRect>(view, Sel("bounds")).size.height);
        CGContextScaleCTM(cg, 1, -1);
    }
    Graphics::IDrawSurface* surface = Graphics::CreateDrawSurfaceForContext(cg);

    NSRect const* rects = nullptr;
    NSInteger count = 0;
    // The array belongs to AppKit and is meant for this drawing pass only, so the rectangles are
    // copied and converted at once.
    objc_msgSend(view, Sel("getRectsBeingDrawn:count:"), &rects, &count);
    std::vector<Core::C2DRectangle> drawn;
    for (NSInteger i = 0; i < count; ++i)
        drawn.push_back(ViewRectangleFromNative(view, rects[i]));
    // The region starts from the first rectangle, or from an empty one if there is none; the loop
    // therefore begins at 1.
    Graphics::CSimple2DRegion region(drawn.empty() ? Core::C2DRectangle(0, 0, 0, 0) : drawn.front());
    for (std::size_t i = 1; i < drawn.size(); ++i)
        region.AddRectangle(drawn[i]);

    if (surface != nullptr)
    {
        if (m_offscreenMode == 2)
        {
            if (Graphics::IBitmap* bitmap = OffscreenBitmap())
            {
                // The bitmap still holds the previous picture, which would show through the new
                // one where a transparent widget leaves parts unpainted.
                if (IsTransparent())
                    bitmap->Clear();
                if (Graphics::IDrawSurface* offscreen = bitmap->CreateDrawSurface())
                {
                    graphics->Draw(*offscreen, &region);
                    delete offscreen;
                }
                for (Core::C2DRectangle const& r : drawn)
                {
                    // The bitmap covers the whole widget, so source and target share one origin: a
                    // 20 by 10 rectangle at (5, 5) is taken from (5, 5) in the bitmap. Parts
                    // outside the drawn rectangles are not copied.
                    Core::C2DPoint const origin(r.x, r.y);
                    surface->DrawBitmapWithAlpha(*bitmap, origin, origin, Core::C2DSize(r.width, r.height), 255);
                }
            }
        }
        else
            graphics->Draw(*surface, &region);
        // The context is AppKit's, so the surface lets go of it before being deleted.
        surface->DetachContext();
        delete surface;
    }
    // Takes back the flip, so that later drawing in the same context finds its usual coordinates.
    objc_msgSend(contextClass, Sel("restoreGraphicsState"));
}

} // namespace Orvex::GUI
