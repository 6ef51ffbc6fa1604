// Class activation across stores: the user's first, then the machine-wide store of each data folder.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/class_lookup.h"
#include "platform/com.h"
#include "platform/debug_output.h"
#include "platform/module_path.h"
#include "platform/registry.h"
#include "platform/registry_store.h"
#include "tests/common/test_env.h"
#include "tests/platform/private_store.h"
#include "tests/platform/server_registration.h"
#include "tests/platform/test_component.h"

namespace {

// Sets an environment variable for the lifetime of the object, then puts the old value back.
class ScopedEnvironment {
  public:
    // The old value is copied into m_old before setenv, because the text getenv points to may not
    // survive the change. m_had tells a variable that was unset from one that was set to empty, so
    // that the destructor can unset it again.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = old ? old : "";
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would put the old value back a second time, when its own life ends.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

// Gives each test a private user store and two temporary data folders, listed as first, then
// second, so that the test decides which stores register the class.
class MachineRegistry : public PrivateStoreTest {
  protected:
    // The stores are redirected before CoInitialize, and TearDown undoes the steps in reverse
    // order.
    void SetUp() override {
        PrivateStoreTest::SetUp();
        first = testenv::MakeTempDir("machine-first");
        second = testenv::MakeTempDir("machine-second");
        dataDirs.emplace("XDG_DATA_DIRS", first + ":" + second);
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override {
        CoUninitialize();
        dataDirs.reset();
        PrivateStoreTest::TearDown();
    }

    // Registers the test class's server through the ordinary calls, into the machine-wide store of
    // folder (or the user's store when folder is empty).
    static void Register(const std::string& folder, const std::string& path) {
        // The variable is set only while the server is being registered. It is restored on return,
        // so a later Create() searches the folders of XDG_DATA_DIRS again.
        std::optional<ScopedEnvironment> machine;
        if (!folder.empty())
            machine.emplace(kRegistryDataDirVariable, folder);
        RegisterInprocServer(CLSID_TestCounter, path);
    }

    // Only the result of the activation matters, so an object that was created is released at
    // once.
    static HRESULT Create() {
        IUnknown* object = nullptr;
        const HRESULT hr = CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                            reinterpret_cast<void**>(&object));
        if (object)
            object->Release();
        return hr;
    }

