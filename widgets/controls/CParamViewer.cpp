/*
 * Forwards Connect and Release to the base viewer and, when most derived, constructs the virtual
 * configuration base itself.
 */
#include "widgets/controls/CParamViewer.h"

namespace Orvex::DataModel::Controls {

CParamViewer::CParamViewer(TConstParam& param, EParamBinding binding)
    : CParamViewerConfig(param.GetInfo(), binding), CBaseParamViewer(param, binding)
{
}

CParamViewer::~CParamViewer() = default;

void CParamViewer::Connect(TConstParam& param) { SetParam(param); }

void CParamViewer::Release(TConstParam& rest) { ReleaseParam(rest); }

} // namespace Orvex::DataModel::Controls
