/*
 * Keeps the creatable classes in one constant array, searched in order by class identifier.
 */
#include "imageserver/server/class_table.h"

#include "imageserver/ids/orv_ids.h"
#include "imageserver/server/orv_dib.h"

namespace {

const COrvClassEntry kClassTable[] = {
    {&CLSID_OrvDib, nullptr, &OrvDib::CreateObject, "Image processor", "OrvDib.1", "OrvDib", 0, nullptr, 0,
     nullptr},
};

}  // namespace

const COrvClassEntry* OrvClassTable() {
    return kClassTable;
}

int OrvClassCount() {
    return static_cast<int>(sizeof(kClassTable) / sizeof(kClassTable[0]));
}

const COrvClassEntry* FindOrvClass(REFCLSID clsid) {
    // Iterating by reference matters: the returned address must point into the static table,
    // because a factory keeps a reference to its entry.
    for (const COrvClassEntry& entry : kClassTable)
        if (IsEqualCLSID(*entry.clsid, clsid))
            return &entry;
    return nullptr;
}
