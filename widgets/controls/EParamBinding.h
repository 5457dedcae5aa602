#pragma once

namespace Orvex::DataModel::Controls {

/// How a parameter viewer or control takes the parameter it is constructed on.
enum class EParamBinding
{
    /// It listens to the parameter (and its description) at once.
    kListening,
    /// It only refers to it (reads its description, never its events) until the first
    /// Connect: for widgets that a skin binds to their own parameter later.
    kUnbound,
};

} // namespace Orvex::DataModel::Controls
