// The class table: the classes this server makes, with what registration writes for each.
#pragma once

#include "platform/guid.h"
#include "platform/unknown.h"

// A component category record: identifier, locale and a description of 128 wide characters.
struct CATEGORYINFO {
    GUID catid;
    DWORD lcid;
    char16_t szDescription[128];
};
static_assert(sizeof(CATEGORYINFO) == 276);

using OrvCreator = HRESULT (*)(IUnknown* outer, IUnknown** object);

struct COrvClassEntry {
    const CLSID* clsid;
    const GUID* libid;  // type library, or null when none is shipped
    OrvCreator creator;
    const char* friendlyName;
    const char* progId;
    const char* versionIndependentProgId;
    UINT countCategoryImpl;
    const CATEGORYINFO* arrCatInfoImpl;
    UINT countCategoryReq;
    const CATEGORYINFO* arrCatInfoReq;
};

// The table and its length (one entry, OrvDib).
const COrvClassEntry* OrvClassTable();
int OrvClassCount();
// The entry for clsid, or null.
const COrvClassEntry* FindOrvClass(REFCLSID clsid);
