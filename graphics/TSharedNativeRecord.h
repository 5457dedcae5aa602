#pragma once

#include "core/CEventProvider.h"
#include "platform/foundation/CoreFoundation.h"

namespace Orvex::Graphics {

/// The record that every holder of one native object (a bitmap context, an image) shares: a
/// change event, the native object and the holders' count. Made with count 1; the last release
/// frees the native object and the record. Not atomic: GUI thread only.
template <class TNative>
struct TSharedNativeRecord
{
    explicit TSharedNativeRecord(TNative nativeObject) : native(nativeObject) {}
    TSharedNativeRecord(TSharedNativeRecord const&) = delete;
    TSharedNativeRecord& operator=(TSharedNativeRecord const&) = delete;

    void Acquire()
    {
        ++referenceCount;
        changeEvent.Notify();
    }

    /// Drops one reference and notifies; at 0 releases the native object and deletes the
    /// record. True when it dropped the last one: the record is gone then.
    static bool Release(TSharedNativeRecord* record)
    {
        --record->referenceCount;
        record->changeEvent.Notify();
        if (record->referenceCount > 0)
            return false;
        if (record->native != nullptr)
            CFRelease(record->native);
        delete record;
        return true;
    }

    /// Notified after every change of the count.
    Core::CEventProvider changeEvent;
    /// Owned; may be null.
    TNative native;
    int referenceCount = 1;
};

} // namespace Orvex::Graphics
