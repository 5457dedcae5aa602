#pragma once

namespace Orvex::SkinEngine {

class CSkinModelFactory;
class CSkinParser;
class ISkinModel;

/// Reads the model part of the SKIN file at path into the factory's target model as the editor
/// does: the factory's handlers in SKIN passes, the SKIN element's start and end running the
/// model's start and link steps. Lazy: a pre-parse pass first, then only what it requested is
/// built; otherwise every object. Logs "Pre-Parsing the model..." and "Parsing the model..."
/// and, on failure, "Fatal error: model parsing failed"; leaves the parser's handlers reset.
bool ReadSkinModel(CSkinParser& parser, CSkinModelFactory& factory, ISkinModel& model, char const* path, bool lazy);

} // namespace Orvex::SkinEngine
