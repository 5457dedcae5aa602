#pragma once

#include "core/CCharString.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TMultipleCaptureObjectLink.h"

namespace Orvex::DataModel::Objects {

/// The string multiple link: joins its sources' texts in order with a separator (empty by
/// default) between two consecutive texts and writes the result to every target, the
/// source that changed included.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                        TICaptureObject<char const*, IConstStringInfo>>
{
public:
    using TSource = TIConstCaptureObject<char const*, IConstStringInfo>;

    /// An empty separator.
    CMultipleCaptureStringLink();

    /// When the text (null reads as "") differs from the separator, stores it and updates
    /// the targets at once when enabled and not source changes only.
    void SetSeparator(char const* separator);

protected:
    void Update(TSource* changed) override;

private:
    Core::CCharString separator;
};

} // namespace Orvex::DataModel::Objects
