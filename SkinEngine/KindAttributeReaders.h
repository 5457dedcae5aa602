#pragma once

namespace Orvex::Containers {
class IConstNamedAttributes;
}

namespace Orvex::SkinEngine {

// Readers of the kind-like attributes that model and UI elements share. Texts compare exactly
// and case-sensitively; anything else falls back silently.

/// The value type of a parameter description: 0 for "boolean", 1 for "integer" or
/// "enumeration", 2 (float) when the attribute is absent or holds any other text.
int ReadParamTypeAttribute(Containers::IConstNamedAttributes const& attributes, char const* name);

/// The index of a response curve in the value-curve table: "log3" 0, "log2" 1, "log1" 2,
/// "square_root" 4, "log" 5, "exp" 7, "square" 8, "exp1" 10, "exp2" 11, "exp3" 12; Linear (6)
/// when the attribute is absent or holds any other text.
int ReadResponseCurveAttribute(Containers::IConstNamedAttributes const& attributes, char const* name);

} // namespace Orvex::SkinEngine
