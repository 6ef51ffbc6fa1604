// The real image server, registered into the test binary's private store (XDG_DATA_HOME) once, so
// the program and the command-line renderer started by a test find it as an installed one would.
#pragma once

#include <dlfcn.h>

#include "platform/types.h"

inline bool RegisterImageServerOnce() {
    static const bool registered = [] {
        void* module = dlopen(ORVIMAGE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return false;
        const auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
        return registerServer != nullptr && SUCCEEDED(registerServer());
    }();
    return registered;
}
