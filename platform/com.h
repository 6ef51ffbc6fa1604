// The component runtime: per-thread initialisation, instance creation of in-process servers found
// through the class registry, and the task allocator shared by every module of the process.
#pragma once

#include <cstddef>

#include "platform/unique_handle.h"
#include "platform/unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;

// Initialises the runtime for the calling thread: S_OK the first time, S_FALSE when it already is.
// Every successful call is matched by one CoUninitialize. E_INVALIDARG for a non-null reserved pointer.
HRESULT CoInitialize(void* reserved);
// Undoes one CoInitialize of the calling thread; does nothing on a thread that is not initialised.
void CoUninitialize();

// Creates an object of an in-process server: the library named by the default value of
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 is loaded (once per process; it stays loaded), its
// DllGetClassObject gives the class factory, and the factory creates the object asking for iid.
// The stores are searched as class_lookup.h says; a registration whose library is gone is passed over.
// E_POINTER for a null out; CO_E_NOTINITIALIZED on a thread without CoInitialize; REGDB_E_CLASSNOTREG
// for a class that is not registered (or a context without CLSCTX_INPROC_SERVER); REGDB_E_READREGDB when
// the registry cannot be read; CO_E_DLLNOTFOUND when the path is not absolute, every library named is
// gone, or the library does not load;
// CO_E_ERRORINDLL when the library has no DllGetClassObject; otherwise the server's own result.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);

// Task allocator: the process's malloc and free, so a block may cross module boundaries.
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);

// One block of the task allocator (as StringFromCLSID or GetPalette hand out), freed with the holder.
template <class T>
using CTaskMemPtr = CUniqueHandle<T*, &CoTaskMemFree>;
