/*
 * Only passes both ends to the TCaptureObjectLink base; the class adds no behaviour of its own.
 */
#include "datamodel/CCaptureStringLink.h"

namespace Orvex::DataModel::Objects {

CCaptureStringLink::CCaptureStringLink(TIConstCaptureObject<char const*, IConstStringInfo>* source,
                                       TICaptureObject<char const*, IConstStringInfo>* target)
    : TCaptureObjectLink(source, target)
{
}

} // namespace Orvex::DataModel::Objects
