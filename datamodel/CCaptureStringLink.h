#pragma once

#include "datamodel/IConstStringInfo.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The one-way link between two string objects: the target receives a copy of the source's
/// text (it compares and notifies for itself). Both ends are borrowed.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                                     TICaptureObject<char const*, IConstStringInfo>>
{
public:
    CCaptureStringLink(TIConstCaptureObject<char const*, IConstStringInfo>* source = nullptr,
                       TICaptureObject<char const*, IConstStringInfo>* target = nullptr);
};

} // namespace Orvex::DataModel::Objects
