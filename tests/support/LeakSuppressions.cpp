// What LeakSanitizer leaves out for a whole test program: libraries that keep memory to the end
// of the process.
//   fontconfig: its configuration parser leaves a few bytes unreachable once per process, the
//   first time a font is made.
//   OSMesa: every context made current adds a framebuffer record (about 200 bytes) to a list
//   of the library's own that nothing frees, not even OSMesaDestroyContext.
//   glibc: the folder list of LOCPATH (the validation tests' decimal-comma locale), kept from
//   the first locale call on.

// And what AddressSanitizer is told: not to follow the blocks glibc allocates for a loaded
// library's thread-locals (OSMesa's and LLVM's, opened on the first GL call). GCC 12's runtime
// guesses such a block's bounds from the bytes before it when it starts 16 bytes past a page,
// and the leak check then dies scanning memory that is not mapped. Those blocks are left out of
// the leak check's roots; the libraries' static ones and every thread's own are still scanned.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libOSMesa.so\n"
           "leak:__argz_add_sep\n";
}
