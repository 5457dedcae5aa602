#include "widgets/controls/CParamTextViewer.h"

namespace Orvex::DataModel::Controls {

CParamTextViewer::CParamTextViewer(TConstParam& param) : CBaseParamTextViewer(param) {}

CParamTextViewer::~CParamTextViewer() = default;

void CParamTextViewer::Connect(TConstParam& param) { SetParam(param); }

} // namespace Orvex::DataModel::Controls
