// The four entry points of the image server, the only symbols the library exports.
#pragma once

#include "platform/guid.h"

#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

ORV_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
ORV_EXPORT HRESULT DllCanUnloadNow();
ORV_EXPORT HRESULT DllRegisterServer();
ORV_EXPORT HRESULT DllUnregisterServer();
