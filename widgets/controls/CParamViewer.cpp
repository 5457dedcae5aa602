#include "widgets/controls/CParamViewer.h"

namespace Orvex::DataModel::Controls {

CParamViewer::CParamViewer(TConstParam& param) : CParamViewerConfig(param.GetInfo()), CBaseParamViewer(param) {}

CParamViewer::~CParamViewer() = default;

void CParamViewer::Connect(TConstParam& param) { SetParam(param); }

} // namespace Orvex::DataModel::Controls
