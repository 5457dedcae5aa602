#pragma once

namespace Orvex {
namespace System {

/// The loaded module (executable or shared object) that contains a code address: its base
/// address and its file path. Code inside a plug-in bundle finds the bundle's own file, not
/// the host's executable. A plain value; copies own their own path.
class CModuleInfo
{
public:
    /// Looks up the module that contains address. When the loader knows none, the handle
    /// stays address and the path is the running executable's.
    explicit CModuleInfo(const void* address);
    CModuleInfo(const CModuleInfo& other);
    CModuleInfo& operator=(const CModuleInfo& other);
    ~CModuleInfo();

    /// The module that contains address, or, for null, the module that contains this code.
    static CModuleInfo FromAddress(const void* address);

    /// The module's base (load) address; the address given when no module was found.
    void* GetHandle() const { return m_handle; }
    /// The module's file path; "" when there is none. Never null.
    const char* GetPath() const;
    /// The part of the path after its last '/'; the whole path without '/'; "" without a path.
    const char* GetFileName() const;

private:
    void* m_handle;
    char* m_path; // owned, array new; may be null
};

} // namespace System
} // namespace Orvex
