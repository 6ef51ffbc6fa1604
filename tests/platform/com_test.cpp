/*
 * Tests COM initialisation and object creation against a component library loaded from disk. The
 * ComRuntime fixture gives a test a private registry store and an initialised thread;
 * RegisterInprocServer then records a library path for a class, and CoCreateInstance has to find,
 * load and ask that library. The initialisation count is tested outside the fixture, because it
 * must start on a thread with no initialisation open.
 */
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/registry.h"
#include "tests/common/test_env.h"
#include "tests/platform/private_store.h"
#include "tests/platform/server_registration.h"
#include "tests/platform/test_component.h"

namespace {

class ComRuntime : public PrivateStoreTest {
  protected:
    // The store comes first and COM second; TearDown undoes them in reverse order.
    void SetUp() override {
        PrivateStoreTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override {
        CoUninitialize();
        PrivateStoreTest::TearDown();
    }

    // RTLD_NOLOAD finds the library only if it is already in the process, so asking for the count
    // never loads it. The result -1 means not loaded or no such function, while 0 means loaded
    // with nothing alive. The dlclose gives back the reference that dlopen took.
    static LONG LiveCounters() {
        void* module = dlopen(TEST_COMPONENT_PATH, RTLD_NOW | RTLD_NOLOAD);
        if (!module)
            return -1;
        const auto live = reinterpret_cast<LiveCountersFn>(dlsym(module, "TestComponentLiveCounters"));
        const LONG count = live ? live() : -1;
        dlclose(module);
        return count;
    }
};

TEST(ComInitialize, CountsPerThread) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    HRESULT other = E_FAIL;
    // The new thread gets S_OK although this one has two initialisations open, and its
    // CoUninitialize closes its own.
    std::thread([&] {
        other = CoInitialize(nullptr);
        CoUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "one of two initialisations is still open";
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();  // one too many does nothing
    // S_OK shows that the surplus call did not push the count below zero.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    int reserved = 0;
    EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
}

TEST_F(ComRuntime, CreatesCallsAndReleasesAnObject) {
    RegisterInprocServer(CLSID_TestCounter, TEST_COMPONENT_PATH);
    ICounter* first = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter,
                               reinterpret_cast<void**>(&first)),
              S_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Add(2), S_OK);
    EXPECT_EQ(first->Add(3), S_OK);
    EXPECT_EQ(first->Total(), 5);

    // The in-process bit is enough when others are set too; CLSCTX_LOCAL_SERVER alone is refused
    // in the failure cases below.
    const DWORD everyContext =
        CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
    IUnknown* second = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, everyContext, IID_IUnknown,
                               reinterpret_cast<void**>(&second)),
              S_OK);
    EXPECT_EQ(LiveCounters(), 2) << "both objects come from the one loaded copy of the library";
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->Release(), 0u);
    // 0 rather than -1: the library is still loaded after its last object has gone.
    EXPECT_EQ(LiveCounters(), 0);

    // Starts as a non-null pointer to itself, so the check below proves that the failed call
    // cleared it.
    void* wrong = &wrong;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &wrong),
              E_NOINTERFACE)
        << "the server's own result comes back";
    EXPECT_EQ(wrong, nullptr);
    EXPECT_EQ(LiveCounters(), 0);
}

TEST_F(ComRuntime, EachFailureHasItsOwnCode) {
    const std::string folder = testenv::MakeTempDir("com");
    const std::string notALibrary = folder + "/not-a-library.so";
    ASSERT_TRUE(testenv::WriteFile(notALibrary, "this is text, not a shared object\n"));
    // Differs from the class the component serves, so the last case gets as far as the library and
    // is refused there.
    const CLSID other = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

    struct Case {
        const char* name;
        const char* registeredPath;  // null: the class is not registered
        DWORD context;
        HRESULT expected;
    } const cases[] = {
        {"unregistered class", nullptr, CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
        {"no in-process context", TEST_COMPONENT_PATH, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},
        {"missing library", "/nonexistent/libnothing.so", CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {"file that is no library", notALibrary.c_str(), CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {"relative path", "libtendril_test_component.so", CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {"empty path", "", CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {"library without entry point", TEST_NO_ENTRY_PATH, CLSCTX_INPROC_SERVER, CO_E_ERRORINDLL},
        {"server without that class", TEST_COMPONENT_PATH, CLSCTX_INPROC_SERVER, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the registration of the case before, so each case sees its own path or none.
        std::filesystem::remove(StorePath());
        if (c.registeredPath)
            RegisterInprocServer(other, c.registeredPath);
        void* out = &out;
        EXPECT_EQ(CoCreateInstance(other, nullptr, c.context, IID_IUnknown, &out), c.expected);
        EXPECT_EQ(out, nullptr);
    }

    // A store that cannot be read has its own code, distinct from a class that is not registered.
    ASSERT_TRUE(testenv::WriteFile(StorePath(), "unparsable\n"));
    void* out = &out;
    EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), REGDB_E_READREGDB);
    EXPECT_EQ(out, nullptr);

    // The store is still unparsable here, so E_POINTER shows that the null result pointer is
    // reported ahead of the registry error.
    EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComRuntime, RefusesAThreadThatDidNotInitialise) {
    // The class is registered properly, which leaves the missing initialisation as the reason for
    // the failure.
    RegisterInprocServer(CLSID_TestCounter, TEST_COMPONENT_PATH);
    HRESULT result = S_OK;
    void* out = &out;
    // The fixture initialised the main thread, and that does not carry over to this one. The join
    // comes before result and out are read.
    std::thread([&] {
        result = CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, &out);
    }).join();
    EXPECT_EQ(result, CO_E_NOTINITIALIZED);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
