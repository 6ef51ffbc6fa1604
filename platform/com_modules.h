// The in-process server libraries this process has loaded, each path once.
#pragma once

#include <string>

// The library's handle, loading it the first time; null when it does not load.
void* LoadServerModule(const std::string& path);
