#pragma once

#include <string>

namespace Orvex::SkinEngine {

class CSkinModel;

/// The model's objects sorted by id, one line each with its kind, value and subsets
/// ("(persistent)", "(exposed)"); the derived objects of descriptions and limits (".info",
/// ".default", ".min", ".max", ".x_info", ".y_info", ".z_info") are left out.
std::string ModelObjectLines(CSkinModel const& model);

} // namespace Orvex::SkinEngine
