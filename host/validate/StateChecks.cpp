/*
 * Checks how an effect saves and loads its state: a round trip between two instances, a series of
 * broken chunks, and the same work under a locale with a decimal comma. The checks compare the
 * maps of chunk records that SaveChunks fills, byte for byte, so a difference in a header counts
 * as much as one in the data. Broken records are built from a good one just saved, so they keep
 * its header apart from the size field. A check stops at its first failure and returns it as the
 * result, with the chunk, parameter or text concerned where there is one.
 */
#include <clocale>
#include <cmath>
#include <cstring>

#include "platform/aax/AAX_SPlugInChunk.h"
#include "host/validate/CCommaLocale.h"
#include "host/validate/CTestBuffers.h"
#include "host/validate/CheckSupport.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

using namespace CheckSupport;

namespace {

using Chunks = std::map<uint32_t, std::vector<unsigned char>>;

constexpr uint32_t kParameterValuesChunk = 0x656C636B; // 'elck'
constexpr size_t kHeader = AAX_kPlugInChunkHeaderSize;

// Reads the first four bytes of the record in the machine's own byte order. A record shorter than
// that gives 0.
int32_t GetSizeField(const std::vector<unsigned char>& record)
{
    int32_t size = 0;
    if (record.size() >= sizeof size)
        std::memcpy(&size, record.data(), sizeof size);
    return size;
}

void SetSizeField(std::vector<unsigned char>& record, int32_t size)
{
    // A record too short to hold the field is left as it is.
    if (record.size() >= sizeof size)
        std::memcpy(record.data(), &size, sizeof size);
}

// A record with the header of good and the given data.
std::vector<unsigned char> WithData(const std::vector<unsigned char>& good, const std::vector<unsigned char>& data,
                                    int32_t sizeField)
{
    // The min keeps the copy inside a good record shorter than a header; the resize below fills
    // the missing part with zeros, so data starts at kHeader in either case.
    std::vector<unsigned char> record(good.begin(), good.begin() + static_cast<long>(std::min(kHeader, good.size())));
    record.resize(kHeader, 0);
    record.insert(record.end(), data.begin(), data.end());
    // Set last, over the size copied from good, so that the caller can make the field disagree
    // with the data that follows.
    SetSizeField(record, sizeField);
    return record;
}

// One broken record, with the words that name it in failures and in the note of a pass.
struct SBadChunk
{
    std::string what;
    std::vector<unsigned char> record;
};

// The broken forms of one good record.
std::vector<SBadChunk> MakeBadChunks(uint32_t id, const std::vector<unsigned char>& good, std::mt19937& random)
{
    std::vector<SBadChunk> bad;
    const std::vector<unsigned char> data(good.begin() + static_cast<long>(std::min(kHeader, good.size())), good.end());

    bad.push_back({"an empty chunk", WithData(good, {}, 0)});
    // Cutting 3 bytes needs at least 4, so that the result is not the empty chunk again.
    if (data.size() > 3)
    {
        // Three bytes short cuts into the last record or into the text's end.
        const std::vector<unsigned char> cut(data.begin(), data.end() - 3);
        // The size field shrinks with the data: 20 bytes with a field of 20 become 17 with 17. The
        // length therefore agrees with itself, and only reading the contents can show the cut.
        bad.push_back({"a truncated chunk", WithData(good, cut, GetSizeField(good) - 3)});
    }
    if (id == kParameterValuesChunk && data.size() >= 4)
    {
        std::vector<unsigned char> marked = data;
        // Only the first four data bytes change; the rest and the size field stay good, so the
        // marker alone is a reason to refuse the record.
        std::memset(marked.data(), 0x02, 4);
        bad.push_back({"a wrong marker", WithData(good, marked, GetSizeField(good))});
    }
    else
    {
        // Broken is still open when Settings closes, and Preset is never closed, so no conforming
        // XML parser accepts it. The text has 49 characters, which makes 107 bytes of data with
        // the 58 added below.
        const std::string xml = "<Preset><Settings version=\"1\"><Broken></Settings>";
        std::vector<unsigned char> malformed(xml.begin(), xml.end());
        // The own chunk's size field is the text length + 58, all of it behind the header.
        malformed.resize(xml.size() + 58, 0);
        bad.push_back({"malformed XML", WithData(good, malformed, static_cast<int32_t>(xml.size() + 58))});
    }
    // 0x7FFFFFF0 is 15 below the largest int32_t, so adding 16 or more to it in 32 bits overflows.
    // The data itself is the good one.
    bad.push_back({"a huge size field", WithData(good, data, 0x7FFFFFF0)});
    // Read as unsigned, -16 becomes 4294967280, so a bounds test that ignores the sign meets a
    // huge size instead.
    bad.push_back({"a negative size field", WithData(good, data, -16)});
    std::vector<unsigned char> noise(1 << 20);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : noise)
        b = static_cast<unsigned char>(byte(random));
    // The size field matches the noise, so the length gives no hint that the contents are bad.
    bad.push_back({"1 MiB of random bytes", WithData(good, noise, static_cast<int32_t>(noise.size()))});
    return bad;
}

