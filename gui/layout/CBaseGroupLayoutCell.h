#pragma once

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "core/TCommand.h"
#include "gui/layout/CLayoutCell.h"
#include "gui/layout/IGroupLayoutCell.h"

namespace Orvex::Layout {

/// What every group has: margins, the internal alignment of its content block, automatic or
/// requested size, the computed content size and the command that re-lays the group out when
/// a child's options change. The kinds of group compute the content size.
///
/// Its size is the content size on each axis whose auto flag is on (both are, at first), else
/// the requested size.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    ~CBaseGroupLayoutCell() override;

    void SetInternalAlignment(const CAlignment& alignment) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override;
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override;
    void SetAutoWidth(bool autoWidth) override;
    /// Both auto flags at once.
    virtual void SetAutoSize(bool autoSize);
    void SetAutoHeight(bool autoHeight) override;
    void SetRequestedSize(const Core::C2DSize& size) override;
    void SetHMargin(int margin) override;
    int GetHMargin() const override;
    void SetVMargin(int margin) override;
    int GetVMargin() const override;

    /// Writes the content size from the children's sizes; with updateChildren each child
    /// recomputes its own size first.
    virtual void ComputeContentSize(bool updateChildren) = 0;

    /// When dirty: the content size (children updated), then the size from it and from the
    /// requested size; clears dirty.
    void UpdateSize() override;

    bool IsAutoWidth() const { return m_autoWidth; }
    bool IsAutoHeight() const { return m_autoHeight; }
    Core::C2DSize GetRequestedSize() const { return m_requestedSize; }
    Core::C2DSize GetContentSize() const { return m_contentSize; }

protected:
    CBaseGroupLayoutCell(const Core::C2DSize& requestedSize, int hMargin, int vMargin);

    void SetContentSize(const Core::C2DSize& size) { m_contentSize = size; }
    /// Where the content block of a group of that size placed at point starts: inside the
    /// margins, moved by half (centre) or all (right, bottom) of the size less the content size.
    Core::C2DPoint ContentOrigin(const Core::C2DPoint& point, const Core::C2DSize& size) const;
    /// Connected by reference to the options copy of every child.
    Core::ICommand& GetRelayoutCommand() { return m_relayoutCommand; }

private:
    void OnChildOptionsChanged() { UpdateLayout(); }

    Core::TCommand<CBaseGroupLayoutCell> m_relayoutCommand;
    int m_hMargin;
    int m_vMargin;
    Core::C2DSize m_requestedSize;
    Core::Align::EHAlign m_internalHAlign = Core::Align::eHAlignLeft;
    Core::Align::EVAlign m_internalVAlign = Core::Align::eVAlignTop;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    Core::C2DSize m_contentSize;
};

} // namespace Orvex::Layout
