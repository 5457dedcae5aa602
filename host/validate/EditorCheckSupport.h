#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/validate/CCheckContext.h"
#include "host/validate/CCheckResult.h"

namespace Orvex::Host::Validation {

/// What the editor checks share. [main-thread]
namespace EditorSupport {

/// The requests for a reason: the one, or how many with the first and the last; "" for none.
std::string RequestsText(const std::vector<IValidatedInstance::SEditorRequest>& requests);

/// A point of the editor's background for a right click: the first corner, 2 pixels in, under
/// no tool tip (the last corner when each is under one).
void BackgroundPoint(IValidatedInstance& instance, int32_t width, int32_t height, float& x, float& y);

/// An initialised instance with its editor open and settled. Null with the reason in error, or
/// with noEditor set when the instance has none (a size of 0 by 0).
struct SOpened
{
    std::unique_ptr<IValidatedInstance> instance;
    int32_t width = 0;
    int32_t height = 0;
    bool noEditor = false;
};
/// An instance at 48000 Hz whose editor opened without a request and settled for 0.3 s.
SOpened OpenSettled(IValidatedBundle& bundle, std::string& error);

/// The bundle and an instance whose editor is open and settled; where there is no editor to
/// check, or it cannot be opened, done holds the check's result.
struct SEditorUnderTest
{
    IValidatedBundle* bundle = nullptr;
    SOpened opened;
    std::optional<CCheckResult> done;
};
SEditorUnderTest OpenForCheck(CCheckContext& context);

} // namespace EditorSupport

} // namespace Orvex::Host::Validation