std::string CompareChunks(const Chunks& first, const Chunks& second)
{
    for (const auto& [id, record] : first)
    {
        const auto other = second.find(id);
        // An id that second lacks counts as a difference, just like unequal bytes.
        if (other == second.end() || other->second != record)
            return "chunk '" + FourCC(id) + "' differs";
    }
    return {};
}

} // namespace

// Loads the chunks of one instance into another, compares the parameter values within a tolerance,
// then compares a second save exactly.
CCheckResult CheckState(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    std::unique_ptr<IValidatedInstance> source = CreateInitialized(*bundle, 44100, 512, error);
    if (!source)
        return CCheckResult::Fail(error);
    std::vector<double> set(d.parameters.size());
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        // The bypass on, so that its restore is seen; everything else random.
        set[i] = static_cast<int32_t>(i) == d.bypassIndex ? 1.0 : GetRandomValue(d.parameters[i], context.GetRandom());
        source->SetNormalizedValue(static_cast<int32_t>(i), set[i]);
    }
    // The values are read back from the source, and the restore is measured against these
    // readings, not against the numbers that were set.
    std::vector<double> saved(d.parameters.size());
    for (size_t i = 0; i < d.parameters.size(); ++i)
        source->GetNormalizedValue(static_cast<int32_t>(i), saved[i]);
    Chunks chunks;
    if (!SaveChunks(*source, d, chunks, error))
        return CCheckResult::Fail(error);

    // A second, fresh instance, so that the source's values can reach it only through the chunks.
    std::unique_ptr<IValidatedInstance> target = CreateInitialized(*bundle, 44100, 512, error);
    if (!target)
        return CCheckResult::Fail(error);
    for (uint32_t id : d.chunkIDs)
    {
        const int32_t result = target->LoadChunk(id, chunks[id]);
        if (result != 0)
            return CCheckResult::Fail("loading chunk '" + FourCC(id) + "' failed with " + std::to_string(result));
    }
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        // Starts outside the normalized range of 0 to 1, so a read that writes nothing fails the
        // comparison.
        double value = -1;
        target->GetNormalizedValue(static_cast<int32_t>(i), value);
        // Written as a negated <= so that NaN fails too. With 0.5 saved, 0.50005 passes and 0.5002
        // does not.
        if (!(std::fabs(value - saved[i]) <= 1e-4))
            return CCheckResult::Fail(Quoted(d.parameters[i].id) + " restored as " + std::to_string(value) +
                                      " instead of " + std::to_string(saved[i]));
    }
    // Stricter than the tolerance above: a value that drifts by less than 1e-4 passes there but
    // shows here if it changes a byte of the chunk.
    Chunks again;
    if (!SaveChunks(*target, d, again, error))
        return CCheckResult::Fail(error);
    const std::string differs = CompareChunks(chunks, again);
    if (!differs.empty())
        return CCheckResult::Fail(differs + " when saved again after the restore");
    return CCheckResult::Pass("every parameter restored, bypass on, second save identical");
}

// Feeds the records of MakeBadChunks to one instance and, after each, saves the state again and
// processes a block. The result code of a load never fails the check; a changed state, a failed
// save or a processing fault does.
CCheckResult CheckBadState(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    const int32_t block = 512;
    std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, block, error);
    if (!instance)
        return CCheckResult::Fail(error);
    for (size_t i = 0; i < d.parameters.size(); ++i)
        instance->SetNormalizedValue(static_cast<int32_t>(i), GetRandomValue(d.parameters[i], context.GetRandom()));
    // The one baseline for all cases. It stays valid because the first case that changes the state
    // ends the check.
    Chunks before;
    if (!SaveChunks(*instance, d, before, error))
        return CCheckResult::Fail(error);
    CTestBuffers buffers(d.inputChannels, d.outputChannels, block);

    // Each bad record goes through the host, which refuses what it can see is malformed, and
    // straight to the effect, which must keep its state whatever it answers.
    std::map<int32_t, int32_t> results;
    std::vector<std::string> taken;
    int32_t cases = 0;
    for (uint32_t id : d.chunkIDs)
    {
        // A good record with more than 3 data bytes gives six broken forms, and each goes two
        // ways, so one chunk id makes 12 cases.
        for (const SBadChunk& bad : MakeBadChunks(id, before[id], context.GetRandom()))
        {
            for (const bool direct : {false, true})
            {
                const std::string what =
                    bad.what + " in '" + FourCC(id) + "'" + (direct ? " straight to the effect" : " through the host");
                const int32_t result =
                    direct ? instance->LoadChunkDirect(id, bad.record) : instance->LoadChunk(id, bad.record);
                Chunks after;
                if (!SaveChunks(*instance, d, after, error))
                    return CCheckResult::Fail(error + " after " + what + " (result " + std::to_string(result) + ")");
                const std::string differs = CompareChunks(before, after);
                if (!differs.empty())
                    return CCheckResult::Fail(what + " changed the state (result " + std::to_string(result) +
                                              "): " + differs + " when saved again");
                // An unchanged save does not show that the instance still runs, so a block of
                // noise goes through it after each load.
                buffers.FillNoise(context.GetRandom(), 0.5f, block);
                if (const CTestBuffers::SFault fault = buffers.ProcessAndCheck(*instance, block))
                    return CCheckResult::Fail(fault.Describe() + " after " + what);
                ++results[result];
                // A load that answers 0 and still keeps the state is no failure; it is only listed
                // in the note of the pass.
                if (result == 0)
                    taken.push_back(what);
                ++cases;
            }
        }
    }
    std::string codes;
    for (const auto& [result, count] : results)
        codes += (codes.empty() ? "" : ", ") + std::to_string(result) + " x" + std::to_string(count);
    std::string note;
    if (!taken.empty())
    {
        note = "; note: taken with 0 and the state kept: ";
        for (size_t i = 0; i < taken.size(); ++i)
            note += (i ? ", " : "") + taken[i];
    }
    return CCheckResult::Pass(std::to_string(cases) +
                              " bad chunks, through the host and straight to the effect, each left the state byte "
                              "for byte as it was, still processing; results " +
                              codes + note);
}

