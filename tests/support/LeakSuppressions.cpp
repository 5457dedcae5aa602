// What LeakSanitizer leaves out for a whole test program: libraries that keep memory to the end
// of the process.
//   fontconfig: its configuration parser leaves a few bytes unreachable once per process, the
//   first time a font is made.
//   OSMesa: every context made current adds a framebuffer record (about 200 bytes) to a list
//   of the library's own that nothing frees, not even OSMesaDestroyContext.
//   glibc: the folder list of LOCPATH (the validation tests' decimal-comma locale), kept from
//   the first locale call on.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libOSMesa.so\n"
           "leak:__argz_add_sep\n";
}
