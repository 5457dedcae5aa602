/*
 * Passes the string to the base class at construction and on Connect, adding no state.
 */
#include "widgets/controls/CStringViewer.h"

namespace Orvex::DataModel::Controls {

CStringViewer::CStringViewer(TConstString& string) : CBaseStringViewer(string) {}

CStringViewer::~CStringViewer() = default;

void CStringViewer::Connect(TConstString& string) { SetString(string); }

} // namespace Orvex::DataModel::Controls
