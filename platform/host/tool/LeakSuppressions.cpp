// What LeakSanitizer leaves out for orvex-host in the sanitizer builds: libraries that a
// bundle's editor loads and that keep memory to the end of the process.
//   fontconfig: its configuration parser leaves a few bytes unreachable once per process.
//   OSMesa: every context made current adds a record to a list that nothing frees.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libOSMesa.so\n";
}

// Errors stay one line on stderr.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
