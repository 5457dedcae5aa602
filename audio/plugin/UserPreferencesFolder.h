#pragma once

namespace Orvex::Audio::Plugin {

/// [any-thread] The user's preferences folder as a new[] text that the caller frees with
/// delete[]: $XDG_CONFIG_HOME, or $HOME/.config when that is unset or empty. Null when
/// neither gives an absolute path, so that nothing is ever written relative to the current
/// folder. The folder is not created.
char* GetUserPreferencesFolder();

} // namespace Orvex::Audio::Plugin
