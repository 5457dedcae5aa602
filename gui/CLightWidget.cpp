/*
 * Runs a tree of drawn widgets inside one native host. A change goes up through InvalidateRect,
 * clipped to each parent and cut by the opaque siblings above, until the root hands it to the
 * host; drawing goes down through the recursive graphics, a widget's own content first, then its
 * children in list order. The child list, the child index and the cover index describe the same
 * children and must change together. Input events update the widget's state, then reach its
 * default target and its notifier, either of which may delete the widget.
 */
#include "gui/CLightWidget.h"

#include <algorithm>
#include <limits>

#include "core/TStd2WaysIterator.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/CCursor.h"
#include "gui/IInputManager.h"
#include "gui/IKeyEvent.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/IWidget.h"
#include "gui/osx/CWidgetRoot.h"

namespace Orvex::GUI {

namespace {

// Lets the list iterator hand out widgets in place of the ownership entries that hold them.
struct CChildConverter
{
    static ILightWidget const& Convert(Core::TOwnership<ILightWidget> const& entry) { return *entry.GetPointer(); }
    static ILightWidget& ConvertMutable(Core::TOwnership<ILightWidget>& entry) { return *entry.GetPointer(); }
};

bool IsEmpty(Core::C2DRectangle const& r) { return r.width <= 0 || r.height <= 0; }

Core::C2DRectangle RectangleOf(ILightWidget& widget) { return {widget.GetPosition(), widget.GetSize()}; }

// Cuts from r the band that an opaque, visible sibling drawn above it covers.
void SubtractCover(Core::C2DRectangle& r, ILightWidget& sibling)
{
    Core::C2DRectangle const cover = RectangleOf(sibling);
    // Geometry comes first, so a sibling that does not meet r is not asked about its transparency.
    if (IsEmpty(cover) || !CCoverIndex::Meet(r, cover))
        return;
    if (!sibling.IsTransparent() && sibling.IsVisible())
        r.Subtract(cover);
}

} // namespace

CLightWidget::CLightWidget() : m_cursor(CreateSystemCursor(0)) {}

CLightWidget::~CLightWidget()
{
    // Done while the parent link still stands, since the manager is found through the ancestors.
    if (IInputManager* manager = GetInputManager())
        manager->ForgetWidget(this);
    // A derived class's drawer can no longer be asked here, so the area comes from m_drawnSize,
    // which DisconnectGraphicsEvents brought up to date.
    if (m_lightParent != nullptr)
        m_lightParent->DropDyingChild(this, Core::C2DRectangle(m_position, m_drawnSize), m_visible);
    // Without redraws: they would go through GetGraphics, whose override is out of reach by now.
    ReleaseChildren(false);
    delete m_cursor;
}

// State and appearance

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // The state follows before the event, so listeners find both up to date.
    m_enabled = enabled;
    UpdateState();
    m_enabledChangedEvent.Notify();
}

void* CLightWidget::GetNativeWindow()
{
    IWidget* host = GetHostWidget();
    return host != nullptr ? host->GetNativeWindow() : nullptr;
}

void CLightWidget::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Announced while the widget still counts as visible, since InvalidateRect drops what a hidden
    // one asks for. The parent may keep the hidden widget filed as a cover; SubtractCover asks for
    // its visibility again before it cuts.
    if (m_visible)
        Invalidate();
    m_visible = visible;
    // Showing goes the other way round: the flag has to be set first.
    if (visible)
        Invalidate();
    m_visibleChangedEvent.Notify();
}

// One hidden ancestor hides the whole branch, and so does a root without a host.
bool CLightWidget::IsShown() const
{
    if (!m_visible)
        return false;
    if (m_parent != nullptr)
        return m_parent->IsShown();
    return m_host != nullptr && m_host->IsShown();
}

