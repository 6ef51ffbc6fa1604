// The library's application object: constructed when the library is loaded, destroyed when it is
// unloaded. Order: trace channels started (mode 0) at construction, then start-up (the component
// runtime initialised for the loading thread); at unload, shutdown (runtime uninitialised), then
// the trace channels stopped at destruction.
#pragma once

#include <string>

#include "imageserver/server/class_table.h"
#include "platform/module_path.h"
#include "platform/types.h"

class COrvImageApp {
  public:
    COrvImageApp();
    ~COrvImageApp();
    COrvImageApp(const COrvImageApp&) = delete;
    COrvImageApp& operator=(const COrvImageApp&) = delete;

    // S_OK when start-up succeeded, else its failure; the exports refuse to serve after a failure.
    HRESULT StartupResult() const { return m_startup; }

    // The module name the framework knows the server by, and the registry name of the server kind.
    static constexpr const char* kModuleName = "OrvImage.dll";
    static constexpr const char* RegValueName() { return "InprocServer32"; }

    // Registers every class-table entry, stopping at the first failure; S_OK.
    HRESULT RegisterAll();
    // Unregisters every entry; failures are reported and ignored; always S_OK.
    HRESULT UnregisterAll();

  private:
    HRESULT Startup();
    HRESULT RegisterEntry(const COrvClassEntry& entry);
    HRESULT UnregisterEntry(const COrvClassEntry& entry);
    void Shutdown();

    HINSTANCE m_hInstance = nullptr;
    HRESULT m_startup = E_UNEXPECTED;
};

// The one application object of the loaded library.
COrvImageApp& OrvImageApp();