    std::string first, second;
    std::optional<ScopedEnvironment> dataDirs;
};

// Registrations pile up during the test, and each one is put in a store searched before the last:
// second, then first, then the user's.
TEST_F(MachineRegistry, UserStoreFirstThenEachDataFolderInTurn) {
    EXPECT_EQ(Create(), REGDB_E_CLASSNOTREG);
    Register(second, TEST_COMPONENT_PATH);
    EXPECT_EQ(Create(), S_OK) << "found in the second data folder";
    EXPECT_FALSE(std::filesystem::exists(StorePath())) << "the user's store is not written";

    const std::string notALibrary = first + "/libnothing.so";
    ASSERT_TRUE(testenv::WriteFile(notALibrary, "not a library"));
    // The folder searched first now names a file that exists but is no library. The search stops
    // there, although second still names a working server.
    Register(first, notALibrary);
    EXPECT_EQ(Create(), CO_E_DLLNOTFOUND) << "the first folder that registers the class decides";

    Register("", TEST_COMPONENT_PATH);
    EXPECT_EQ(Create(), S_OK) << "the user's registration overrides the machine's";
}

// A registration whose library is gone (a removed build tree) is passed over for the next store, with
// a line naming it; one whose library exists but does not load still stops the search. Both are told
// with their store and library.
TEST_F(MachineRegistry, AGoneLibraryIsPassedOverAndALibraryThatDoesNotLoadStops) {
    std::string traced;
    const DebugOutputFunction previous = SetDebugOutputFunction([&](const char* text) { traced += text; });
    Register("", "/removed/clone/build/lib/libgone.so");
    Register(second, TEST_COMPONENT_PATH);
    EXPECT_EQ(Create(), S_OK);
    EXPECT_EQ(traced, "Passing over the registration in the user's class registry " + StorePath() +
                          ": /removed/clone/build/lib/libgone.so does not exist\n");
    EXPECT_EQ(UnusableClassRegistrations(CLSID_TestCounter).size(), 1u) << "the gone one; the server loads";

    // Both registrations now name missing files. With no store left to try, the error speaks of
    // the library and not of an unregistered class.
    Register(second, second + "/gone.so");
    EXPECT_EQ(Create(), CO_E_DLLNOTFOUND) << "every library named is gone";
    // The sentences come in search order, the user's store before the data folder.
    std::vector<std::string> said;
    for (const UnusableRegistration& unusable : UnusableClassRegistrations(CLSID_TestCounter))
        said.push_back(UnusableSentence(unusable));
    EXPECT_EQ(said, (std::vector<std::string>{
                        "the user's class registry " + StorePath() +
                            " names /removed/clone/build/lib/libgone.so, which does not exist",
                        "the machine-wide class registry " + RegistryFileIn(second) + " names " + second +
                            "/gone.so, which does not exist"}));

    // The search reaches first before second, so the file that does not load ends it and the gone
    // library of second is not listed. That leaves two entries: the user's at index 0 and this one
    // at index 1.
    const std::string notALibrary = first + "/libtext.so";
    ASSERT_TRUE(testenv::WriteFile(notALibrary, "not a library"));
    Register(first, notALibrary);
    EXPECT_EQ(Create(), CO_E_DLLNOTFOUND);
    const std::vector<UnusableRegistration> unusable = UnusableClassRegistrations(CLSID_TestCounter);
    ASSERT_EQ(unusable.size(), 2u);
    EXPECT_FALSE(unusable[1].gone);
    EXPECT_EQ(unusable[1].registration.library, notALibrary);
    EXPECT_NE(UnusableSentence(unusable[1]).find(", which does not load: " + notALibrary), std::string::npos)
        << UnusableSentence(unusable[1]);  // the loader's reason names the file
    SetDebugOutputFunction(previous);
}

// The relative path starts at the folder of the registry file, second/tendril, so
// ../lib/component.so means second/lib/component.so.
TEST_F(MachineRegistry, MachineStoreNamesServersRelativeToItsFolder) {
    std::filesystem::create_directories(second + "/lib");
    std::filesystem::copy_file(TEST_COMPONENT_PATH, second + "/lib/component.so");
    Register(second, "../lib/component.so");
    EXPECT_EQ(Create(), S_OK);

    // The user's store is searched first, and its relative path fails the activation even though
    // the machine store still names a working server.
    Register("", "lib/component.so");
    EXPECT_EQ(Create(), CO_E_DLLNOTFOUND) << "the user's store takes absolute paths only";
}

// An unreadable store changes the error only when no other store has the class. Once second
// registers a working server, the activation succeeds.
TEST_F(MachineRegistry, AnUnreadableMachineStoreIsPassedOver) {
    std::filesystem::create_directories(first + "/tendril");
    ASSERT_TRUE(testenv::WriteFile(RegistryFileIn(first), "unparsable\n"));
    EXPECT_EQ(Create(), REGDB_E_READREGDB) << "nothing found, and one store could not be read";
    Register(second, TEST_COMPONENT_PATH);
    EXPECT_EQ(Create(), S_OK);
}

TEST_F(MachineRegistry, AMachineStoreIsReadableByEveryone) {
    Register(first, TEST_COMPONENT_PATH);
    struct stat status {};
    ASSERT_EQ(stat(RegistryFileIn(first).c_str(), &status), 0);
    // The umask can be read only by setting it, so the lambda sets 0 and puts the old mask back at
    // once. A mask of 022, for example, takes the write bits of group and others out of the
    // expected mode.
    EXPECT_EQ(
        status.st_mode & 0777, kMachineRegistryFileMode & ~[] {
            const mode_t mask = umask(0);
            umask(mask);
            return mask;
        }());
}

TEST(MachineRegistryFolders, DataDirsThenTheProgramsShareFolder) {
    // The share folder lies beside the program's own folder: a program /x/bin/test gives /x/share.
    const std::string own =
        (std::filesystem::path(ModuleFileName(nullptr)).parent_path().parent_path() / "share").string();
    // An empty variable gives the two default folders. In the second case the relative and the
    // empty entries are dropped, /b/ loses its slash, and /a/ is left out because it repeats /a.
    const struct {
        const char* dataDirs;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"/usr/local/share", "/usr/share", own}},
        {"/a:relative:/b/::/a/", {"/a", "/b", own}},
    };
    for (const auto& c : cases) {
        ScopedEnvironment dirs("XDG_DATA_DIRS", c.dataDirs);
        EXPECT_EQ(MachineRegistryFolders(), c.expected) << c.dataDirs;
    }
}

}  // namespace
