#pragma once

#include <cstddef>

// The bounds of what one skin may make the parser and the model factory do. Each lies far above
// any real skin (the 2,000-knob benchmark skin uses a small part of each); a skin that reaches
// one is refused with a message that names the bound.
namespace Orvex::SkinEngine::SkinLimits {

/// The largest skin file read, in bytes; only regular files are read.
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
/// The skin file bytes that one parse may read, all files together: a file included again
/// counts again.
inline constexpr std::size_t kMaxBytesReadPerParse = 64 * 1024 * 1024;
/// The longest attribute value once its variables (or template parameters) are replaced.
inline constexpr std::size_t kMaxValueBytes = 256 * 1024;
/// The attribute text that one parse may hand on after replacement, all elements together.
inline constexpr std::size_t kMaxExpandedTextBytes = 32 * 1024 * 1024;
/// The element starts that one parse may dispatch (files, templates, repeats, definitions); the
/// elements of replayed collection content that a nested collection records again count once,
/// when that collection replays them.
inline constexpr std::size_t kMaxElementsPerParse = 250000;
/// The elements that collections nested in replayed content may record again in one parse: each
/// level copies all the content below it, so the copies grow with the depth times the content.
inline constexpr std::size_t kMaxRecordedCopiesPerParse = 4 * kMaxElementsPerParse;
/// The longest chain of definitions that one element may go through to its base type.
inline constexpr std::size_t kMaxDefinitionChain = 64;
/// The items a collection may hold when its "max_count" asks for more (or says nothing).
inline constexpr int kMaxCollectionCount = 10000;
/// The collection items that one skin may hold, all collections together (those inside
/// collection items and FOREACH included), so that nesting cannot multiply the bound above.
inline constexpr int kMaxCollectionItemsPerSkin = 2 * kMaxCollectionCount;

} // namespace Orvex::SkinEngine::SkinLimits
