#pragma once
// For tests only: where libplatform_gl.so opens OSMesa and GLU from, so that a test can make the
// load fail and then put it back. Nothing else calls it.

#include <string>

/// The libraries that the first GL call opens.
constexpr const char* kOrvexGLMesaLibrary = "libOSMesa.so.8";
constexpr const char* kOrvexGLUtilityLibrary = "libGLU.so.1";

/// Opens the two libraries again from these names or paths (as dlopen takes them) and resolves
/// every function from them; what was resolved before is dropped, the libraries stay open.
/// Answers "" on success, otherwise the line it wrote on stderr (every function then does
/// nothing). No GL call may run on any thread meanwhile.
__attribute__((visibility("default"))) std::string OrvexGLReloadForTesting(const char* mesa, const char* utility);
