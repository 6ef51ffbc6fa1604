/*
 * Holds a shared library open for the object's lifetime, so pointers from Symbol must not outlive
 * it.
 */
#include "document/loaded_library.h"

#include <dlfcn.h>

CLoadedLibrary::CLoadedLibrary(const char* soname) : m_soname(soname) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
        m_problem = m_soname + " is not installed";
}

CLoadedLibrary::~CLoadedLibrary() {
    if (m_handle != nullptr)
        dlclose(m_handle);
}

void* CLoadedLibrary::Symbol(const char* name) {
    if (m_handle == nullptr)
        return nullptr;
    void* symbol = dlsym(m_handle, name);
    if (symbol == nullptr && m_problem.empty())
        m_problem = m_soname + " has no " + name;
    return symbol;
}
