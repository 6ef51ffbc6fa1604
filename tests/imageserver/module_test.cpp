// The built liborvimage.so as the program meets it: loaded at run time, registered into this test's
// private store, and its objects made through the component runtime.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "imageserver/interfaces/orv_interfaces.h"
#include "platform/com.h"

namespace {

using EntryFn = HRESULT (*)();

// Loads the library afresh for each test and starts the component runtime on top of it. Teardown
// goes in reverse, so the runtime is shut down while the module's code is still mapped.
class Module : public testing::Test {
  protected:
    void SetUp() override {
        // RTLD_LOCAL keeps the library's symbols out of the program's global scope; the tests
        // reach its exports through dlsym.
        m_handle = dlopen(ORVIMAGE_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override {
        CoUninitialize();
        if (m_handle)
            dlclose(m_handle);
    }
    // Fits only exports without arguments. A missing export becomes E_FAIL, so it shows up as a
    // failed check instead of a call through null.
    HRESULT Call(const char* name) {
        auto fn = reinterpret_cast<EntryFn>(dlsym(m_handle, name));
        return fn ? fn() : E_FAIL;
    }
    void* m_handle = nullptr;
};

TEST_F(Module, RegisteredServerMakesImagesThroughTheRuntime) {
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
    IImage* image = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_OrvDib, nullptr, CLSCTX_INPROC_SERVER, IID_IImage,
                               reinterpret_cast<void**>(&image)),
              S_OK);
    ASSERT_EQ(image->Create(24, {5, 3}, 0, nullptr), S_OK);
    IImageDraw* draw = nullptr;
    ASSERT_EQ(image->QueryInterface(IID_IImageDraw, reinterpret_cast<void**>(&draw)), S_OK);
    // Both interfaces share one count, so the image's own reference is left; its release further
    // down returns 0 and ends the object.
    EXPECT_EQ(draw->Release(), 1u);
    SIZE size{};
    EXPECT_EQ(image->GetSize(&size), S_OK);
    EXPECT_EQ(size, (SIZE{5, 3}));
    EXPECT_EQ(image->Release(), 0u);

    ASSERT_EQ(Call("DllUnregisterServer"), S_OK);
    void* out = nullptr;
    // Unregistering must take effect in the running process: the same request that worked above no
    // longer finds the class.
    EXPECT_EQ(CoCreateInstance(CLSID_OrvDib, nullptr, CLSCTX_INPROC_SERVER, IID_IImage, &out),
              REGDB_E_CLASSNOTREG);
}

TEST_F(Module, FactoryFromTheExportAndUnloading) {
    using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
    // This export takes arguments, so it is looked up here with its own type instead of through
    // Call.
    auto get = reinterpret_cast<GetClassObjectFn>(dlsym(m_handle, "DllGetClassObject"));
    ASSERT_NE(get, nullptr);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(get(CLSID_OrvDib, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IImage* image = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IImage, reinterpret_cast<void**>(&image)), S_OK);
    EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE);
    image->Release();
    // The factory is still held at this point; only the image kept the module busy.
    EXPECT_EQ(Call("DllCanUnloadNow"), S_OK);
    factory->Release();
}

}  // namespace