void CLightWidget::SetPosition(Core::C2DPoint const& position)
{
    if (position == m_position)
        return;
    if (IsShown())
    {
        // Both the place left and the place taken are stale. The second call also files the widget
        // at its new place in the parent's cover index.
        Invalidate();
        m_position = position;
        Invalidate();
    }
    else
    {
        m_position = position;
        // Moved unseen: the parent files it at its new place all the same.
        if (m_lightParent != nullptr)
            m_lightParent->UpdateCover(this, !IsTransparent() && m_visible);
    }
    m_positionChangedEvent.Notify();
}

void CLightWidget::MoveBy(Core::C2DPoint const& offset)
{
    if (offset.x == 0 && offset.y == 0)
        return;
    Core::C2DPoint position = m_position;
    position += offset;
    SetPosition(position);
}

void CLightWidget::BringToFront()
{
    if (CLightWidget* parent = m_lightParent)
    {
        // Moved within the list, not removed: the widget keeps its focus, capture and hover.
        if (CPlace* place = parent->PlaceOf(this))
        {
            // splice keeps the iterator stored in the place valid. The new rank must follow, so
            // that the cover index agrees with the list about who is on top.
            parent->m_children.splice(parent->m_children.end(), parent->m_children, place->entry);
            parent->Rank(this, *place);
        }
    }
    else if (m_parent != nullptr)
    {
        // Another kind of parent offers no ranks, so the widget is taken out and appended again,
        // with its ownership carried over. The local keeps the parent, as being removed can clear
        // m_parent.
        ILightWidget* parent = m_parent;
        bool const owned = parent->RemoveChild(this);
        parent->AddChild(this, owned);
    }
    if (IsShown())
        Invalidate();
}

bool CLightWidget::IsTransparent() const
{
    Graphics::I2DGraphics const* graphics = GetConstGraphics();
    // Written as a negation so that an opacity that is not a number counts as transparent.
    return (graphics != nullptr && graphics->IsTransparent()) || !(m_opacity >= 1.0f);
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (manager == nullptr)
        return;
    // Giving up the focus works only for its holder: the focus of another widget is left alone.
    if (focus)
        manager->SetFocus(this);
    else if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

bool CLightWidget::IsFocused() const
{
    IInputManager* manager = const_cast<CLightWidget*>(this)->GetInputManager();
    return manager != nullptr && manager->GetFocus() == this;
}

void CLightWidget::SetOpacity(float opacity)
{
    // A NaN on either side counts as equal: it is never stored over a value, nor replaced.
    if (!(opacity < m_opacity || m_opacity < opacity))
        return;
    m_opacity = opacity;
    if (IsShown())
        Invalidate();
    m_opacityChangedEvent.Notify();
}

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    if (autoFocus == m_autoFocus)
        return;
    m_autoFocus = autoFocus;
    // A pointer that is already inside does not enter again, so the focus is taken now.
    if (autoFocus && m_mouseOver)
        SetFocus(true);
}

bool CLightWidget::HitTest(Core::C2DPoint const& point)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    return graphics != nullptr && graphics->HitTest(point);
}

void CLightWidget::SetCursor(ICursor* cursor)
{
    // Cloned before the old one is deleted, so the widget's own cursor may be passed in. The
    // caller keeps its handle.
    ICursor* clone = cursor != nullptr ? cursor->Clone() : nullptr;
    delete m_cursor;
    m_cursor = clone;
}

Core::C2DPoint CLightWidget::GetPositionInWindow()
{
    // The root's own position counts too: a child at (5, 5) of a root at (10, 20) gives (15, 25).
    Core::C2DPoint position = m_position;
    for (ILightWidget* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->GetParent())
        position += ancestor->GetPosition();
    return position;
}

void CLightWidget::SetBuffered(bool buffered) { m_recursiveGraphics.SetBuffered(buffered); }

bool CLightWidget::IsBuffered() const { return m_recursiveGraphics.IsBuffered(); }

