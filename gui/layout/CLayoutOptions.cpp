/*
 * Holds the layout wishes for one child and tells listeners when one of them really changes. Each
 * setter compares first, stores the new value and notifies last, so a listener that reads the
 * options back sees the new value. A holder such as the table listens to its own copy, not to the
 * options the caller passed in.
 */
#include "gui/layout/CLayoutOptions.h"

namespace Orvex::Layout {

CLayoutOptions::CLayoutOptions(const CLayoutOptions& source)
    : m_hAlign(source.m_hAlign), m_vAlign(source.m_vAlign), m_hPosition(source.m_hPosition),
      m_vPosition(source.m_vPosition), m_hPositionSet(source.m_hPositionSet), m_vPositionSet(source.m_vPositionSet),
      m_relativeWidth(source.m_relativeWidth), m_relativeHeight(source.m_relativeHeight), m_flex(source.m_flex)
{
}

CLayoutOptions::~CLayoutOptions() = default;

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    if (align == m_vAlign)
        return;
    m_vAlign = align;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    if (align == m_hAlign)
        return;
    m_hAlign = align;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetHPosition(int x)
{
    // The flag is tested too because 0 is also the default position: a first SetHPosition(0) must
    // still turn the explicit position on and notify.
    if (m_hPositionSet && x == m_hPosition)
        return;
    m_hPosition = x;
    m_hPositionSet = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetVPosition(int y)
{
    if (m_vPositionSet && y == m_vPosition)
        return;
    m_vPosition = y;
    m_vPositionSet = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetRelativeWidth(float fraction) { SetFloat(m_relativeWidth, fraction); }

void CLayoutOptions::SetRelativeHeight(float fraction) { SetFloat(m_relativeHeight, fraction); }

void CLayoutOptions::SetFlex(float flex) { SetFloat(m_flex, flex); }

Core::Align::EVAlign CLayoutOptions::GetVAlign() const { return m_vAlign; }

Core::Align::EHAlign CLayoutOptions::GetHAlign() const { return m_hAlign; }

int CLayoutOptions::GetHPosition() const { return m_hPosition; }

int CLayoutOptions::GetVPosition() const { return m_vPosition; }

float CLayoutOptions::GetRelativeWidth() const { return m_relativeWidth; }

float CLayoutOptions::GetRelativeHeight() const { return m_relativeHeight; }

float CLayoutOptions::GetFlex() const { return m_flex; }

Core::IEventProvider& CLayoutOptions::GetChangedEvent() { return m_changedEvent; }

// Going from the default -1 to 0.5 switches a relative size on, because holders test for 0 or
// more. Any negative value switches it off again.
void CLayoutOptions::SetFloat(float& field, float value)
{
    // Both comparisons are false when either side is NaN: NaN counts as equal.
    if (!(value < field || value > field))
        return;
    field = value;
    m_changedEvent.Notify();
}

} // namespace Orvex::Layout
