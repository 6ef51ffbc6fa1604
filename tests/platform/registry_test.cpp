/*
 * Drives the registry calls against a store file in a private folder, and checks both what the
 * calls return and what the file then holds. Create, SetString and QueryString are the short way
 * to write and read; tests that are about error codes call the registry functions directly.
 * PrivateStoreTest moves the store before each test, so the tests share no keys with each other or
 * with the user's own store. Some tests write the file themselves or change the permissions around
 * it, to see how the calls treat a store they cannot read or replace.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/registry_store.h"
#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"
#include "tests/platform/private_store.h"

namespace {

using namespace std::string_view_literals;
using testenv::ReadFile;
using testenv::WriteFile;

class Registry : public PrivateStoreTest {
  protected:
    // Returns an open handle that the caller must close. EXPECT is used because ASSERT works only
    // in functions that return void.
    static HKEY Create(HKEY parent, const char* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, disposition),
                  ERROR_SUCCESS)
            << path;
        return key;
    }

    // The size includes the terminating null, as REG_SZ data does: "Both" is stored as 5 bytes.
    static void SetString(HKEY key, const char* name, const std::string& text) {
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }

    // Opens, reads and closes in one call. A failure comes back as text in angle brackets, so one
    // EXPECT_EQ can check a value or an error, and a missing key can be told from a missing value.
    static std::string QueryString(HKEY root, const char* path, const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        const LONG status =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return "<error " + std::to_string(status) + ">";
        // The text counts only if its last byte is the terminating null, which is then dropped.
        // Another type, no data or a missing null gives <bad>.
        return type == REG_SZ && size > 0 && buffer[size - 1] == '\0' ? std::string(buffer, size - 1)
                                                                      : "<bad>";
    }
};

constexpr const char* kServerKey = "CLSID\\{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}\\InprocServer32";

TEST_F(Registry, WritesTheRegFormatAndReadsItBack) {
    EXPECT_EQ(RegistryFilePath(), StorePath());
    DWORD disposition = 0;
    // Creating the deepest key also creates the keys above it, which is why the file below lists
    // CLSID and the GUID key without values.
    HKEY key = Create(HKEY_CLASSES_ROOT, kServerKey, &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // A null name stands for the key's default value. The file writes it as @, and the query below
    // reads it with an empty name.
    SetString(key, nullptr, "/opt/lib/a \"quoted\" \\ path.so");
    SetString(key, "ThreadingModel", "Apartment");
    SetString(key, "Two Lines", "one\ntwo");
    const DWORD number = 0x1234abcd;
    ASSERT_EQ(RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    SetString(key, "threadingmodel", "Both");  // replaces, without regard to case
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    RegCloseKey(Create(HKEY_CLASSES_ROOT, kServerKey, &disposition));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    // ThreadingModel keeps its first spelling and its place, though the later call wrote
    // threadingmodel. Text with a line break is not written in quotes but as hex(1), its bytes
    // with the terminating null: 6f,6e,65 is "one", 0a the break and 74,77,6f "two".
    EXPECT_EQ(ReadFile(StorePath()),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID]\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}]\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}\\InprocServer32]\n"
              "@=\"/opt/lib/a \\\"quoted\\\" \\\\ path.so\"\n"
              "\"ThreadingModel\"=\"Both\"\n"
              "\"Two Lines\"=hex(1):6f,6e,65,0a,74,77,6f,00\n"
              "\"Number\"=dword:1234abcd\n\n");

    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, kServerKey, ""), "/opt/lib/a \"quoted\" \\ path.so");
    // Key paths match without regard to case, as value names do.
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "clsid\\{6d2f4b80-5e21-4b7a-8c3d-2f9a61e04d7b}\\INPROCSERVER32",
                          "ThreadingModel"),
              "Both");
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, kServerKey, "Two Lines"), "one\ntwo");
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, kServerKey, "Missing"),
              "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">");
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "CLSID\\Missing", ""), "<no key>");
    // The same path under another root is another key, and that one was never created.
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, kServerKey, ""), "<no key>");
}

TEST_F(Registry, ReadsAFileWrittenByHand) {
    ASSERT_TRUE(std::filesystem::create_directories(m_dataHome + "/tendril"));
    // A byte order mark, CRLF line ends, a comment and a value continued after a backslash are all
    // accepted, though the file in the writing test contains none of them.
    ASSERT_TRUE(WriteFile(StorePath(),
                          "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
                          "; a comment\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Vantor]\r\n"
                          "@=\"root\"\r\n"
                          "\"Bytes\"=hex:01,02,\\\r\n  03\r\n"));
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Vantor", nullptr), "root");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Vantor", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The value has three bytes and the buffer two. The call fails but still sets size to the 3
    // bytes needed; with a null buffer it only asks for the size, and succeeds.
    BYTE bytes[2];
    DWORD size = sizeof bytes;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Bytes", nullptr, &type, bytes, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Bytes", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);
    // The handle was opened with KEY_READ, so it cannot be used to write.
    EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(Registry, EnumeratesAndDeletesKeys) {
    HKEY parent = Create(HKEY_CLASSES_ROOT, "OrvDib");
    RegCloseKey(Create(parent, "CurVer"));
    RegCloseKey(Create(parent, "clsid"));
    // One call makes both Beta and Deep, and only Beta is a direct child of parent.
    RegCloseKey(Create(parent, "Beta\\Deep"));

    std::vector<std::string> names;
    char name[8];
    DWORD length = sizeof name;
    // The length goes in as the size of the buffer and comes back as the length of the name
    // without its null, so it is set again before each call.
    for (DWORD i = 0;
         RegEnumKeyExA(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name) {
        EXPECT_EQ(length, std::strlen(name));
        names.push_back(name);
    }
    // Names are sorted without regard to case, not kept in order of creation: clsid comes before
    // CurVer because l comes before u. Sorted by bytes, the capital C would put CurVer first.
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "clsid", "CurVer"}));
    EXPECT_EQ(RegEnumKeyExA(parent, 3, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    // The name at index 1, clsid, needs five characters and a null, so a length of 4 is too small.
    length = 4;
    EXPECT_EQ(RegEnumKeyExA(parent, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    EXPECT_EQ(RegDeleteKeyA(parent, "Beta"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
    EXPECT_EQ(RegDeleteKeyA(parent, "Beta\\Deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(parent, "BETA"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(parent, "Beta"), ERROR_FILE_NOT_FOUND);
    // An empty path names the root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
    // The children go first, because OrvDib cannot be deleted while it has subkeys.
    for (const char* child : {"CurVer", "clsid"}) EXPECT_EQ(RegDeleteKeyA(parent, child), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "OrvDib"), ERROR_SUCCESS);

    // The handle outlives its key.
    EXPECT_EQ(RegSetValueExA(parent, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1),
              ERROR_KEY_DELETED);
    // The handle can still be closed after its key is deleted. The second close fails because the
    // handle is no longer open.
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadFile(StorePath()), "Windows Registry Editor Version 5.00\n\n");
}

// Every call on an open key checks the handle first, then the rights it was opened with, then its own
// arguments; the calls below all pass bad arguments.
TEST_F(Registry, KeyCallsCheckTheHandleThenItsRightsThenTheArguments) {
    HKEY open = Create(HKEY_CURRENT_USER, "Software\\Checks");
    SetString(open, "v", "x");
    // Opened with no rights at all: the handle is valid, but reading and writing through it are
    // refused.
    HKEY noRights = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Checks", 0, 0, &noRights), ERROR_SUCCESS);
    HKEY closed = Create(HKEY_CURRENT_USER, "Software\\Closed");
    RegCloseKey(closed);  // no handle is opened after this one, so its address is not taken again

    BYTE data[4];
    HKEY out = nullptr;
    const std::function<LSTATUS(HKEY)> calls[] = {
        [](HKEY key) { return RegSetValueExA(key, "v", 0, REG_SZ, nullptr, 4); },
        [&](HKEY key) { return RegQueryValueExA(key, "v", nullptr, nullptr, data, nullptr); },
        [](HKEY key) { return RegEnumKeyExA(key, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); },
    };
    // The bad arguments stay the same and only the handle changes, so the three different errors
    // show the order of the checks.
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i](closed), ERROR_INVALID_HANDLE);
        EXPECT_EQ(calls[i](noRights), ERROR_ACCESS_DENIED);
        EXPECT_EQ(calls[i](open), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(RegOpenKeyExA(closed, "x", 0, KEY_READ, &out), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(open, "x", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExA(open, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    // Creating a subkey needs rights on the parent handle, whatever rights are asked for the new
    // key. The output handle stays null after the failure.
    EXPECT_EQ(RegCreateKeyExA(noRights, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(out, nullptr);

    EXPECT_EQ(RegDeleteValueA(closed, "v"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteValueA(noRights, "v"), ERROR_ACCESS_DENIED);
    // V deletes v, since case does not matter, and the next call finds nothing left to delete.
    EXPECT_EQ(RegDeleteValueA(open, "V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(open, "v"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Checks", "v"), "<error 2>");
    RegCloseKey(noRights);
    RegCloseKey(open);
}

TEST_F(Registry, NeverOverwritesAnUnparsableOrReadOnlyStore) {
    ASSERT_TRUE(std::filesystem::create_directories(m_dataHome + "/tendril"));
    std::string tooDeep = "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT";
    for (int i = 0; i < 100000; ++i) tooDeep += "\\a";
    tooDeep += "]\n";
    // In order: no header, a value before any key, a digit that is not hexadecimal, a key name of
    // 256 characters, a path 100000 levels deep, and a null followed by a byte past ASCII. The
    // last one needs the sv literal, because a plain C string would end at the null.
    const std::string garbageFiles[] = {
        "not a registry file\n",
        "Windows Registry Editor Version 5.00\n\"x\"=\"y\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\A]\n\"x\"=dword:1g\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\" + std::string(256, 'k') + "]\n",
        tooDeep,
        std::string("Windows Registry Editor Version 5.00\n\0\xff\n"sv),
    };
    for (const std::string& garbage : garbageFiles) {
        // The trace is cut because tooDeep is over 200000 characters long.
        SCOPED_TRACE(garbage.substr(0, 80));
        ASSERT_TRUE(WriteFile(StorePath(), garbage));
        HKEY key = nullptr;
        // Creating, opening and deleting all report the damaged store, and the file must stay the
        // same byte for byte.
        EXPECT_EQ(
            RegCreateKeyExA(HKEY_CLASSES_ROOT, "A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_BADDB);
        EXPECT_EQ(key, nullptr);
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "A", 0, KEY_READ, &key), ERROR_BADDB);
        EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "A"), ERROR_BADDB);
        EXPECT_EQ(ReadFile(StorePath()), garbage);
    }

    // The last damaged file has to go first, or creating Kept would fail like the calls above.
    ASSERT_EQ(std::remove(StorePath().c_str()), 0);
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "Kept"));
    const std::string before = ReadFile(StorePath());
    // Without write permission on the folder, no file can be created or renamed in it. The call
    // must fail and leave the old store whole.
    ASSERT_EQ(chmod((m_dataHome + "/tendril").c_str(), 0555), 0);
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CLASSES_ROOT, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_ACCESS_DENIED);
    ASSERT_EQ(chmod((m_dataHome + "/tendril").c_str(), 0755), 0);
    EXPECT_EQ(ReadFile(StorePath()), before);
}

// The problem of a store names its file and the first line that does not read, counted as an editor
// counts lines, continuation lines included.
TEST_F(Registry, AStoreProblemNamesTheFileAndTheLine) {
    ASSERT_TRUE(std::filesystem::create_directories(m_dataHome + "/tendril"));
    const struct {
        std::string text;
        std::string problem;  // after the file's name
    } cases[] = {
        {"", ""},
        {"Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\A]\n@=\"x\"\n", ""},
        {"not a registry file\n",
         " does not read: line 1 is not a key, a value or a comment: not a registry file"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\A]\n\"b\"=hex:01,\\\n  02,\\\n  03\n"
         "\"x\"=dword:1g\n",
         " does not read: line 6 is not a key, a value or a comment: \"x\"=dword:1g"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\A]\n" + std::string(100, 'z') + "\n",
         " does not read: line 3 is not a key, a value or a comment: " + std::string(80, 'z') + "..."},
        // Random bytes: past ASCII as \xNN, control characters as spaces, never raw in the message.
        {"\x89PNG\x1a\x7f\tok\xff",
         " does not read: line 1 is not a key, a value or a comment: \\x89PNG \\x7F ok\\xFF"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(StorePath(), c.text));
        EXPECT_EQ(RegistryStoreProblem(StorePath()),
                  c.problem.empty() ? "" : "the class registry " + StorePath() + c.problem);
    }
    std::remove(StorePath().c_str());
    EXPECT_EQ(RegistryStoreProblem(StorePath()), "");
}

// A pipe where the lock file goes: every call fails at once instead of waiting for a writer that never
// comes (in a child, so that a hang ends by its alarm), and the store's problem names the lock file.
TEST_F(Registry, ALockFileThatIsNoRegularFileFailsAtOnceAndIsNamed) {
    // Kept is stored before the pipe goes in, so the lock file is the only reason for the open to
    // fail.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "Kept"));
    const std::string lock = StorePath() + ".lock";
    // mkfifo fails on a path that exists, so a lock file left by the call above is removed first.
    std::remove(lock.c_str());
    ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
    const testenv::ChildEnd child = testenv::RunWithFileLimit(
        [] {
            // The alarm ends the child after 10 seconds, so a call that hangs becomes a failed
            // check and does not block the run.
            alarm(10);
            HKEY key = nullptr;
            // The result is true only if both calls fail; the create is tried only after the open
            // has failed.
            return RegOpenKeyExA(HKEY_CLASSES_ROOT, "Kept", 0, KEY_READ, &key) != ERROR_SUCCESS &&
                   RegCreateKeyExA(HKEY_CLASSES_ROOT, "New", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS;
        },
        RLIM_INFINITY, testenv::AtTheLimit::WriteFails);
    EXPECT_FALSE(child.killed);
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(RegistryStoreProblem(StorePath()),
              "the class registry's lock file " + lock + " is not a regular file");
    std::remove(lock.c_str());
    // With the pipe gone the store works again. Kept opens, or the answer would be <no key>, and
    // error 2 says only that it has no default value.
    EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "Kept", nullptr), "<error 2>");
}

// Four threads create 20 keys each, named by thread and index so that no two are the same. All of
// them go into one store file, so a writer that saved an outdated copy would drop keys of the
// others.
TEST_F(Registry, ConcurrentWritersLoseNoUpdate) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 20; ++i) {
                HKEY key = nullptr;
                const std::string path = "Many\\" + std::to_string(t) + "-" + std::to_string(i);
                // A failed create is not reported here; it shows below as a missing key.
                if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key, nullptr) == ERROR_SUCCESS) {
                    RegCloseKey(key);
                }
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    HKEY many = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Many", 0, KEY_READ, &many), ERROR_SUCCESS);
    char name[32];
    DWORD length = sizeof name;
    // The 80 keys have the indexes 0 to 79, so 79 must exist and 80 must not.
    EXPECT_EQ(RegEnumKeyExA(many, 79, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(many, 80, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(many);
}

}  // namespace
