// Writing and removing the registry entries of one class: CLSID\{C} with its server, threading model,
// type library, ProgID and version-independent ProgID keys, and the two ProgID keys.
#pragma once

#include <string>

#include "platform/guid.h"

// Writes the eleven entries in order; the first failed write ends it with E_FAIL (entries written
// stay). A type library, when named, is registered first.
HRESULT RegisterComponent(const char* szModule, const char* serverKind, REFCLSID clsid, const GUID* pLibid,
                          const std::string& strFriendlyName, const std::string& strVerIndProgID,
                          const std::string& strProgID);

// Deletes CLSID\{C}, the version-independent ProgID and the ProgID key trees, only when CLSID\{C}
// exists. Always S_OK.
HRESULT UnregisterComponent(REFCLSID clsid, const std::string& strVerIndProgID, const std::string& strProgID);
