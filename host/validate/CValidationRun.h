#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/validate/CCheck.h"
#include "host/validate/IValidatedBundle.h"

namespace Orvex::Host::Validation {

/// A validation run: every check over every bundle, each in a child process of its own.
///
/// It prints the seed first ("seed: N"), then one line per check, "PASS <bundle> <check>: ..."
/// or "FAIL <bundle> <check>: <reason>", and a summary line. Every check draws its random
/// numbers from the seed and its own name, so that the same seed replays the same run.
/// [main-thread]
class CValidationRun
{
public:
    struct SOptions
    {
        uint32_t seed = 0;
        bool quick = false;
        /// Only the checks of these names run; every check when empty.
        std::vector<std::string> only;
        /// The checks of these names run with every rate and block size, whatever quick says.
        std::vector<std::string> full;
        /// A check that takes longer fails as hung.
        std::chrono::milliseconds limit{45000};
    };

    CValidationRun(BundleLoader loader, std::vector<CCheck> checks, SOptions options);

    /// Runs everything and returns the number of failed checks.
    int Run(const std::vector<std::string>& bundles, std::ostream& out) const;

    /// The name a bundle is reported under: its file name without ".aaxplugin".
    static std::string GetBundleName(const std::string& path);
    /// The seed of one check, from the run's seed and the check's name.
    static uint32_t GetCheckSeed(uint32_t runSeed, const std::string& checkName);

private:
    bool IsSelected(const CCheck& check) const;
    bool IsQuick(const CCheck& check) const;

    const BundleLoader m_loader;
    const std::vector<CCheck> m_checks;
    const SOptions m_options;
};

} // namespace Orvex::Host::Validation
