/*
 * Adds no behaviour of its own: Connect and Release hand the parameter to the base class, which
 * moves the event connections.
 */
#include "widgets/controls/CParamTextViewer.h"

namespace Orvex::DataModel::Controls {

CParamTextViewer::CParamTextViewer(TConstParam& param, EParamBinding binding) : CBaseParamTextViewer(param, binding) {}

CParamTextViewer::~CParamTextViewer() = default;

void CParamTextViewer::Connect(TConstParam& param) { SetParam(param); }

void CParamTextViewer::Release(TConstParam& rest) { ReleaseParam(rest); }

} // namespace Orvex::DataModel::Controls
