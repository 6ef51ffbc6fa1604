// The object's identity, aggregation, the class factory, DllGetClassObject and DllCanUnloadNow.
#include <gtest/gtest.h>

#include <thread>

#include "imageserver/server/exports.h"
#include "imageserver/server/module_counts.h"
#include "imageserver/server/orv_image_app.h"
#include "platform/com_init.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::Ref;

namespace {

// Returns a factory whose single reference the Ref releases. It uses EXPECT because the ASSERT
// macros return without a value and cannot stand in a function that returns one.
Ref<IClassFactory> Factory() {
    Ref<IClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(CLSID_OrvDib, IID_IClassFactory, factory.outVoid()), S_OK);
    return factory;
}

// Pointers to the ids of the image object's interfaces, so that one loop can ask for each in turn.
const IID* const kInterfaces[] = {&IID_IImage,       &IID_IImageDraw,  &IID_IImageConvert, &IID_IImageValues,
                                  &IID_IImageColors, &IID_IImageScale, &IID_IImageFilter,  &IID_IImageMask};

// The server's objects are loaded with this program, on its main thread, which runs every test.
TEST(ServerStartup, InitialisesTheRuntimeForTheLoadingThreadOnly) {
    EXPECT_EQ(OrvImageApp().StartupResult(), S_OK);
    EXPECT_TRUE(IsComInitializedOnThisThread());
    // Starts as true, so the false checked below must have been written by the thread; join makes
    // sure it has finished before the value is read.
    bool otherThread = true;
    std::thread([&otherThread] { otherThread = IsComInitializedOnThisThread(); }).join();
    EXPECT_FALSE(otherThread);
}

TEST(Identity, EveryInterfaceReachesTheSameObject) {
    Ref<IUnknown> object;
    ASSERT_EQ(Factory()->CreateInstance(nullptr, IID_IUnknown, object.outVoid()), S_OK);
    void* values = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IImageValues, &values), S_OK);
    // Only the address is kept for comparison. The reference can go at once because object holds
    // the image alive until the end of the test.
    static_cast<IUnknown*>(values)->Release();
    for (const IID* iid : kInterfaces) {
        IUnknown* itf = nullptr;
        ASSERT_EQ(object->QueryInterface(*iid, reinterpret_cast<void**>(&itf)), S_OK);
        void* again = nullptr;
        EXPECT_EQ(itf->QueryInterface(IID_IImageValues, &again), S_OK);
        // Asking for the same interface by way of any other must lead to the same pointer.
        EXPECT_EQ(again, values);
        static_cast<IUnknown*>(again)->Release();
        IUnknown* unknown = nullptr;
        EXPECT_EQ(itf->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        // COM's identity rule: IUnknown asked through whichever interface gives one and the same
        // pointer, which is how clients tell whether two interfaces belong to one object.
        EXPECT_EQ(unknown, object.get());
        unknown->Release();
        itf->Release();
    }
    for (const GUID* other : {&LIBID_OrvImage, &CLSID_OrvDib, &IID_IClassFactory}) {
        // A non-null start shows that a refused query clears the output instead of leaving it
        // alone.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(object->QueryInterface(*other, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
}

TEST(Identity, CountsGoUpAndDown) {
    Ref<IImage> image;
    ASSERT_EQ(Factory()->CreateInstance(nullptr, IID_IImage, image.outVoid()), S_OK);
    EXPECT_EQ(image->AddRef(), 2u);
    EXPECT_EQ(image->Release(), 1u);
}

// An outer object that counts its references and hands out the inner object's interfaces.
class Outer final : public IUnknown {
  public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        // IUnknown must be answered by the outer object itself; passing it on would expose the
        // inner object's separate identity.
        if (IsEqualIID(riid, IID_IUnknown)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return ++count; }
    // Counts without deleting, since the test keeps this object on the stack.
    ULONG Release() override { return --count; }
    ULONG count = 1;
    // Holds the reference from CreateInstance; the test releases it by hand.
    IUnknown* inner = nullptr;
};

TEST(Aggregation, InterfacesSpeakForTheOuterObject) {
    Outer outer;
    auto factory = Factory();
    void* out = reinterpret_cast<void*>(1);
    // Under aggregation only IUnknown may be asked for at creation, because the outer object needs
    // the inner identity that does not delegate to it.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IImage, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);

    IImage* image = nullptr;
    ASSERT_EQ(outer.inner->QueryInterface(IID_IImage, reinterpret_cast<void**>(&image)), S_OK);
    EXPECT_EQ(outer.count, 2u);  // the reference went to the outer object
    image->AddRef();
    EXPECT_EQ(outer.count, 3u);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(image->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // A query through an inner interface is forwarded to the outer object, which answers with
    // itself and raises its count to 4.
    EXPECT_EQ(unknown, &outer);
    // Three releases undo the query for unknown, the AddRef and the query for image, taking the
    // count from 4 back to 1.
    unknown->Release();
    image->Release();
    image->Release();
    EXPECT_EQ(outer.count, 1u);
    EXPECT_EQ(outer.inner->Release(), 0u);  // the inner identity's own count
}

TEST(Exports, DllGetClassObjectChecksInterfaceThenClass) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(CLSID_OrvDib, IID_IImage, &out), E_NOINTERFACE);
    // With class and interface both wrong the interface error wins; the class error appears only
    // once the interface is acceptable.
    EXPECT_EQ(DllGetClassObject(IID_IImage, IID_IImage, &out), E_NOINTERFACE);
    EXPECT_EQ(DllGetClassObject(IID_IImage, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DllGetClassObject(CLSID_OrvDib, IID_IUnknown, &out), S_OK);
    IClassFactory* factory = static_cast<IClassFactory*>(out);
    void* again = nullptr;
    EXPECT_EQ(factory->QueryInterface(IID_IClassFactory, &again), S_OK);
    EXPECT_EQ(again, out);
    EXPECT_EQ(factory->QueryInterface(IID_IImage, &again), E_NOINTERFACE);
    EXPECT_EQ(again, nullptr);
    // Two references are out, one from DllGetClassObject and one from the successful query; the
    // failed query added none.
    EXPECT_EQ(factory->Release(), 1u);
    EXPECT_EQ(factory->Release(), 0u);
}

TEST(Exports, DllCanUnloadNowFollowsObjectsAndLocks) {
    // The counts belong to the whole module, so an image or lock left over from an earlier test in
    // this program would make this fail.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    auto factory = Factory();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);  // a factory alone does not block unloading
    {
        // The inner scope releases the image before the next check.
        Ref<IImage> image;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IImage, image.outVoid()), S_OK);
        EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    factory->LockServer(TRUE);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    // A failed QueryInterface at creation destroys the object again.
    void* out = nullptr;
    // The factory does not know in advance that the object lacks this interface: it makes one,
    // asks it and must drop it on failure, or the count below would stay at 1.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(ModuleObjectCount(), 0);
}

}  // namespace
