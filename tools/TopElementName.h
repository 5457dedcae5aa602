#pragma once

#include <string>

namespace Orvex::SkinEngine {

/// The name of the first element of the skin file at path (after the XML declaration,
/// comments, processing instructions and a document type declaration), read from its first
/// 64 KiB; "" when there is none there or the path is not a regular file (the parser then
/// reports why).
std::string ReadTopElementName(const char* path);

} // namespace Orvex::SkinEngine
