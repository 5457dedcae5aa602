/*
 * Explicitly instantiates the cross-thread proxy templates for float, text, curve and surface
 * values. Float and text go through TCaptureValueMTProxy with a value holder, while curves and
 * surfaces, published by reference, go through TObjectMTProxy with an object state.
 */
#include "datamodel/CaptureMTProxies.h"

namespace Orvex::DataModel {

// Compiled once here, so that every member of every proxy is checked.
template class TMTProxyBase<float, Objects::IConstParamInfo, TValueMTProxyState<Objects::CParamFloatValueHolder>>;
// An explicit instantiation compiles the members of the named template but not those inherited
// from a base class, so TMTProxyBase has lines of its own.
template class TCaptureValueMTProxy<TICaptureObject<float, Objects::IConstParamInfo>,
                                    TIConstCaptureObject<float, Objects::IConstParamInfo>, Objects::IConstParamInfo,
                                    float, Objects::CParamFloatValueHolder>;
// The value is a pointer, but CStringValueHolder compares characters, so equal texts at different
// addresses count as unchanged.
template class TMTProxyBase<char const*, Objects::IConstStringInfo, TValueMTProxyState<Objects::CStringValueHolder>>;
template class TCaptureValueMTProxy<TICaptureObject<char const*, Objects::IConstStringInfo>,
                                    TIConstCaptureObject<char const*, Objects::IConstStringInfo>,
                                    Objects::IConstStringInfo, char const*, Objects::CStringValueHolder>;
template class TMTProxyBase<Math::IFunction const&, Objects::IConstCurveInfo, TObjectMTProxyState<Math::IFunction>>;
// The arguments repeat those of CCaptureCurveMTProxy; a different one here would compile another
// class and leave the alias unchecked.
template class TObjectMTProxy<TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                              TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                              Objects::IConstCurveInfo, Math::IFunction>;
template class TMTProxyBase<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo,
                            TObjectMTProxyState<Math::IBinaryFunction>>;
template class TObjectMTProxy<TICaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>,
                              TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>,
                              Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

} // namespace Orvex::DataModel