Core::C2DPoint CLightWidget::GetScreenPosition() { return GetLightWidgetScreenPosition(this); }

void CLightWidget::SetSizeImpl(Core::C2DSize const& size)
{
    if (Graphics::I2DGraphics* graphics = GetGraphics())
        graphics->SetSize(size);
}

Core::C2DSize CLightWidget::GetSizeImpl() const
{
    Graphics::I2DGraphics const* graphics = GetConstGraphics();
    return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

// Needs a drawer, unlike the two size methods above, which do without one.
Core::IEventProvider& CLightWidget::GetSizeChangedEventImpl() { return GetGraphics()->GetSizeChangedEvent(); }

Graphics::I2DGraphics const* CLightWidget::GetConstGraphics() const
{
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

void CLightWidget::UpdateState()
{
    // From strongest to weakest: disabled, mouse over, focused, normal. A focused widget under the
    // pointer shows the mouse-over state and falls back to focused when the pointer leaves.
    EWidgetState state = kNormal;
    if (!m_enabled)
        state = kDisabled;
    else if (m_mouseOver)
        state = kMouseOver;
    else if (IsFocused())
        state = kFocused;
    m_state.SetValue(state);
}

// Tree

IWidget* CLightWidget::GetHostWidget() { return m_parent != nullptr ? m_parent->GetHostWidget() : m_host; }

IInputManager* CLightWidget::GetInputManager()
{
    return m_parent != nullptr ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::AttachToHost(IWidget* host, IInputManager* inputManager)
{
    // Host and parent exclude each other: a widget that gets a host becomes a root.
    if (m_parent != nullptr)
    {
        m_parent->RemoveChild(this);
        m_parent = nullptr;
        m_lightParent = nullptr;
    }
    // A manager that is replaced must let go of the widget; the same one keeps what it knows about
    // it.
    if (m_inputManager != nullptr && m_inputManager != inputManager)
        m_inputManager->ForgetWidget(this);
    m_host = host;
    m_inputManager = inputManager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    if (parent != m_parent)
    {
        // A light parent's RemoveChild calls SetParent (nullptr), which calls RemoveChild a second
        // time; the child is out of the list by then, so that call returns false and the recursion
        // ends.
        if (m_parent != nullptr)
            m_parent->RemoveChild(this);
        // Set before AddChild, which calls back here and must find the parent unchanged, or the
        // two would call each other without end.
        m_parent = parent;
        // Null for a parent of another class; the cover index is then not used.
        m_lightParent = dynamic_cast<CLightWidget*>(parent);
        if (parent != nullptr)
            parent->AddChild(this, owned);
    }
    // A child takes host and input manager from its ancestors.
    m_host = nullptr;
    m_inputManager = nullptr;
}

CLightWidget::CChildren::iterator CLightWidget::Find(ILightWidget* child)
{
    CPlace* place = PlaceOf(child);
    return place != nullptr ? place->entry : m_children.end();
}

CLightWidget::CPlace* CLightWidget::PlaceOf(ILightWidget const* child)
{
    auto const found = m_childIndex.find(child);
    return found != m_childIndex.end() ? &found->second : nullptr;
}

void CLightWidget::Rank(ILightWidget* child, CPlace& place)
{
    // The old rank has to go first, or the child would stay filed under both.
    m_covers.Erase(place.rank);
    // Callers have just put the child at the end of m_children, so the next higher rank matches
    // its place in the list.
    place.rank = ++m_nextRank;
    auto* light = dynamic_cast<CLightWidget*>(child);
    if (light == nullptr)
    {
        // It does not tell when it moves or turns opaque: filed everywhere, asked every time.
        int const far = std::numeric_limits<int>::min() / 2;
        // The square spans -1073741824 to 1073741822 both ways, so a walk finds it for usual
        // coordinates, and SubtractCover then asks the child for its real rectangle.
        m_covers.Set(place.rank, child, Core::C2DRectangle(far, far, std::numeric_limits<int>::max(),
                                                           std::numeric_limits<int>::max()));
    }
    else if (!light->IsTransparent() && light->IsVisible())
    {
        m_covers.Set(place.rank, child, RectangleOf(*child));
    }
}

void CLightWidget::UpdateCover(ILightWidget* child, bool covers)
{
    CPlace* place = PlaceOf(child);
    if (place == nullptr)
        return;
    // Set returns at once when nothing has changed, which makes this cheap enough to run with each
    // redraw.
    if (covers)
        m_covers.Set(place->rank, child, RectangleOf(*child));
    else
        m_covers.Erase(place->rank);
}

void CLightWidget::Forget(ILightWidget* child)
{
    if (CPlace* place = PlaceOf(child))
    {
        // The rank is read from the place, so the cover is erased before the place is.
        m_covers.Erase(place->rank);
        m_childIndex.erase(child);
    }
}

void CLightWidget::AddChild(ILightWidget* child, bool owned)
{
    if (child == nullptr)
        return;
    // Re-enters AddChild once when the child's parent changes; that inner call appends.
    child->SetParent(this, owned);
    auto it = Find(child);
    if (it != m_children.end())
    {
        // Already a child: its ownership is updated, its drawing order stays. The outer call of a
        // fresh insertion ends here too.
        it->SetOwned(owned ? 1 : 0);
        return;
    }
    m_children.emplace_back(child, owned ? 1 : 0);
    // The rank 0 is a placeholder that Rank replaces at once.
    Rank(child, m_childIndex.emplace(child, CPlace{std::prev(m_children.end()), 0}).first->second);
    InvalidateRect(RectangleOf(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child)
{
    auto it = Find(child);
    if (it == m_children.end())
        return false;
    if (IInputManager* manager = GetInputManager())
        manager->ForgetWidget(child);
    // Returned to tell the caller whether deleting the child is now its own task.
    bool const owned = it->IsOwned();
    // Erasing an entry that still owns the child would delete it, and it is used below.
    it->SetOwned(0);
    Forget(child);
    m_children.erase(it);
    child->SetParent(nullptr, true);
    // The child keeps its position and size, so the area it leaves can still be read from it.
    InvalidateRect(RectangleOf(*child));
    return owned;
}

void CLightWidget::DropDyingChild(ILightWidget* child, Core::C2DRectangle const& area, bool visible)
{
    // Not found while this widget is being deleted itself: it has let go of all its children.
    auto it = Find(child);
    if (it == m_children.end())
        return;
    // The child is already in its destructor: an owning entry would delete it a second time.
    it->SetOwned(0);
    Forget(child);
    m_children.erase(it);
    if (visible)
        InvalidateRect(area);
}

void CLightWidget::RemoveAllChildren() { ReleaseChildren(true); }

void CLightWidget::ReleaseChildren(bool invalidate)
{
    // The children move to a local list and both indexes are emptied first, so a child that calls
    // DropDyingChild or RemoveChild on its way out finds nothing to change.
    CChildren children;
    children.swap(m_children);
    m_childIndex.clear();
    m_covers.Clear();
    IInputManager* manager = GetInputManager();
    for (CChild& entry : children)
    {
        ILightWidget* child = entry.GetPointer();
        if (manager != nullptr)
            manager->ForgetWidget(child);
        if (invalidate)
            InvalidateRect(RectangleOf(*child));
        // Owned children keep their parent link until they are deleted below, as their destructors
        // find the input manager through it.
        if (!entry.IsOwned())
        {
            // A child that stays alive must not keep pointing here: this widget may go first.
            child->SetParent(nullptr, false);
        }
    }
    // Deletes the owned children.
    children.clear();
}

Containers::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildrenIterator()
{
    // The caller deletes the iterator. It runs in drawing order, from the bottom child up.
    return new Containers::TStd2WaysIterator<CChildren, ILightWidget, CChildConverter>(m_children);
}

// Invalidation

void CLightWidget::Invalidate() { InvalidateRect(Core::C2DRectangle(Core::C2DPoint(), GetSize())); }

void CLightWidget::InvalidateRect(Core::C2DRectangle const& rectangle)
{
    // Ahead of the early return, because the parent's index must follow a new size or transparency
    // even while nothing is shown.
    if (m_lightParent != nullptr)
        m_lightParent->UpdateCover(this, !IsTransparent() && m_visible);
    if (IsEmpty(rectangle) || !IsShown())
        return;
    if (m_parent != nullptr)
    {
        // An area of 50 by 50 in a widget at (80, 10) becomes (80, 10) with 50 by 50, and a parent
        // of 100 by 100 cuts it to 20 by 50.
        Core::C2DRectangle inParent = rectangle;
        inParent += m_position;
        inParent = inParent.Intersection(Core::C2DRectangle(Core::C2DPoint(), m_parent->GetSize()));
        if (CLightWidget* parent = m_lightParent)
        {
            // The siblings drawn above that may cover: only those that overlap are asked.
            if (CPlace* place = parent->PlaceOf(this))
                parent->m_covers.Walk(place->rank, inParent, [&inParent](ILightWidget& sibling) {
                    SubtractCover(inParent, sibling);
                    // Ends the walk once nothing is left to redraw.
                    return !IsEmpty(inParent);
                });
        }
        else
        {
            // Without an index the list is searched for this widget, and the siblings after it are
            // taken as drawn above it.
            std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> it(m_parent->CreateChildrenIterator());
            it->First();
            while (!it->IsDone() && &it->GetCurrent() != static_cast<ILightWidget const*>(this))
                it->Next();
            if (!it->IsDone())
                it->Next();
            for (; !it->IsDone() && !IsEmpty(inParent); it->Next())
                SubtractCover(inParent, it->GetCurrentMutable());
        }
        // The rest may be empty; a light parent then updates its own cover and stops.
        m_parent->InvalidateRect(inParent);
    }
    else if (IWidget* host = GetHostWidget())
    {
        host->InvalidateRect(rectangle);
    }
    // Listeners get the uncut rectangle: the widget's buffer is drawn without its siblings, so the
    // parts they cover are stale in it as well.
    m_redrawAreaEvent.Notify(rectangle);
    m_redrawEvent.Notify();
}

void CLightWidget::ConnectGraphicsEvents()
{
    // Must be called from a derived constructor, since the override of GetGraphics is not
    // reachable in the base one. The size is kept for comparison in OnGraphicsResized.
    Graphics::I2DGraphics* graphics = GetGraphics();
    m_drawnSize = graphics->GetSize();
    graphics->GetRedrawEvent().Connect(&m_invalidateArea);
    graphics->GetSizeChangedEvent().ConnectRef(m_graphicsResized);
}

void CLightWidget::DisconnectGraphicsEvents()
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    // The last chance to ask the drawer: the base destructor takes the area to redraw from this
    // size.
    m_drawnSize = graphics->GetSize();
    graphics->GetRedrawEvent().Disconnect(&m_invalidateArea);
    graphics->GetSizeChangedEvent().Disconnect(&m_graphicsResized);
}

void CLightWidget::OnGraphicsResized()
{
    // The drawer already has its new size when the event comes, so the old one is known only from
    // here.
    Core::C2DSize const old = m_drawnSize;
    m_drawnSize = GetSize();
    Core::C2DRectangle const before(Core::C2DPoint(), old), after(Core::C2DPoint(), m_drawnSize);
    // What the old area had beyond the new one is stale too.
    if (old.width <= m_drawnSize.width && old.height <= m_drawnSize.height)
    {
        InvalidateRect(after);
    }
    else if (m_drawnSize.width <= old.width && m_drawnSize.height <= old.height)
    {
        InvalidateRect(before);
    }
    else
    {
        // From 100 by 20 to 80 by 40 neither area contains the other, so both are announced.
        InvalidateRect(before);
        InvalidateRect(after);
    }
}

// Recursive graphics

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget* widget)
    : m_widget(widget), m_widgetRedraw(this, &CRecursiveGraphics::OnWidgetRedraw)
{
    // The widget's event must be constructed before this object and destroyed after it.
    m_widget->m_redrawAreaEvent.Connect(&m_widgetRedraw);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics() { m_widget->m_redrawAreaEvent.Disconnect(&m_widgetRedraw); }

void CLightWidget::CRecursiveGraphics::OnWidgetRedraw(Core::C2DRectangle const& rectangle)
{
    // Marked before the event goes out, so a listener that draws at once does not get the old
    // picture.
    m_bufferInvalid = true;
    m_redrawEvent.Notify(rectangle);
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    // Tells about the drawer alone; the widget's opacity is left out, unlike in
    // CLightWidget::IsTransparent.
    Graphics::I2DGraphics const* graphics = m_widget->GetConstGraphics();
    return graphics != nullptr && graphics->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSizeImpl(Core::C2DSize const& size) { m_widget->SetSizeImpl(size); }

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSizeImpl() const { return m_widget->GetSizeImpl(); }

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEventImpl()
{
    return m_widget->GetSizeChangedEventImpl();
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_buffered)
        return;
    // Switching on allocates nothing: Draw makes the bitmap when it first needs one.
    m_buffered = buffered;
    if (!buffered)
        m_buffer.reset();
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip)
{
    if (!m_widget->IsVisible())
        return;
    Core::C2DSize const size = m_widget->GetSize();
    Core::C2DRectangle const whole(Core::C2DPoint(), size);
    std::unique_ptr<Graphics::CSimple2DRegion> created;
    Graphics::ISimple2DRegion const* region = clip;
    // A buffered widget draws its content whole even for a small clip, because later draws with
    // other clips reuse the bitmap.
    if (clip == nullptr || m_buffered)
    {
        created = std::make_unique<Graphics::CSimple2DRegion>(whole);
        region = created.get();
    }
    // Paired with RestoreState at the end, so the clip set here does not reach the siblings drawn
    // next.
    surface.SaveState();
    surface.ClipToRectangle(clip != nullptr ? clip->GetBounds() : region->GetBounds());
    // The opacity is stored as set: outside 0..1 (or not a number) it draws as its nearest end.
    float const opacity = std::clamp(m_widget->GetOpacity(), 0.0f, 1.0f);
    // An opacity of 0.5 gives 127.5 + 0.5 = 128. Not a number is unequal to itself and gives 0.
    int const alpha = opacity == opacity ? static_cast<int>(opacity * 255.0f + 0.5f) : 0;
    // With less than full opacity even an unbuffered widget goes through a bitmap: content and
    // children then fade as one picture instead of showing through each other.
    if (!m_buffered && alpha == 255)
    {
        DrawContent(surface, *region);
    }
    else
    {
        if (m_buffer && m_buffer->GetSize() != size)
            m_buffer.reset();
        if (!m_buffer)
        {
            m_buffer = std::make_unique<Graphics::CDIBBitmap>(size, 32);
            m_bufferInvalid = true;
        }
        bool const transparent = m_widget->IsTransparent();
        // Unbuffered, the bitmap is mere scratch space and is drawn anew each time.
        if (m_bufferInvalid || !m_buffered)
        {
            // Old pixels would show through wherever transparent content draws nothing.
            if (transparent)
                m_buffer->Clear();
            // A widget of no area has a bitmap without pixels, and so no surface.
            std::unique_ptr<Graphics::IDrawSurface> bufferSurface(m_buffer->CreateDrawSurface());
            if (bufferSurface)
                DrawContent(*bufferSurface, *region);
            m_bufferInvalid = false;
        }
        // The bitmap has the widget's coordinates, so source and target origin are the same: a
        // clip of 30 by 20 at (10, 0) copies that part from (10, 0) to (10, 0).
        Core::C2DRectangle target = whole;
        if (clip != nullptr)
            target = target.Intersection(clip->GetBounds());
        if (!IsEmpty(target))
        {
            Core::C2DPoint const origin(target.x, target.y);
            Core::C2DSize const part(target.width, target.height);
            // An alpha below 255 comes from an opacity below 1, which makes the widget
            // transparent, so the plain copy is left for full opacity.
            if (transparent)
                surface.DrawBitmapWithAlpha(*m_buffer, origin, origin, part, static_cast<unsigned char>(alpha));
            else
                surface.DrawBitmap(*m_buffer, origin, origin, part);
        }
    }
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface,
                                                   Graphics::ISimple2DRegion const& region)
{
    if (Graphics::I2DGraphics* graphics = m_widget->GetGraphics())
        graphics->Draw(surface, &region);
    for (CChild& entry : m_widget->m_children)
    {
        ILightWidget* child = entry.GetPointer();
        if (!child->IsVisible())
            continue;
        Core::C2DPoint const position = child->GetPosition();
        // A copy, since the next sibling needs the region unchanged.
        std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
        Core::C2DPoint back = position;
        // A region of 40 by 40 at (20, 0) lies at (-10, -10) for a child at (30, 10); cut to a
        // child of 50 by 20, it leaves 30 by 20 at (0, 0). Negate changes back itself, which later
        // undoes the move of the origin.
        part->Offset(back.Negate());
        part->IntersectRectangle(Core::C2DRectangle(Core::C2DPoint(), child->GetSize()));
        if (part->IsEmpty())
            continue;
        surface.SetOrigin(position);
        child->GetRecursiveGraphics()->Draw(surface, part.get());
        surface.SetOrigin(back);
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(Core::C2DPoint const& point)
{
    Graphics::I2DGraphics* graphics = m_widget->GetGraphics();
    if (graphics != nullptr && graphics->HitTest(point))
        return true;
    for (CChild& entry : m_widget->m_children)
    {
        ILightWidget* child = entry.GetPointer();
        // The child gets the point relative to its own corner: (35, 12) is (5, 2) for a child at
        // (30, 10). One hit in the subtree is enough, so the order does not matter.
        Core::C2DPoint local = point;
        Core::C2DPoint offset = child->GetPosition();
        local += offset.Negate();
        if (child->GetRecursiveGraphics()->HitTest(local))
            return true;
    }
    return false;
}

// Input targets

namespace {

/// Hands the event to the widget's default target, then to its event notifier unless the
/// handler deleted the widget. False when it did.
template <class TTarget, class TEvent>
bool Pass(CLightWidget& widget, Core::TArgEventProvider<IEvent const&>& notifier, TTarget* target,
          void (TTarget::*handler)(TEvent const&), TEvent const& event)
{
    // Placed before the handler runs; afterwards the watch on the stack can be read even if the
    // widget is gone.
    CDeletionWatch const watch(widget.GetDeletionWatches());
    (target->*handler)(event);
    // The notifier belongs to the widget and would be gone with it.
    if (watch.IsDeleted())
        return false;
    notifier.Notify(event);
    // A listener may delete the widget as well, hence a second look.
    return !watch.IsDeleted();
}

} // namespace

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    // A press proves that the pointer is here, even when no enter event came first.
    m_widget->m_mouseOver = true;
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnLeftButtonDown,
              event))
        return;
    // The focus moves after the default target and the listeners have seen the press, and only if
    // the widget outlived them.
    m_widget->SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    // Nothing of the widget is used afterwards, so the answer of Pass is ignored here and in the
    // similar handlers below.
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnLeftButtonUp, event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnLeftClick, event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnLeftDoubleClick,
         event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    m_widget->m_mouseOver = true;
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnRightButtonDown,
              event))
        return;
    m_widget->SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnRightButtonUp,
         event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnRightClick, event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnRightDoubleClick,
         event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    m_widget->m_mouseOver = true;
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseEnter,
              event))
        return;
    m_widget->m_mouseOverChangedEvent.Notify();
    if (m_widget->m_autoFocus)
    {
        IWidget* host = m_widget->GetHostWidget();
        // Keeps a pointer that merely crosses a window in the background from moving the focus.
        if (host != nullptr && IsInKeyWindow(*host))
            m_widget->SetFocus(true);
    }
}

