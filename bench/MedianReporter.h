#pragma once

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace Orvex::Bench {

/// Keeps the console output and remembers one figure of every run by its function name: the
/// median when repetitions were asked for, else the run's own. figure reads a run's figure and
/// returns false for a run that has none.
class CMedianReporter : public benchmark::ConsoleReporter
{
public:
    using TFigure = bool (*)(const Run& run, double& value);

    explicit CMedianReporter(TFigure figure) : m_figure(figure) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            double value = 0.0;
            if ((run.run_type == Run::RT_Aggregate && !median) || !m_figure(run, value))
                continue;
            const std::string name = run.run_name.function_name;
            if (median || !m_medians.count(name))
                m_figures[name] = value;
            if (median)
                m_medians[name] = true;
        }
    }

    /// The named function's figure, or null when it did not run.
    const double* Find(const std::string& name) const
    {
        const auto found = m_figures.find(name);
        return found != m_figures.end() ? &found->second : nullptr;
    }

    /// Prints a table of "<name>/framework" against "<name>/plain" for each name that has both,
    /// the names in a column width wide.
    void PrintFrameworkRatios(std::initializer_list<const char*> names, int width) const
    {
        std::printf("\n%-*s %14s %14s %8s\n", width, "case", "framework ns", "plain ns", "ratio");
        for (const char* name : names)
        {
            const double* framework = Find(std::string(name) + "/framework");
            const double* plain = Find(std::string(name) + "/plain");
            if (framework != nullptr && plain != nullptr)
                std::printf("%-*s %14.0f %14.0f %8.2f\n", width, name, *framework, *plain, *framework / *plain);
        }
    }

    /// Reads the run's real time per iteration, in its time unit.
    static bool TimePerIteration(const Run& run, double& value)
    {
        value = run.GetAdjustedRealTime();
        return true;
    }

    /// Reads the counter "ns/sample".
    static bool NsPerSample(const Run& run, double& value)
    {
        const auto counter = run.counters.find("ns/sample");
        if (counter == run.counters.end())
            return false;
        value = counter->second.value;
        return true;
    }

private:
    TFigure m_figure;
    std::map<std::string, double> m_figures;
    std::map<std::string, bool> m_medians;
};

} // namespace Orvex::Bench
