// A component library for the runtime's tests: one class, a counter, behind a class factory.
#include <atomic>
#include <new>

#include "tests/platform/test_component.h"

namespace {

std::atomic<LONG> g_liveCounters{0};

class Counter final : public ICounter {
  public:
    Counter() { ++g_liveCounters; }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ICounter) {
            *out = static_cast<ICounter*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            --g_liveCounters;
            delete this;
        }
        return left;
    }
    HRESULT Add(LONG amount) override {
        m_total += amount;
        return S_OK;
    }
    LONG Total() override { return m_total; }

  private:
    std::atomic<ULONG> m_references{1};
    LONG m_total = 0;
};

class CounterFactory final : public IClassFactory {
  public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* counter = new (std::nothrow) Counter;
        if (!counter)
            return E_OUTOFMEMORY;
        const HRESULT hr = counter->QueryInterface(iid, out);
        counter->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

  private:
    std::atomic<ULONG> m_references{1};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                            void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_TestCounter)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CounterFactory;
    if (!factory)
        return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

extern "C" __attribute__((visibility("default"))) LONG TestComponentLiveCounters() {
    return g_liveCounters;
}
