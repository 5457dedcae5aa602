#pragma once

#include <ostream>

#include "host/validate/IValidatedBundle.h"

namespace Orvex::Host::Validation {

/// `validate [--seed N] [--quick] BUNDLE...`: every check over every bundle, loaded with
/// loader. Returns the exit status: 0 when every check passed, 1 when one failed, 2 for a
/// usage error (one line on err). argv[0] is the subcommand's name. [main-thread]
int RunValidateCommand(int argc, const char* const* argv, const BundleLoader& loader, std::ostream& out,
                       std::ostream& err);

} // namespace Orvex::Host::Validation