void CLightWidget::CLightMouseTarget::OnMouseHover(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseHover, event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(IMouseEvent const& event)
{
    // Sets the flag like an enter event, but without announcing a change of it.
    m_widget->m_mouseOver = true;
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseMove,
              event))
        return;
    m_widget->m_mouseMoveEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(IEvent const& event)
{
    // Cleared before UpdateState, which can then fall back to focused or normal.
    m_widget->m_mouseOver = false;
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseLeave,
              event))
        return;
    m_widget->m_mouseOverChangedEvent.Notify();
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseDrag, event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultMouseTarget(), &IMouseTarget::OnMouseWheel, event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultKeyboardTarget(), &IKeyboardTarget::OnKeyDown,
         event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultKeyboardTarget(), &IKeyboardTarget::OnKeyUp, event);
}

void CLightWidget::CLightKeyboardTarget::OnModifierKey(IKeyEvent const& event)
{
    Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultKeyboardTarget(), &IKeyboardTarget::OnModifierKey,
         event);
}

// A question rather than an event: the default target answers and the notifier is not told.
bool CLightWidget::CLightKeyboardTarget::AcceptsKey() { return m_widget->GetDefaultKeyboardTarget()->AcceptsKey(); }

void CLightWidget::CLightKeyboardTarget::OnFocusGained(IEvent const& event)
{
    // UpdateState asks the input manager who has the focus, so the manager must have recorded this
    // widget before it calls here.
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultKeyboardTarget(),
              &IKeyboardTarget::OnFocusGained, event))
        return;
    m_widget->m_focusChangedEvent.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(IEvent const& event)
{
    // Likewise the manager must have moved its focus away already, or the state would stay
    // focused.
    m_widget->UpdateState();
    if (!Pass(*m_widget, m_widget->m_eventNotifier, m_widget->GetDefaultKeyboardTarget(), &IKeyboardTarget::OnFocusLost,
              event))
        return;
    m_widget->m_focusChangedEvent.Notify();
}

// Free functions

void LightWidgetPointToScreen(ILightWidget* widget, Core::C2DPoint& point)
{
    IWidget* host = widget != nullptr ? widget->GetHostWidget() : nullptr;
    // Without a host there is no screen position, and the point stays as it was.
    if (host == nullptr)
        return;
    point += widget->GetPositionInWindow();
    WidgetToScreen(*host, point);
}

Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget* widget)
{
    Core::C2DPoint point;
    LightWidgetPointToScreen(widget, point);
    return point;
}

Core::C2DRectangle GetLightWidgetClippedRectangle(ILightWidget* widget)
{
    if (widget == nullptr)
        return {};
    Core::C2DRectangle rectangle = RectangleOf(*widget);
    // The rectangle starts in the parent's coordinates and moves one level up per round: 50 by 50
    // at (5, 5) in a parent of 30 by 30 at (10, 10) moves to (15, 15) and is cut to 25 by 25. The
    // result includes the root's position.
    for (ILightWidget* ancestor = widget->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        Core::C2DRectangle const own = RectangleOf(*ancestor);
        rectangle += Core::C2DPoint(own.x, own.y);
        rectangle = rectangle.Intersection(own);
    }
    return rectangle;
}

} // namespace Orvex::GUI
