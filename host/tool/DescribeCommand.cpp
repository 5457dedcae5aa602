// orvex-host describe: the recorded description of a bundle and its parameters.
#include <iostream>

#include "platform/aax/AAX_IEffectParameters.h"
#include "host/lib/CHostString.h"
#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"

namespace Orvex::Host::Tool {

// Loads one bundle and prints what it declares about itself, going from the collection to the
// effect, its components and then its parameters. The first three are read from descriptor objects
// held by the loaded bundle. The parameter lines come from questions put to the live instance, so
// they show what the effect's own code answers. No audio is processed and no parameter is set.
// Everything printed is reached through one SLoaded local, which has to outlive the references
// taken from it.
const char* const kDescribeHelp =
    "usage: orvex-host describe BUNDLE\n"
    "Loads the bundle and prints its recorded description and every parameter as key: value lines.\n";

namespace {

// Turns a field kind into the word printed for it. The switch has no default, so a compiler that
// checks enum switches can point out a kind added later; until it gets a case, it prints as "?".
const char* FieldKind(CHostComponentDescriptor::EFieldKind kind)
{
    switch (kind)
    {
        case CHostComponentDescriptor::ePrivateData:
            return "private data";
        case CHostComponentDescriptor::eAudioIn:
            return "audio input";
        case CHostComponentDescriptor::eAudioOut:
            return "audio output";
        case CHostComponentDescriptor::eBufferLength:
            return "buffer length";
        case CHostComponentDescriptor::eMIDINode:
            return "MIDI node";
    }
    return "?";
}

} // namespace

int Describe(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        Fail("describe takes one BUNDLE");
    // Loading comes before the first output, so a failure thrown here leaves standard output
    // empty.
    SLoaded loaded(args[0], 48000.0f);
    const CHostCollection& collection = loaded.bundle.GetCollection();
    std::cout << "module: " << loaded.bundle.GetModulePath() << "\n";
    std::cout << "effect-id: " << loaded.bundle.GetEffectID() << "\n";
    std::cout << "manufacturer: " << collection.GetManufacturerName() << "\n";
    for (const std::string& name : collection.GetPackageNames())
        std::cout << "package-name: " << name << "\n";
    std::cout << "package-version: " << collection.GetPackageVersion() << "\n";
    const CHostEffectDescriptor& effect = loaded.bundle.GetEffect();
    for (const std::string& name : effect.GetNames())
        std::cout << "name: " << name << "\n";
    // Only the presence of the creation procedure is tested. No editor is opened, so "yes" does
    // not promise a view of usable size.
    std::cout << "editor: " << (effect.GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI) ? "yes" : "none") << "\n";
    std::cout << "components: " << effect.GetComponents().size() << "\n";
    int index = 0;
    for (const CHostComponentDescriptor* component : effect.GetComponents())
    {
        // The first component gets "component.0.", and its field with index 2 is then printed
        // under "component.0.field.2".
        const std::string prefix = "component." + std::to_string(index++) + ".";
        for (const auto& field : component->GetFields())
        {
            std::cout << prefix << "field." << field.index << ": " << FieldKind(field.kind);
            if (field.kind == CHostComponentDescriptor::ePrivateData)
                std::cout << ", " << field.size << " bytes, options " << field.options;
            // Every node type other than LocalInput is printed as output.
            if (field.kind == CHostComponentDescriptor::eMIDINode)
                std::cout << ", " << (field.nodeType == AAX_eMIDINodeType_LocalInput ? "input" : "output") << " \""
                          << field.name << "\", mask " << Hex(field.channelMask);
            std::cout << "\n";
        }
        // A component may have no property map, and then prints no property lines. The cast keeps
        // the 32-bit pattern of a negative value: -1 reaches Hex as 4294967295.
        if (const CHostPropertyMap* properties = component->GetProperties())
            for (const auto& property : properties->GetProperties())
                std::cout << prefix << "property." << property.first << ": "
                          << Hex(static_cast<uint32_t>(property.second)) << "\n";
        std::cout << prefix << "process: " << (component->GetProcessProc() ? "native" : "none") << "\n";
    }
    CHostInstance& instance = *loaded.instance;
    AAX_IEffectParameters* parameters = instance.GetEffect();
    CHostString bypass;
    parameters->GetMasterBypassParameter(&bypass);
    std::cout << "master-bypass: " << bypass.Text() << "\n";
    const auto list = instance.GetParameters();
    std::cout << "parameters: " << list.size() << "\n";
    // The counter is shared with the component loop, so it restarts for parameters to be numbered
    // from 0.
    index = 0;
    for (const auto& parameter : list)
    {
        const std::string prefix = "parameter." + std::to_string(index++) + ".";
        // Points into the list's own string, which stays unchanged for the whole loop.
        const char* id = parameter.id.c_str();
        std::cout << prefix << "id: " << parameter.id << "\n";
        std::cout << prefix << "name: " << parameter.name << "\n";
        for (int length : {31, 16, 8, 4})
        {
            // A new string for each length, so one name's text cannot carry over to the next.
            CHostString name;
            parameters->GetParameterNameOfLength(id, &name, length);
            std::cout << prefix << "name." << length << ": " << name.Text() << "\n";
        }
        // The default arrives as a normalized number and goes through the same text conversion as
        // the two ends below, so all three lines read in the same units.
        double normalized = 0.0;
        CHostString text;
        parameters->GetParameterDefaultNormalizedValue(id, &normalized);
        parameters->GetParameterStringFromValue(id, normalized, &text, 64);
        std::cout << prefix << "default: " << text.Text() << "\n";
        // Normalized values run from 0 to 1, so converting both ends gives the range as the effect
        // displays it.
        parameters->GetParameterStringFromValue(id, 0.0, &text, 64);
        std::cout << prefix << "min: " << text.Text() << "\n";
        parameters->GetParameterStringFromValue(id, 1.0, &text, 64);
        std::cout << prefix << "max: " << text.Text() << "\n";
        int32_t steps = 0;
        parameters->GetParameterNumberOfSteps(id, &steps);
        // Printed unsigned, so a step count stored as -1 shows as 4294967295.
        std::cout << prefix << "steps: " << static_cast<uint32_t>(steps) << "\n";
        AAX_EParameterType type = AAX_eParameterType_Discrete;
        parameters->GetParameterType(id, &type);
        std::cout << prefix << "type: " << (type == AAX_eParameterType_Continuous ? "continuous" : "discrete") << "\n";
        bool automatable = false;
        parameters->GetParameterIsAutomatable(id, &automatable);
        std::cout << prefix << "automatable: " << (automatable ? "yes" : "no") << "\n";
    }
    return 0;
}

} // namespace Orvex::Host::Tool
