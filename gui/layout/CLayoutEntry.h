#pragma once

#include "core/C2DSize.h"
#include "core/ICommand.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/ILayoutCell.h"
#include "gui/layout/SaturatedInt.h"

namespace Orvex::Layout {

/// One child of a group or of a table row: the child, the holder's own copy of its options
/// and whether the holder deletes it. The child is null once a group's Clear has let it go.
struct CLayoutEntry
{
    CLayoutEntry(ILayoutCell* cell, const CLayoutOptions& source, bool owned)
        : cell(cell), options(source), owned(owned)
    {
    }
    CLayoutEntry(const CLayoutEntry&) = delete;
    CLayoutEntry& operator=(const CLayoutEntry&) = delete;

    /// A child takes part in the layout while its own display flag is on.
    bool Counts() const { return cell && cell->GetDisplay(); }

    /// The size the child adds to its holder's content. With updateChildren the child first
    /// recomputes its own size, and an axis with a relative size counts as 0: it fills
    /// whatever space the holder finally gets.
    Core::C2DSize Measure(bool updateChildren) const
    {
        if (!updateChildren)
            return cell->GetSize();
        cell->UpdateSize();
        Core::C2DSize size = cell->GetSize();
        if (options.GetRelativeWidth() >= 0.0f)
            size.width = 0;
        if (options.GetRelativeHeight() >= 0.0f)
            size.height = 0;
        return size;
    }

    /// Lets the child go: stops listening to its options, then deletes an owned child when
    /// asked, or else clears the child's parent so that it never reaches a holder that is
    /// gone. The child is null afterwards.
    void Release(Core::ICommand& relayout, bool deleteOwned)
    {
        options.GetChangedEvent().Disconnect(&relayout);
        if (!cell)
            return;
        if (owned && deleteOwned)
            delete cell;
        else
            cell->SetParent(nullptr);
        cell = nullptr;
    }

    ILayoutCell* cell; // owned when `owned`
    CLayoutOptions options;
    bool owned;
};

/// A fraction of a length in pixels, truncated toward zero.
inline int RelativeLength(int length, float fraction)
{
    // Beyond the int range the nearest end; nothing for NaN (no length times infinity).
    return SaturatedInt(static_cast<double>(static_cast<float>(length) * fraction));
}

} // namespace Orvex::Layout
