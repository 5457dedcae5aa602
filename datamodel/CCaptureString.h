#pragma once

#include "datamodel/CConstCaptureString.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The writable observable text: it stores and notifies only when the text really changes,
/// and carries an edit gesture. Used on one thread; takes no lock.
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<char const*, IConstStringInfo>
{
public:
    /// Empty.
    CCaptureString();

    /// Compares byte for byte (null reads as ""); when the texts differ, calls StoreText
    /// and then notifies the value-changed event. The argument may point into this object.
    void SetValue(char const* value) override;

    void BeginCapture() override;
    void EndCapture() override;

protected:
    /// Stores a copy of the text (null gives ""); notifies nothing. Called only from
    /// SetValue, after the comparison; overrides call this version to store.
    virtual void StoreText(char const* value);
};

} // namespace Orvex::DataModel::Objects
