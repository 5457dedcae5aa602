// skin-model-dump [--lazy] FILE: reads the model of FILE with the model factory and prints the
// model's objects sorted by id, each with its kind, value and subsets, then the message log.
// FILE is a MODEL file or a SKIN file whose MODEL elements are read as the editor reads them
// (the SKIN element's start and end run the model's start and link steps). Without --lazy every
// object is created; with it the editor's flow runs: a pre-parse pass, then a parse pass that
// creates only what was requested. The derived objects of descriptions and limits are left out
// (ModelObjectLines). Exit status 0 when the parse succeeded, 1 when it failed, 2 on a usage
// error.

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinElementNames.h"
#include "tools/CElementStreamRecorder.h"
#include "tools/ModelObjectLines.h"
#include "tools/SkinModelReading.h"
#include "tools/TopElementName.h"
#include "core/CMemMessageLog.h"

#include <cstdio>
#include <cstring>

using namespace Orvex;
using namespace Orvex::SkinEngine;

int main(int argc, char** argv)
{
    const bool lazy = argc == 3 && std::strcmp(argv[1], "--lazy") == 0;
    if ((argc != 2 && !lazy) || std::strcmp(argv[1], "--help") == 0)
    {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: skin-model-dump [--lazy] FILE\n"
                     "Builds the model of the MODEL or SKIN file FILE and prints the objects sorted by id,\n"
                     "with their values after the link phase, then the messages. Every object is built;\n"
                     "with --lazy only what a pre-parse pass requested, as the editor does.\n");
        return argc == 2 ? 0 : 2;
    }
    char const* const path = argv[argc - 1];

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    CSkinModel model(nullptr, nullptr, &log);
    CSkinModelFactory factory(log, parser, model, nullptr, nullptr);
    bool succeeded = false;
    if (ReadTopElementName(path) == ElementNames::kSkin)
    {
        succeeded = ReadSkinModel(parser, factory, model, path, lazy);
    }
    else
    {
        succeeded = factory.Parse(path, lazy);
        parser.ResetHandlers();
    }

    std::fputs(ModelObjectLines(model).c_str(), stdout);
    std::fputs(CElementStreamRecorder::FormatLog(log).c_str(), stdout);
    return succeeded ? 0 : 1;
}
