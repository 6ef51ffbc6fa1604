// The image server registered into a private store of the benchmark's own, so a run never touches the
// user's store or profile: XDG_DATA_HOME and XDG_CONFIG_HOME point at a fresh temporary folder, which
// is removed with the object.
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/types.h"

class CPrivateServer {
  public:
    // `hint` names the folder; `modulePath` is the image server to register.
    CPrivateServer(const std::string& hint, const char* modulePath) {
        std::string pattern = (std::filesystem::temp_directory_path() / (hint + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_folder = pattern;
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
        const auto registerServer =
            module ? reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer")) : nullptr;
        m_registered = registerServer != nullptr && SUCCEEDED(registerServer());
    }
    ~CPrivateServer() {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    CPrivateServer(const CPrivateServer&) = delete;
    CPrivateServer& operator=(const CPrivateServer&) = delete;

    bool Registered() const { return m_registered; }
    // The private folder, for the files a benchmark writes; empty when it could not be made.
    const std::string& Folder() const { return m_folder; }

  private:
    std::string m_folder;
    bool m_registered = false;
};
