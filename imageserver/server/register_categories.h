// Component categories of a class, registered through the platform's category manager. The shipped
// class lists none, so these run only for a class table entry that names categories.
#pragma once

#include "imageserver/server/class_table.h"

HRESULT RegisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrcatidImpl,
                        UINT countCategoryReq, const CATEGORYINFO* arrcatidReq);
HRESULT UnregisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrCatInfoImpl,
                          UINT countCategoryReq, const CATEGORYINFO* arrCatInfoReq);
