/*
 * Copies the initial text into the object, whose other members keep their defaults.
 */
#include "datamodel/CConstCaptureString.h"

namespace Orvex::DataModel::Objects {

CConstCaptureString::CConstCaptureString(char const* initialText) : text(initialText) {}

CConstCaptureString::~CConstCaptureString() = default;

} // namespace Orvex::DataModel::Objects
