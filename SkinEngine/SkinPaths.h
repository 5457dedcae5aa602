#pragma once

#include "core/CCharString.h"

namespace Orvex {
namespace SkinEngine {

// Spellings of the skin files' paths.

/// The path with '\' turned into '/', runs of '/' collapsed, "." components dropped and each
/// ".." removed with the component before it, so that one file has one spelling ("a/../b.xml"
/// is "b.xml"). A ".." that climbs above the start of a relative path stays; above "/" it goes.
Core::CCharString NormalizeSkinPath(const char* path);

/// The file's identity for include checks: its resolved path when it exists (symbolic links
/// followed), otherwise the normalised path.
Core::CCharString GetSkinFileIdentity(const char* path);

} // namespace SkinEngine
} // namespace Orvex
