#pragma once

// Opening a document or a web page with the system's "open" program: here a configurable
// program (xdg-open unless set otherwise), started directly with the text as its one argument.

namespace Orvex::GUI {

/// How long OpenWithSystem waits for the open program, in milliseconds. The program may stay
/// until the application it started ends; the host's main thread is not held that long.
inline constexpr int kSystemOpenWaitLimitMs = 2000;

/// [main-thread] Runs the open program with text as its single argument (no shell, no quoting:
/// the text arrives unchanged), waits for it at most kSystemOpenWaitLimitMs and returns true
/// when it exits with status 0 by then, or is still running then (it counts as started and is
/// reaped by a thread of this bundle when it ends; one still running when the bundle unloads is
/// left to the host process).
///
/// Only an http, https or mailto URL (scheme compared without letter case) or the path of an
/// existing regular file or folder (shown by the system's file browser) is handed over; devices,
/// FIFOs and sockets are not. A text that starts with "-" is refused, since the
/// program would read it as an option and it takes no "--". False, with nothing started, for a
/// refused or null text, and when the program cannot be started or fails.
bool OpenWithSystem(char const* text);

/// True when OpenWithSystem would hand text to the program.
bool IsOpenableWithSystem(char const* text);

/// [main-thread] The program OpenWithSystem starts: a path, or a name looked up in PATH. Null
/// or empty restores "xdg-open".
void SetSystemOpenProgram(char const* program);
/// [main-thread] The program OpenWithSystem starts; never null.
char const* GetSystemOpenProgram();

} // namespace Orvex::GUI
