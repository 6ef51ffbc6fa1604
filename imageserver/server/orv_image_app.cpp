#include "imageserver/server/orv_image_app.h"

#include "platform/com.h"
#include "platform/module_path.h"
#include "support/trace.h"

namespace {

// Constructed when the library is loaded, destroyed when it is unloaded.
COrvImageApp g_theApp;

HINSTANCE OwnModule() {
    return GetModuleHandleFromAddress(reinterpret_cast<const void*>(&OrvImageApp));
}

}  // namespace

COrvImageApp& OrvImageApp() {
    return g_theApp;
}

COrvImageApp::COrvImageApp() : m_hInstance(OwnModule()) {
    StartTracing(m_hInstance, TRACE_NONE, std::string());
    m_startup = Startup();
}

COrvImageApp::~COrvImageApp() {
    if (SUCCEEDED(m_startup))
        Shutdown();
    StopTracing();
}

// The library carries its own copy of the component runtime: start-up initialises that copy for the
// loading thread, and shutdown, on the thread that unloads the library, undoes it.
HRESULT COrvImageApp::Startup() {
    const HRESULT hr = CoInitialize(nullptr);
    return FAILED(hr) ? hr : S_OK;
}

void COrvImageApp::Shutdown() {
    CoUninitialize();
}
