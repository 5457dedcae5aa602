#pragma once

namespace Orvex::Audio::DSP {
class IFilter;
}

namespace AAXTest {

/// What the test definition's CreateFilter makes: a CGain unless a test sets another maker
/// (and puts it back).
extern Orvex::Audio::DSP::IFilter* (*g_createFilter)();

} // namespace AAXTest
