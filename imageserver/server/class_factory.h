// COrvClassFactory: makes the objects of one class-table entry. A factory does not count as an
// object, so it does not keep the library loaded by itself.
#pragma once

#include <atomic>

#include "imageserver/server/class_table.h"

class COrvClassFactory final : public IClassFactory {
  public:
    // A new factory with count 1, or null when there is no memory.
    static COrvClassFactory* Make(const COrvClassEntry& entry);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT LockServer(BOOL lock) override;

  private:
    explicit COrvClassFactory(const COrvClassEntry& entry) : m_entry(entry) {}
    ~COrvClassFactory() = default;

    std::atomic<std::int32_t> m_cRef{1};
    const COrvClassEntry& m_entry;
};
