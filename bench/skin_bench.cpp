// The 2,000-knob skin (definitions, a template per knob, REPEATs, a MODEL with a parameter per
// knob) read as the editor reads its model part, beside the same file read by the XML reader
// alone; the same skin with one formula per knob beside the plain one and beside one with a
// plain second parameter per knob (which builds as many objects as the formulas do). Reports ms
// per read (the teardown of what a read built is not timed) and, at the end, the ratios. Then
// a generated layout skin of 411 nested cells (a row of 10 columns of 10 cells, each a row of a
// TEXT cell and a PARAM_TEXT cell bound to one of 100 parameters) loaded and built into a skin
// window in a stand-in window, beside the same file parsed by the skin parser alone. Last, the
// factory default skin of each bundle loaded and built into a skin window (the plug-in's objects
// given as parameters of the skin's own model) and each bundle's editor opened in the host's
// window, cold (GUI object, GetViewSize, view container, first draw) and warm (detached and
// attached again, drawn), each beside the same skin file read by the XML reader alone.
//
//   build/bench/bench/skin_bench [--benchmark_filter=<regex>] [--benchmark_repetitions=<n>]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "tools/CSkinWindowHost.h"
#include "tools/SkinModelReading.h"
#include "core/CMemMessageLog.h"
#include "platform/appkit/AppKitTesting.h"
#include "host/lib/CHostBundle.h"
#include "host/lib/CHostEditor.h"
#include "host/lib/CHostInstance.h"

#include "MedianReporter.h"

