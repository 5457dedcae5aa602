#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/validate/IValidatedBundle.h"

namespace Orvex::Host::Validation {

/// What a check gets to work with, inside its own child process. [main-thread]
class CCheckContext
{
public:
    CCheckContext(const BundleLoader& loader, std::string bundlePath, const std::vector<std::string>& allBundles,
                  uint32_t seed, bool quick)
        : m_loader(loader), m_bundlePath(std::move(bundlePath)), m_allBundles(allBundles), m_random(seed), m_seed(seed),
          m_quick(quick)
    {
    }

    /// The bundle under test, loaded on first use; null with a reason in error when it fails.
    IValidatedBundle* GetBundle(std::string& error)
    {
        if (!m_bundle)
            m_bundle = m_loader(m_bundlePath, error);
        return m_bundle.get();
    }
    /// Unloads the bundle under test (a later GetBundle loads it again).
    void ReleaseBundle() { m_bundle.reset(); }

    const BundleLoader& GetLoader() const { return m_loader; }
    const std::string& GetBundlePath() const { return m_bundlePath; }
    /// Every bundle of the run, for the checks that load them together.
    const std::vector<std::string>& GetAllBundles() const { return m_allBundles; }
    /// Seeded from the run's seed and the check's name, so that a run replays check by check.
    std::mt19937& GetRandom() { return m_random; }
    uint32_t GetSeed() const { return m_seed; }
    /// Fewer rates and block sizes, for local runs.
    bool IsQuick() const { return m_quick; }

private:
    const BundleLoader& m_loader;
    const std::string m_bundlePath;
    const std::vector<std::string>& m_allBundles;
    std::unique_ptr<IValidatedBundle> m_bundle;
    std::mt19937 m_random;
    const uint32_t m_seed;
    const bool m_quick;
};

} // namespace Orvex::Host::Validation
