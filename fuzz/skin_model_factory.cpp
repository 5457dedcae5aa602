// The skin model factory on the MODEL section of a file, read as the plug-in model reads it (a
// pre-parse, then the objects it requested). The input is split at its NUL bytes into
// "model.xml" and the files "a.xml" and "b.xml" that it may include, in a folder of their own.
// Invariants: two models built from the same files hold the same object ids, with the same
// result and log; the persistent state of one model restores into the other, which then saves
// the same state; a state that fails to restore leaves the model's state as it was.

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "FuzzXmlSupport.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "core/CMemMessageLog.h"
#include "core/IConstValueIterator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using Orvex::Fuzz::Printed;

namespace {

const char* const kFiles[] = {"model.xml", "a.xml", "b.xml"};

struct SBuilt
{
    CoreUtilities::CMemMessageLog log;
    CSkinModel model{nullptr, nullptr, &log};
    bool result = false;
};

void Build(SBuilt& built, const char* path)
{
    CSkinParser parser(built.log);
    {
        CSkinModelFactory factory(built.log, parser, built.model, nullptr, nullptr);
        built.result = factory.PreParse(path) && factory.Parse(path, true);
        parser.ResetHandlers();
    }
}

std::set<std::string> Ids(const CSkinModel& model)
{
    std::set<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> it(model.GetConstAllObjects().CreateIdIterator());
    for (it->First(); !it->IsDone(); it->Next())
        ids.insert(it->GetValue());
    return ids;
}

std::string Messages(const CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; i < log.GetCount(); ++i)
        text += std::to_string(log.GetMessage(i).type) + log.GetMessage(i).text.GetString() + "\n";
    return text;
}

std::string State(const CSkinModel& model)
{
    Serialization::CXmlDataObject object("State", 0);
    model.Serialize(object);
    return Printed(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;
    static Orvex::Fuzz::CFuzzFolder folder("orvex-fuzz-model");
    const std::string input(reinterpret_cast<const char*>(data), size);
    folder.WriteSplitFiles(input, kFiles, sizeof kFiles / sizeof kFiles[0]);
    const std::string path = (folder.Path() / kFiles[0]).string();

    SBuilt first, second;
    Build(first, path.c_str());
    Build(second, path.c_str());
    ORVEX_FUZZ_CHECK(first.result == second.result);
    ORVEX_FUZZ_CHECK(Ids(first.model) == Ids(second.model));
    ORVEX_FUZZ_CHECK(Messages(first.log) == Messages(second.log));

    const std::string state = State(first.model);
    ORVEX_FUZZ_CHECK(Orvex::Fuzz::IsValidUtf8(state)); // every text is stored as UTF-8
    Serialization::CXmlDataObject saved("State", 0);
    ORVEX_FUZZ_CHECK(saved.LoadFromString(state.data(), static_cast<int>(state.size())));
    const std::string before = State(second.model);
    if (second.model.Deserialize(saved))
        ORVEX_FUZZ_CHECK(State(second.model) == state);
    else
        ORVEX_FUZZ_CHECK(State(second.model) == before);
    return 0;
}
