#pragma once

#include "core/TIConnect.h"
#include "widgets/controls/CBaseParamTextViewer.h"

namespace Orvex::DataModel::Controls {

/// The read-only text of a float parameter object.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the viewer or be
/// replaced with Connect first.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IParamTextViewer::TConstParam>
{
public:
    explicit CParamTextViewer(TConstParam& param, EParamBinding binding = EParamBinding::kListening);
    ~CParamTextViewer() override;

    /// Follows another parameter (SetParam).
    void Connect(TConstParam& param) override;
    /// ReleaseParam.
    void Release(TConstParam& rest) override;
};

} // namespace Orvex::DataModel::Controls
