#pragma once

namespace Orvex::Core {
class ICommand;
}

namespace Orvex::SkinEngine {

class ISkinModel;

/// A script engine that a model factory may be given. Nothing in the system supplies one:
/// every owner passes null, and the factory then ignores every script attribute.
class IScriptEngine
{
public:
    /// A command to run whenever the object's value changes, owned by the caller, or null.
    virtual Core::ICommand* CreateScriptCommand(char const* objectId, char const* script) = 0;
    /// Called once per link phase of a top-level model.
    virtual void AttachModel(ISkinModel& model) = 0;
    virtual ~IScriptEngine() = default;
};

} // namespace Orvex::SkinEngine
