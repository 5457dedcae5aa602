#pragma once

#include "core/TIConnect.h"
#include "widgets/controls/CBaseParamViewer.h"

namespace Orvex::DataModel::Controls {

/// The read-only binding of the meters: a position that follows a float parameter object.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the viewer or be
/// replaced with Connect first.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IParamViewer::TConstParam>
{
public:
    explicit CParamViewer(TConstParam& param, EParamBinding binding = EParamBinding::kListening);
    ~CParamViewer() override;

    /// Follows another parameter (SetParam).
    void Connect(TConstParam& param) override;
    /// ReleaseParam.
    void Release(TConstParam& rest) override;
};

} // namespace Orvex::DataModel::Controls
