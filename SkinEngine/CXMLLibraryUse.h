#pragma once

namespace Orvex {
namespace SkinEngine {

/// [any-thread] Keeps the XML library initialised for the object's lifetime. The library is
/// initialised once for the whole process when the first use begins and terminated when the
/// last one ends, under one lock, so that parses on several threads never initialise or
/// terminate it under each other.
class CXMLLibraryUse
{
public:
    CXMLLibraryUse();
    CXMLLibraryUse(const CXMLLibraryUse&) = delete;
    CXMLLibraryUse& operator=(const CXMLLibraryUse&) = delete;
    ~CXMLLibraryUse();

    /// False when the library failed to initialise; it must not be used then.
    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized;
};

} // namespace SkinEngine
} // namespace Orvex
