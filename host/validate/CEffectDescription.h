#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Host::Validation {

/// What the validation checks read of an effect's description: its names, stems and
/// parameters as the host recorded them at registration.
struct CEffectDescription
{
    /// One parameter as the host sees it. Values are normalized 0..1 on the host side; the
    /// plain range and default are in the parameter's own units.
    struct CParameter
    {
        std::string id;
        std::string name;
        double minimum = 0;
        double maximum = 1;
        double defaultValue = 0;
        /// The default as the effect gives it, normalized: exact whatever the taper.
        double defaultNormalized = 0;
        /// The host's step count; 2 for a switch.
        int32_t steps = 0;
        bool discrete = false;
        bool automatable = true;
        /// A value the plug-in reports (its name carries the prefix "OUT:"): setting it has no
        /// effect on the audio.
        bool isOutput = false;
    };

    /// The effect's names, longest first.
    std::vector<std::string> names;
    int32_t inputChannels = 0;
    int32_t outputChannels = 0;
    /// The channel counts the description's stem formats stand for.
    int32_t inputStemChannels = 0;
    int32_t outputStemChannels = 0;
    std::vector<CParameter> parameters;
    /// Index of the bypass parameter in `parameters`, or -1.
    int32_t bypassIndex = -1;
    /// The chunk IDs the effect enumerates, in order.
    std::vector<uint32_t> chunkIDs;
};

} // namespace Orvex::Host::Validation
