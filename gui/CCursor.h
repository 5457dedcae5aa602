#pragma once

#include "gui/ICursor.h"

namespace Orvex::GUI {

/// A cursor handle over a shared, reference-counted native cursor: clones share one record,
/// and the native cursor is released with the last handle. GUI thread only (not locked).
class CCursor : public ICursor
{
public:
    /// Takes over the native cursor (one retain of it; null for an empty cursor).
    explicit CCursor(void* nativeCursor);
    CCursor(CCursor const&) = delete;
    CCursor& operator=(CCursor const&) = delete;
    /// Lets go of the record; the last handle releases the native cursor.
    ~CCursor() override;

    void* GetNativeCursor() override;
    void const* GetNativeCursor() const override;
    /// A new handle on the same record.
    ICursor* Clone() override;
    ICursor* Clone() const override;

    /// Lets go of this handle's record and takes over the native cursor in a record of its
    /// own; other handles keep the old one. Returns the native cursor.
    virtual void* SetNativeCursor(void* nativeCursor);

private:
    struct CRecord;
    struct CShared
    {
    };
    /// Another handle on the record.
    CCursor(CRecord* record, CShared);
    static void Release(CRecord* record);

    CRecord* m_record;
};

/// A new cursor for a system cursor id (the arrow for ids without one of their own), owned by
/// the caller; null when the system gives no cursor.
CCursor* CreateSystemCursor(int cursorId);
/// Null: cursors from image files are not supported, so a widget keeps its default cursor.
CCursor* CreateImageCursor(char const* imagePath);

} // namespace Orvex::GUI
