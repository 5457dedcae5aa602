// What LeakSanitizer leaves out for the whole GUI test program: fontconfig's configuration
// parser leaves a few bytes unreachable once per process, the first time a font is made.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
