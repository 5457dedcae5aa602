/*
 * Runs the selected checks over the bundles, writes a line for each result and counts the
 * failures. Checks made per bundle go first, bundle by bundle; those marked oncePerRun follow,
 * once for the whole list. Each passes through CCheckProcess with the run's time limit, and its
 * context is built inside the callback from the loader, the paths, the check's own seed and
 * whether it is quick.
 */
#include "host/validate/CValidationRun.h"

#include <algorithm>

#include "host/validate/CCheckProcess.h"

namespace Orvex::Host::Validation {

CValidationRun::CValidationRun(BundleLoader loader, std::vector<CCheck> checks, SOptions options)
    : m_loader(std::move(loader)), m_checks(std::move(checks)), m_options(options)
{
}

std::string CValidationRun::GetBundleName(const std::string& path)
{
    // "/plugins/Foo.aaxplugin/" loses its trailing slash, then its folders, then its suffix, and
    // gives "Foo". A name that is nothing but the suffix is kept whole.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const std::string suffix = ".aaxplugin";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

uint32_t CValidationRun::GetCheckSeed(uint32_t runSeed, const std::string& checkName)
{
    // The 32-bit FNV-1a hash of the name, relying on unsigned wrap-around. A check's seed thus
    // depends neither on its place in the list nor on which other checks are selected, so running
    // it alone with the same run seed repeats its numbers.
    uint32_t hash = 2166136261u;
    for (unsigned char c : checkName)
        hash = (hash ^ c) * 16777619u;
    return runSeed ^ hash;
}

bool CValidationRun::IsSelected(const CCheck& check) const
{
    return m_options.only.empty() ||
           std::find(m_options.only.begin(), m_options.only.end(), check.name) != m_options.only.end();
}

bool CValidationRun::IsQuick(const CCheck& check) const
{
    return m_options.quick &&
           std::find(m_options.full.begin(), m_options.full.end(), check.name) == m_options.full.end();
}

int CValidationRun::Run(const std::vector<std::string>& bundles, std::ostream& out) const
{
    out << "seed: " << m_options.seed << std::endl;
    const CCheckProcess process(m_options.limit);
    int failed = 0;
    int run = 0;
    auto report = [&](const std::string& subject, const CCheck& check, const CCheckResult& result) {
        ++run;
        if (!result.passed)
            ++failed;
        out << (result.passed ? "PASS " : "FAIL ") << subject << ' ' << check.name;
        if (!result.reason.empty())
            out << ": " << result.reason;
        // The flush puts each result out before the next check starts.
        out << std::endl;
    };
    for (const std::string& path : bundles)
    {
        for (const CCheck& check : m_checks)
        {
            if (check.oncePerRun || !IsSelected(check))
                continue;
            const CCheckResult result = process.Run([&] {
                CCheckContext context(m_loader, path, bundles, GetCheckSeed(m_options.seed, check.name),
                                      IsQuick(check));
                return check.run(context);
            });
            report(GetBundleName(path), check, result);
        }
    }
    // front() needs at least one bundle. The first path serves as the context's own, beside the
    // full list. With 3 bundles and 10 selected checks, one of them oncePerRun, the summary counts
    // 3 * 9 + 1 = 28.
    if (!bundles.empty())
    {
        for (const CCheck& check : m_checks)
        {
            if (!check.oncePerRun || !IsSelected(check))
                continue;
            const CCheckResult result = process.Run([&] {
                CCheckContext context(m_loader, bundles.front(), bundles, GetCheckSeed(m_options.seed, check.name),
                                      IsQuick(check));
                return check.run(context);
            });
            report("all bundles", check, result);
        }
    }
    out << "validate: " << run << " checks, " << failed << " failed" << std::endl;
    return failed;
}

} // namespace Orvex::Host::Validation
