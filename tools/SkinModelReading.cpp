/*
 * Runs a SKIN file through the parser once, or twice when lazy, with different handlers of the
 * factory each time. ReadSkinModel picks the passes and SkinPass sets the parser up afresh for
 * each one. CSkinRoot is added in the building pass only, where it forwards the SKIN element to
 * the factory's model start and end. A failed pre-parse skips the second pass.
 */
#include "tools/SkinModelReading.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/SkinElementNames.h"
#include "core/IMessageLog.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"

namespace Orvex::SkinEngine {

namespace {

// The SKIN element of a skin file as the editor's UI handler treats it for the model: its start
// and end are the model's start and link steps.
class CSkinRoot
{
public:
    explicit CSkinRoot(CSkinModelFactory& factory) : m_factory(factory) {}
    bool OnStart(Containers::IConstNamedAttributes const& attributes)
    {
        return m_factory.OnModelElementStart(attributes);
    }
    bool OnEnd() { return m_factory.OnModelElementEnd(); }

    void Register(CSkinParser& parser)
    {
        // The command keeps a pointer to this object, so the CSkinRoot must outlive its
        // registration with the parser.
        parser.AddElementStartHandler(
            ElementNames::kSkin, new Core::TArgReturnCommand<CSkinRoot, bool, Containers::IConstNamedAttributes const&>(
                                     this, &CSkinRoot::OnStart));
        parser.AddElementEndHandler(ElementNames::kSkin,
                                    new Core::TReturnCommand<CSkinRoot, bool>(this, &CSkinRoot::OnEnd));
    }

private:
    CSkinModelFactory& m_factory;
};

// One pass over a SKIN file with the model handlers of that pass.
bool SkinPass(CSkinParser& parser, CSkinModelFactory& factory, CSkinRoot* root, char const* path)
{
    parser.ResetHandlers();
    parser.SetRootElementName(ElementNames::kSkin);
    if (root != nullptr)
    {
        factory.RegisterParseHandlers();
        root->Register(parser);
    }
    else
    {
        factory.RegisterPreParseHandlers();
    }
    factory.ExportVariablesToParser();
    return parser.Parse(path);
}

} // namespace

bool ReadSkinModel(CSkinParser& parser, CSkinModelFactory& factory, ISkinModel& model, char const* path, bool lazy)
{
    CSkinRoot root(factory);
    bool read = true;
    if (lazy)
    {
        factory.LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
        read = SkinPass(parser, factory, nullptr, path);
    }
    else
    {
        // No pre-parse collects names here, so "*" requests every object.
        model.GetExposure().AddRequestedName("*");
    }
    if (read)
    {
        factory.LogMessage(Core::IMessageLog::kInformation, "Parsing the model...");
        read = SkinPass(parser, factory, &root, path);
    }
    // Runs after a failure too, and before root goes out of scope, since the handlers registered
    // for SKIN point to it.
    parser.ResetHandlers();
    if (!read)
        factory.LogMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed");
    return read;
}

} // namespace Orvex::SkinEngine
