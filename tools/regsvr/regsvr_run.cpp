/*
 * Reads the options, settles on a registry store, loads the library, calls one of its two entry
 * points and reports the outcome. The order matters: UseStore changes the environment before
 * dlopen, so the library's initialisers already run with the chosen store. After a successful
 * registration, RecordRelativeToStore gets the chance to rewrite the recorded path, and a failure
 * there makes the whole run fail.
 */
#include "tools/regsvr/regsvr_run.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "platform/registry_store.h"
#include "platform/system_message.h"
#include "platform/types.h"
#include "tools/regsvr/regsvr_store.h"

namespace {

constexpr const char* kUsage = "usage: regsvr [--user | --machine[=FOLDER]] [-u] LIBRARY";
constexpr std::string_view kMachineOption = "--machine=";

using EntryPoint = HRESULT (*)();

std::string Hex(HRESULT hr) {
    // The text takes 10 characters and a terminating null. The cast is needed because %X expects
    // an unsigned value, while failure codes are negative as HRESULT.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// The system's text for a result code.
std::string ResultText(HRESULT hr) {
    // No insert arguments are passed, so IGNORE_INSERTS is needed to leave placeholders in a
    // message as they are.
    char text[1024];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(hr), LANG_ENGLISH_US, text, sizeof(text), nullptr) == 0) {
        return "a code without a text";
    }
    return text;
}

}  // namespace

int RunRegsvr(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool unregister = false;
    bool user = false;
    bool machine = false;
    std::string machineFolder;
    std::string library;
    for (const std::string& arg : args) {
        if (arg == "-u") {
            unregister = true;
        } else if (arg == "--user") {
            user = true;
        } else if (arg == "--machine") {
            machine = true;
        } else if (arg.rfind(kMachineOption, 0) == 0 && arg.size() > kMachineOption.size()) {
            // `--machine=/opt/share` gives the folder /opt/share. A bare `--machine=` fails the
            // size test above and, as it starts with a dash, ends in the usage error.
            machine = true;
            machineFolder = arg.substr(kMachineOption.size());
        } else if (library.empty() && !arg.empty() && arg[0] != '-') {
            // Just one library is taken: a second name finds `library` filled and falls through to
            // the usage error.
            library = arg;
        } else {
            err << kUsage << "\n";
            return 2;
        }
    }
    if (library.empty()) {
        err << kUsage << "\n";
        return 2;
    }
    std::string why;
    // The effective user decides the default when neither option is given: root gets the
    // machine-wide store, others their own.
    const std::optional<RegsvrStore> store = ChooseStore(user, machine, machineFolder, geteuid() == 0, why);
    if (!store) {
        err << "regsvr: " << why << "\n" << kUsage << "\n";
        return 2;
    }
    // The server registers the path it was loaded from, so load it by its absolute path.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::canonical(library, ec);
    if (ec) {
        err << "regsvr: cannot find " << library << ": " << ec.message() << "\n";
        return 2;
    }
    UseStore(*store);
    // RTLD_NOW resolves the library's functions at load, so a missing one is reported here and
    // does not end the process in the middle of a registration.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        err << "regsvr: cannot load " << path.string() << ": " << dlerror() << "\n";
        return 2;
    }
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, entryName));
    if (entry == nullptr) {
        err << "regsvr: " << path.string() << " has no " << entryName << "\n";
        dlclose(handle);
        return 2;
    }
    const HRESULT hr = entry();
    // The entry point must not be called after this, as its code may be unmapped; from here on the
    // result code is enough.
    dlclose(handle);
    if (FAILED(hr)) {
        err << "regsvr: " << entryName << " in " << path.string() << " failed: " << Hex(hr) << " ("
            << ResultText(hr) << ")\n";
        // The result code does not name the store's file, so a problem found with that file is
        // reported as well.
        const std::string problem = RegistryStoreProblem(StoreFile(*store));
        if (!problem.empty())
            err << "regsvr: " << problem << "\n";
        return 1;
    }
    // Unregistering records no path, so there is nothing to rewrite.
    if (!unregister && !RecordRelativeToStore(*store, path.string())) {
        err << "regsvr: cannot rewrite " << StoreFile(*store) << "\n";
        return 1;
    }
    out << entryName << " in " << path.string() << " succeeded, in "
        << (store->machine ? "the machine-wide class registry " : "the user's class registry ")
        << StoreFile(*store) << ".\n";
    return 0;
}
