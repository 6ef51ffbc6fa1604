// A component library for the runtime's tests: one class, a counter, behind a class factory.
#include <atomic>
#include <new>

#include "tests/platform/test_component.h"

namespace {

// Raised by the Counter constructor and lowered by its last Release, so a test can see through
// TestComponentLiveCounters whether an object has leaked. Factories are not counted.
std::atomic<LONG> g_liveCounters{0};

// QueryInterface of an object with one interface besides IUnknown.
template <class Interface>
HRESULT QueryOnly(Interface* self, REFIID own, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    // The same pointer answers for IUnknown and for the object's own interface, so repeated
    // queries for IUnknown give one identity, as COM requires.
    if (iid == IID_IUnknown || iid == own) {
        *out = self;
        // The pointer handed out carries a reference of its own, which the caller must release.
        self->AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// Hands out iid of a new object (created with one reference) and drops that first reference.
template <class Object>
HRESULT HandOut(Object* object, REFIID iid, void** out) {
    if (!object)
        return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(iid, out);
    // On success the count goes 1, 2, 1 and the caller holds the only reference. If iid is refused
    // it goes from 1 to 0 and the object deletes itself, so nothing leaks.
    object->Release();
    return hr;
}

class Counter final : public ICounter {
  public:
    Counter() { ++g_liveCounters; }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryOnly<ICounter>(this, IID_ICounter, iid, out);
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        // The decrement's own result is kept, because m_references may not be read once the object
        // is deleted.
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
    // Starts at 1, the creator's reference, which HandOut relies on and drops.
    std::atomic<ULONG> m_references{1};
    LONG m_total = 0;
};

class CounterFactory final : public IClassFactory {
  public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryOnly<IClassFactory>(this, IID_IClassFactory, iid, out);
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
        // The output is already null here, so a refused aggregation leaves no stale pointer with
        // the caller.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return HandOut(new (std::nothrow) Counter, iid, out);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

  private:
    std::atomic<ULONG> m_references{1};
};

}  // namespace

// C linkage keeps the name unmangled so that it can be looked up by name, and default visibility
// exports it even from a build that hides symbols. The output is null after each failure past the
// first check.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                            void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_TestCounter)
        return CLASS_E_CLASSNOTAVAILABLE;
    return HandOut(new (std::nothrow) CounterFactory, iid, out);
}

extern "C" __attribute__((visibility("default"))) LONG TestComponentLiveCounters() {
    return g_liveCounters;
}