// Runs the same collection twice, before and after the switch to a comma locale, and requires
// equal results.
CCheckResult CheckLocale(CCheckContext& context)
{
    std::string error;
    IValidatedBundle* bundle = context.GetBundle(error);
    if (!bundle)
        return CCheckResult::Fail(error);
    const CEffectDescription& d = bundle->GetDescription();
    // Drawn once, outside collect, so that both runs set the same values and only the locale
    // differs between them.
    std::vector<double> values(d.parameters.size());
    for (size_t i = 0; i < d.parameters.size(); ++i)
        values[i] = GetRandomValue(d.parameters[i], context.GetRandom());

    // Texts, parsed values and chunks of one instance with the values set.
    struct SResults
    {
        std::vector<std::string> texts;
        std::vector<double> parsed;
        Chunks chunks;
    };
    // Makes its own instance for each run, so nothing carries over from the first to the second.
    // On false the reason is in error.
    auto collect = [&](SResults& results) -> bool {
        std::unique_ptr<IValidatedInstance> instance = CreateInitialized(*bundle, 44100, 512, error);
        if (!instance)
            return false;
        for (size_t i = 0; i < d.parameters.size(); ++i)
        {
            const int32_t index = static_cast<int32_t>(i);
            instance->SetNormalizedValue(index, values[i]);
            for (double value : GetTestValues(d.parameters[i], 11))
            {
                std::string text;
                double parsed = -1;
                instance->ValueToText(index, value, text);
                // The text just made is parsed in the same locale, so a comma written in one place
                // and a point expected in another shows up as a different number.
                instance->TextToValue(index, text, parsed);
                results.texts.push_back(text);
                results.parsed.push_back(parsed);
            }
        }
        return SaveChunks(*instance, d, results.chunks, error);
    };

    SResults inC;
    if (!collect(inC))
        return CCheckResult::Fail(error);
    CCommaLocale comma;
    if (!comma.Find(error))
        return CCheckResult::Fail(error);
    const std::string name = comma.GetName();
    // setlocale acts on the whole process, so from here until the switch back to "C" any number
    // formatted through the C library uses this locale.
    if (!std::setlocale(LC_NUMERIC, name.c_str()))
        return CCheckResult::Fail("cannot switch to the locale " + name);
    SResults inComma;
    const bool collected = collect(inComma);
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string setlocale returns may be overwritten by the next call to
    // it, which follows directly.
    const std::string after = current ? current : "";
    // Switched back before any of the results are judged, so that no return below leaves the comma
    // locale on for later checks.
    std::setlocale(LC_NUMERIC, "C");
    if (!collected)
        return CCheckResult::Fail(error + " under " + name);
    // Code that switches the locale for its own use and does not put it back is caught here, even
    // if its texts and chunks are right.
    if (after != name)
        return CCheckResult::Fail("the numeric locale changed from " + name + " to " + after);
    for (size_t i = 0; i < inC.texts.size(); ++i)
    {
        if (inC.texts[i] != inComma.texts[i])
            return CCheckResult::Fail("text " + Quoted(inC.texts[i]) + " became " + Quoted(inComma.texts[i]) +
                                      " under " + name);
        // Compared exactly, without a tolerance: equal texts are expected to parse to the same
        // double in both locales.
        if (inC.parsed[i] != inComma.parsed[i])
            return CCheckResult::Fail("text " + Quoted(inC.texts[i]) + " parsed differently under " + name);
    }
    const std::string differs = CompareChunks(inC.chunks, inComma.chunks);
    if (!differs.empty())
        return CCheckResult::Fail(differs + " under " + name);
    return CCheckResult::Pass("texts, parsing and chunks the same under " + name + ", locale kept");
}

} // namespace Orvex::Host::Validation
