// A loaded library with one thread-local block of 24 bytes, as OSMesa's and LLVM's are when the
// GL loader opens them: glibc allocates such a block with malloc on a thread's first access.
thread_local char tBlock[24];

extern "C" __attribute__((visibility("default"))) char* ThreadLocalModuleBlock()
{
    tBlock[0] = 1;
    return tBlock;
}
