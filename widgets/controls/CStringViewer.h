#pragma once

#include "core/TIConnect.h"
#include "widgets/controls/CBaseStringViewer.h"

namespace Orvex::DataModel::Controls {

/// The read-only binding of the static text widgets to a string object.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the viewer or be replaced
/// with Connect first.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<CBaseStringViewer::TConstString>
{
public:
    explicit CStringViewer(TConstString& string);
    ~CStringViewer() override;

    /// Follows another string (SetString).
    void Connect(TConstString& string) override;
};

} // namespace Orvex::DataModel::Controls
