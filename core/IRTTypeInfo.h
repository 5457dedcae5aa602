#pragma once

namespace Orvex::Runtime {

/// A run-time description of a class: its name and its type identifier (a brace-enclosed GUID
/// text, compared byte for byte).
class IRTTypeInfo
{
public:
    virtual char const* GetTypeName() const = 0;
    virtual char const* GetTypeID() const = 0;
    virtual ~IRTTypeInfo() = default;
};

} // namespace Orvex::Runtime