namespace {

using namespace Orvex;

const int kKnobs = 2000;

enum class ESecond
{
    kNone,
    kFormula, // a FORMULA_PARAM beside every knob's parameter
    kParam    // a plain PARAM of the same range instead: what the formula itself costs
};

std::string KnobSkin(ESecond second)
{
    std::string skin = "<SKIN refresh_time_ms=\"20\">\n"
                       "<DEFINE><KNOB_CELL base_type=\"CELL\" width=\"48\" height=\"64\"/>"
                       "<SMALL_TEXT base_type=\"TEXT\" font_size=\"9\"/></DEFINE>\n"
                       "<TEMPLATE id=\"LABELED_KNOB\" param=\"?\" label=\"?\"><COLUMN><SMALL_TEXT text=\"$label$\"/>"
                       "<KNOB_CELL><KNOB param_id=\"$param$\" image=\"knob.png\"/></KNOB_CELL></COLUMN></TEMPLATE>\n"
                       "<MODEL><REPEAT count=\"" +
                       std::to_string(kKnobs) +
                       "\"><PARAM id=\"p$index$\" min=\"0\" max=\"1\" default=\"0.5\" persistent=\"true\"/>";
    if (second == ESecond::kFormula)
        skin += "<FORMULA_PARAM id=\"f$index$\" formula=\"p$index$*2+1\" min=\"1\" max=\"3\"/>";
    if (second == ESecond::kParam)
        skin += "<PARAM id=\"f$index$\" min=\"1\" max=\"3\"/>";
    skin += "</REPEAT></MODEL>\n<ROW><REPEAT count=\"" + std::to_string(kKnobs) +
            "\"><LABELED_KNOB param=\"p$index$\" label=\"Knob $index$\"/></REPEAT></ROW>\n</SKIN>\n";
    return skin;
}

const int kLayoutColumns = 10;
const int kLayoutCellsPerColumn = 10;

std::string LayoutSkin()
{
    std::string skin = "<SKIN width=\"800\" height=\"600\" background_color=\"#202020\">\n<MODEL>";
    for (int i = 0; i < kLayoutColumns * kLayoutCellsPerColumn; ++i)
        skin += "<PARAM id=\"p" + std::to_string(i) + "\" min=\"0\" max=\"10\" default=\"5\"/>";
    skin += "</MODEL>\n<ROW h_spacing=\"4\">\n";
    for (int column = 0; column < kLayoutColumns; ++column)
    {
        skin += "<COLUMN v_spacing=\"2\">";
        for (int cell = 0; cell < kLayoutCellsPerColumn; ++cell)
        {
            const std::string index = std::to_string(column * kLayoutCellsPerColumn + cell);
            skin += "<CELL><ROW><CELL width=\"30\"><TEXT value=\"p" + index +
                    "\"/></CELL><CELL><PARAM_TEXT param_id=\"p" + index + "\" width=\"40\"/></CELL></ROW></CELL>";
        }
        skin += "</COLUMN>\n";
    }
    return skin + "</ROW>\n</SKIN>\n";
}

std::string WriteFile(const std::string& name, const std::string& text)
{
    char folder[] = "/tmp/orvex-skin-bench-XXXXXX";
    const std::string path = std::string(mkdtemp(folder) != nullptr ? folder : "/tmp") + "/" + name;
    std::ofstream(path) << text;
    return path;
}

std::string WriteSkin(const std::string& name, ESecond second) { return WriteFile(name, KnobSkin(second)); }

std::string g_plainSkin;
std::string g_formulaSkin;
std::string g_twoParamSkin;
std::string g_layoutSkin;
std::unique_ptr<SkinEngine::CSkinWindowHost> g_host;

void ReadWithTheXMLReaderAlone(benchmark::State& state)
{
    xercesc::DefaultHandler handler;
    for (auto _ : state)
    {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->parse(g_plainSkin.c_str());
    }
}

void ReadTheModel(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
    {
        auto log = std::make_unique<CoreUtilities::CMemMessageLog>();
        auto parser = std::make_unique<SkinEngine::CSkinParser>(*log);
        auto model = std::make_unique<SkinEngine::CSkinModel>(nullptr, nullptr, log.get());
        auto factory = std::make_unique<SkinEngine::CSkinModelFactory>(*log, *parser, *model, nullptr, nullptr);
        if (!SkinEngine::ReadSkinModel(*parser, *factory, *model, path.c_str(), false))
            state.SkipWithError("the skin did not parse");
        benchmark::DoNotOptimize(model->GetConstAllObjects());
        // The read is measured, not the teardown of what it built.
        state.PauseTiming();
        factory.reset();
        model.reset();
        parser.reset();
        log.reset();
        state.ResumeTiming();
    }
}

void ParseTheLayoutWithTheParserAlone(benchmark::State& state)
{
    for (auto _ : state)
    {
        CoreUtilities::CMemMessageLog log;
        SkinEngine::CSkinParser parser(log);
        parser.SetRootElementName("SKIN");
        if (!parser.Parse(g_layoutSkin.c_str()))
            state.SkipWithError("the layout skin did not parse");
    }
}

void LoadTheLayoutIntoASkinWindow(benchmark::State& state)
{
    for (auto _ : state)
    {
        if (!g_host->Load(g_layoutSkin.c_str()))
            state.SkipWithError("the layout skin did not load");
        // The load and build are measured, not the unload.
        state.PauseTiming();
        g_host->Unload();
        state.ResumeTiming();
    }
}

const char* const kBundles[] = {"Ambrel", "Corvane", "Dessip", "Festor"};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DefaultSkinFolder(const std::string& name)
{
    std::string folder = name;
    folder[0] = static_cast<char>(folder[0] - 'A' + 'a');
    return std::string(ORVEX_SOURCE_DIR) + "/plugins/" + folder + "/data/Skins/";
}

/// The default skin of a bundle made to load without the plug-in, in a folder of its own beside
/// copies of its images: the plug-in's name in place of its define, and a parameter of the
/// skin's own model for each "dsp.inputN" it refers to, and an action of its own for "OpenMenu".
std::string StandaloneSkin(const std::string& name)
{
    const std::string folder = DefaultSkinFolder(name);
    std::string skin = ReadText(folder + "default.xml");
    for (size_t at; (at = skin.find("$PLUGIN_NAME$")) != std::string::npos;)
        skin.replace(at, 13, name);
    std::string model =
        "<MODEL><FUNCTION_INVOKE_ACTION id=\"OpenMenu\" function=\"OpenUrl\" arg_url=\"'about:blank'\"/>";
    for (int i = 0; skin.find("\"dsp.input" + std::to_string(i) + "\"") != std::string::npos; ++i)
        model += "<PARAM id=\"dsp.input" + std::to_string(i) + "\" min=\"0\" max=\"1\" default=\"0.5\"/>";
    model += "</MODEL>";
    skin.insert(skin.find('>', skin.find("<SKIN")) + 1, model);
    const std::string path = WriteFile(name + ".xml", skin);
    const std::string copies = path.substr(0, path.rfind('/') + 1);
    for (const char* image : {"knob.png", "switch.png"})
        std::ofstream(copies + image, std::ios::binary) << ReadText(folder + image);
    return path;
}

std::map<std::string, std::string> g_standaloneSkins;

/// A bundle loaded with one instance, for its editor.
struct SLoadedBundle
{
    Host::CHostBundle bundle;
    std::unique_ptr<Host::CHostInstance> instance;
};
std::map<std::string, std::unique_ptr<SLoadedBundle>> g_bundles;

Host::CHostInstance* Instance(const std::string& name, benchmark::State& state)
{
    std::unique_ptr<SLoadedBundle>& loaded = g_bundles[name];
    if (!loaded)
    {
        loaded = std::make_unique<SLoadedBundle>();
        std::string error;
        if (!loaded->bundle.Load(std::string(ORVEX_BUNDLES_DIR) + "/" + name + ".aaxplugin", error))
        {
            state.SkipWithError(error.c_str());
            return nullptr;
        }
        loaded->instance =
            std::make_unique<Host::CHostInstance>(loaded->bundle.GetEffect(), loaded->bundle.GetComponent());
        if (!loaded->instance->Create({}, error))
        {
            state.SkipWithError(error.c_str());
            loaded->instance.reset();
        }
    }
    return loaded->instance.get();
}

void ReadTheDefaultSkinWithTheXMLReaderAlone(benchmark::State& state, const std::string& name)
{
    const std::string path = DefaultSkinFolder(name) + "default.xml";
    xercesc::DefaultHandler handler;
    for (auto _ : state)
    {
        std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        reader->parse(path.c_str());
    }
}

void LoadTheDefaultSkinIntoASkinWindow(benchmark::State& state, const std::string& name)
{
    for (auto _ : state)
    {
        if (!g_host->Load(g_standaloneSkins[name].c_str()))
            state.SkipWithError("the default skin did not load");
        state.PauseTiming();
        g_host->Unload();
        state.ResumeTiming();
    }
}

// The editor's first picture: the host window rendered whole.
bool Draw(Host::CHostEditor& editor)
{
    return OrvexWindowRender(static_cast<NSWindow*>(editor.GetWindow())) != nullptr;
}

void OpenTheEditorCold(benchmark::State& state, const std::string& name)
{
    Host::CHostInstance* instance = Instance(name, state);
    if (!instance)
        return;
    Host::CHostEditor::ScriptModalAnswers();
    for (auto _ : state)
    {
        Host::CHostEditor editor(*instance);
        std::string error;
        if (!editor.Open(error) || !Draw(editor))
            state.SkipWithError("the editor did not open");
        state.PauseTiming();
        editor.Close();
        state.ResumeTiming();
    }
    if (!Host::CHostEditor::TakeModalRequests().empty())
        state.SkipWithError("the editor showed an alert");
}

void OpenTheEditorWarm(benchmark::State& state, const std::string& name)
{
    Host::CHostInstance* instance = Instance(name, state);
    if (!instance)
        return;
    Host::CHostEditor::ScriptModalAnswers();
    Host::CHostEditor editor(*instance);
    std::string error;
    if (!editor.Open(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        if (!editor.Reattach(error) || !Draw(editor))
            state.SkipWithError("the editor did not attach again");
    editor.Close();
}

/// Prints the ratios of the ms per read that the median reporter kept.
class CRatioReporter : public Orvex::Bench::CMedianReporter
{
public:
    CRatioReporter() : CMedianReporter(&MsPerRead) {}

    void PrintRatios() const
    {
        const auto ms = [this](const char* name) {
            const double* found = Find(name);
            return found != nullptr ? *found : 0.0;
        };
        const double xml = ms("xml_reader_alone");
        const double plain = ms("skin_model");
        const double formulas = ms("skin_model_with_formulas");
        const double params = ms("skin_model_with_second_params");
        std::printf("\nms per read: XML reader alone %.2f, skin %.2f, with a formula per knob %.2f, with a second "
                    "parameter per knob %.2f\n",
                    xml, plain, formulas, params);
        if (xml > 0 && plain > 0 && params > 0)
            std::printf("skin / XML reader alone: %.1f\nformula skin / plain skin: %.2f\n"
                        "formula skin / skin with a second parameter per knob: %.2f\n",
                        plain / xml, formulas / plain, formulas / params);
        const double parser = ms("layout_skin_parser_alone");
        const double window = ms("layout_skin_window");
        std::printf("\nms per load of the 411-cell layout skin: skin parser alone %.2f, skin window %.2f\n", parser,
                    window);
        if (parser > 0 && window > 0)
            std::printf("skin window / skin parser alone: %.1f\n", window / parser);
        std::printf("\nms per default skin: XML reader alone, skin window, editor cold, editor warm; each / XML reader "
                    "alone\n");
        for (const char* name : kBundles)
        {
            const std::string n = name;
            const double reader = ms(("default_skin_xml_reader_alone/" + n).c_str());
            const double skin = ms(("default_skin_window/" + n).c_str());
            const double cold = ms(("editor_open_cold/" + n).c_str());
            const double warm = ms(("editor_open_warm/" + n).c_str());
            std::printf("%-8s %.3f %.2f %.2f %.2f", name, reader, skin, cold, warm);
            if (reader > 0)
                std::printf("   %.0f %.0f %.0f", skin / reader, cold / reader, warm / reader);
            std::printf("\n");
        }
    }

private:
    // The runs' time is in their unit, ms.
    static bool MsPerRead(const Run& run, double& value)
    {
        value = run.GetAdjustedRealTime();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    xercesc::XMLPlatformUtils::Initialize();
    g_plainSkin = WriteSkin("knobs.xml", ESecond::kNone);
    g_formulaSkin = WriteSkin("formula-knobs.xml", ESecond::kFormula);
    g_twoParamSkin = WriteSkin("two-param-knobs.xml", ESecond::kParam);
    g_layoutSkin = WriteFile("layout.xml", LayoutSkin());
    g_host = std::make_unique<SkinEngine::CSkinWindowHost>();
    // The editors save the user's preferences: into a folder of the run's own.
    char home[] = "/tmp/orvex-skin-bench-home-XXXXXX";
    if (mkdtemp(home) != nullptr)
    {
        setenv("HOME", home, 1);
        setenv("XDG_CONFIG_HOME", home, 1);
    }
    for (const char* name : kBundles)
    {
        const std::string n = name;
        g_standaloneSkins[n] = StandaloneSkin(n);
        benchmark::RegisterBenchmark(("default_skin_xml_reader_alone/" + n).c_str(), [n](benchmark::State& state) {
            ReadTheDefaultSkinWithTheXMLReaderAlone(state, n);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("default_skin_window/" + n).c_str(), [n](benchmark::State& state) {
            LoadTheDefaultSkinIntoASkinWindow(state, n);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("editor_open_cold/" + n).c_str(), [n](benchmark::State& state) {
            OpenTheEditorCold(state, n);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("editor_open_warm/" + n).c_str(), [n](benchmark::State& state) {
            OpenTheEditorWarm(state, n);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("xml_reader_alone", ReadWithTheXMLReaderAlone)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("skin_model", [](benchmark::State& state) {
        ReadTheModel(state, g_plainSkin);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("skin_model_with_formulas", [](benchmark::State& state) {
        ReadTheModel(state, g_formulaSkin);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("skin_model_with_second_params", [](benchmark::State& state) {
        ReadTheModel(state, g_twoParamSkin);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("layout_skin_parser_alone", ParseTheLayoutWithTheParserAlone)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("layout_skin_window", LoadTheLayoutIntoASkinWindow)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    g_host.reset();
    for (auto& [name, loaded] : g_bundles)
    {
        loaded->instance.reset();
        loaded->bundle.Unload();
    }
    g_bundles.clear();
    benchmark::Shutdown();
    std::remove(g_plainSkin.c_str());
    std::remove(g_formulaSkin.c_str());
    std::remove(g_twoParamSkin.c_str());
    std::remove(g_layoutSkin.c_str());
    // The default skins' folders hold their images, the home folder the editors' preferences.
    for (const auto& [name, path] : g_standaloneSkins)
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    std::filesystem::remove_all(home);
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
