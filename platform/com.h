// The component runtime: per-thread initialisation, instance creation of in-process servers found
// through the class registry, and the task allocator shared by every module of the process.
#pragma once

#include <cstddef>

#include "platform/unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;

// Task allocator: the process's malloc and free, so a block may cross module boundaries.
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);
