/*
 * Shares one native cursor among clones through a counted record. Clone adds a holder, the
 * destructor removes one, and the last holder frees the record and its native cursor. The count is
 * a plain int, so clones of one cursor need to stay on one thread.
 */
#include "gui/CCursor.h"

#include "gui/NativeServices.h"
#include "platform/foundation/CoreFoundation.h"

namespace Orvex::GUI {

struct CCursor::CRecord
{
    void* nativeCursor; ///< one retain, released with the record
    int count;
};

CCursor::CCursor(void* nativeCursor) : m_record(new CRecord{nativeCursor, 1}) {}

CCursor::CCursor(CRecord* record, CShared) : m_record(record) { ++m_record->count; }

CCursor::~CCursor() { Release(m_record); }

void CCursor::Release(CRecord* record)
{
    if (--record->count > 0)
        return;
    // CFRelease crashes on null, and a record may hold a null cursor.
    if (record->nativeCursor != nullptr)
        CFRelease(record->nativeCursor);
    delete record;
}

void* CCursor::GetNativeCursor() { return m_record->nativeCursor; }

void const* CCursor::GetNativeCursor() const { return m_record->nativeCursor; }

ICursor* CCursor::Clone() { return new CCursor(m_record, CShared()); }

ICursor* CCursor::Clone() const { return new CCursor(m_record, CShared()); }

// Takes over one retain of the given cursor. Only this object moves to the new record: with one
// clone, the old count drops from 2 to 1 and the clone keeps the old cursor.
void* CCursor::SetNativeCursor(void* nativeCursor)
{
    CRecord* fresh = new CRecord{nativeCursor, 1};
    Release(m_record);
    m_record = fresh;
    return nativeCursor;
}

CCursor* CreateSystemCursor(int cursorId)
{
    void* native = CreateNativeCursor(cursorId);
    return native ? new CCursor(native) : nullptr;
}

CCursor* CreateImageCursor(char const* imagePath)
{
    void* native = CreateNativeImageCursor(imagePath);
    return native ? new CCursor(native) : nullptr;
}

} // namespace Orvex::GUI
