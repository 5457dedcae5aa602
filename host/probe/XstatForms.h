#pragma once

// The stat forms that code built against an older glibc calls (the version argument first),
// which glibc still exports but its headers no longer declare.

#include <sys/stat.h>

extern "C" int __xstat(int version, const char* path, struct stat* status) noexcept;
extern "C" int __xstat64(int version, const char* path, struct stat64* status) noexcept;
extern "C" int __lxstat(int version, const char* path, struct stat* status) noexcept;
extern "C" int __lxstat64(int version, const char* path, struct stat64* status) noexcept;
extern "C" int __fxstat(int version, int file, struct stat* status) noexcept;
extern "C" int __fxstat64(int version, int file, struct stat64* status) noexcept;
extern "C" int __fxstatat(int version, int folder, const char* path, struct stat* status, int flags) noexcept;
extern "C" int __fxstatat64(int version, int folder, const char* path, struct stat64* status, int flags) noexcept;
