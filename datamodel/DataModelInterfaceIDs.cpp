/*
 * Defines the identifier and kind word of the capture object interfaces and of two plain
 * interfaces. The capture interfaces are templates, so each combination of value kind and access
 * has its own specialisation of both strings. These are ordinary definitions that may exist only
 * once in the program, hence a source file. They are initialised from literals before any
 * constructor of a static object runs, so such constructors can already read them.
 */
#include "datamodel/IConstAction.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel {

using Math::IBinaryFunction;
using Math::IFunction;
using Objects::IConstCurveInfo;
using Objects::IConstParamInfo;
using Objects::IConstStringInfo;
using Objects::IConstSurfaceInfo;

// The letter case is part of each identifier.
template <>
char const* const TICaptureObject<float, IConstParamInfo>::InterfaceID = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
// The arguments must match the interface type in use exactly, including the reference:
// TICaptureObject<IFunction, IConstCurveInfo> would be a different class, not covered by this
// string.
template <>
char const* const TICaptureObject<IFunction const&, IConstCurveInfo>::InterfaceID =
    "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
template <>
char const* const TICaptureObject<IBinaryFunction const&, IConstSurfaceInfo>::InterfaceID =
    "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
template <>
char const* const TICaptureObject<char const*, IConstStringInfo>::InterfaceID =
    "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
// The read-only interfaces have identifiers of their own, so an identifier tells read-only from
// writable access as well as one value kind from another.
template <>
char const* const TIConstCaptureObject<float, IConstParamInfo>::InterfaceID = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
template <>
char const* const TIConstCaptureObject<IFunction const&, IConstCurveInfo>::InterfaceID =
    "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
template <>
char const* const TIConstCaptureObject<IBinaryFunction const&, IConstSurfaceInfo>::InterfaceID =
    "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
template <>
char const* const TIConstCaptureObject<char const*, IConstStringInfo>::InterfaceID =
    "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";

template <>
char const* const TICaptureObject<float, IConstParamInfo>::KindWord = "parameter";
template <>
char const* const TICaptureObject<IFunction const&, IConstCurveInfo>::KindWord = "curve";
template <>
char const* const TICaptureObject<IBinaryFunction const&, IConstSurfaceInfo>::KindWord = "surface";
template <>
char const* const TICaptureObject<char const*, IConstStringInfo>::KindWord = "string";
// The read-only words put "read only" before the word of the writable kind, which keeps the two
// apart wherever the word is shown.
template <>
char const* const TIConstCaptureObject<float, IConstParamInfo>::KindWord = "read only parameter";
template <>
char const* const TIConstCaptureObject<IFunction const&, IConstCurveInfo>::KindWord = "read only curve";
template <>
char const* const TIConstCaptureObject<IBinaryFunction const&, IConstSurfaceInfo>::KindWord = "read only surface";
template <>
char const* const TIConstCaptureObject<char const*, IConstStringInfo>::KindWord = "read only string";

namespace Objects {

// IConstParamInfo is no template, so its strings need no template <>. Its word "parameter info"
// differs from "parameter", the word of the capture object.
char const* const IConstParamInfo::InterfaceID = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
char const* const IConstParamInfo::KindWord = "parameter info";
char const* const IConstAction::InterfaceID = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
char const* const IConstAction::KindWord = "action";

} // namespace Objects

} // namespace Orvex::DataModel
