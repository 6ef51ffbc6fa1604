// The interface holder: every reference it takes is released exactly once, whichever way it goes.
#include <gtest/gtest.h>

#include <utility>

#include "platform/interface_ptr.h"
#include "tests/platform/test_component.h"

namespace {

// A counter that only counts its references; it is never destroyed through them.
class CountedObject final : public ICounter {
  public:
    // Either accepted id yields the same pointer with one reference added for the caller; a
    // refused id clears the out pointer and leaves the count alone.
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_ICounter) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<ICounter*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++references); }
    ULONG Release() override { return static_cast<ULONG>(--references); }
    HRESULT Add(LONG) override { return S_OK; }
    LONG Total() override { return 0; }

    // Starts at 0, not 1, so a count back at 0 means every holder has let go.
    int references = 0;
    // A new reference, as a creating call hands it out.
    ICounter* NewReference() {
        AddRef();
        return this;
    }
};

TEST(InterfacePtr, CopiesAddMovesHandOverEachHolderReleasesOnce) {
    CountedObject a, b;
    {
        CInterfacePtr<ICounter> first(a.NewReference());
        EXPECT_EQ(a.references, 1);
        CInterfacePtr<ICounter> copy = first;
        EXPECT_EQ(a.references, 2);
        // The move empties its source instead of adding, so the two references now belong to copy
        // and moved.
        CInterfacePtr<ICounter> moved = std::move(first);
        EXPECT_EQ(a.references, 2);
        // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
        EXPECT_EQ(first.get(), nullptr);
        EXPECT_EQ(moved.get(), &a);

        // The temporary brings b's only reference and must leave it with copy; a drops from 2 to
        // 1, the one that moved still holds.
        copy = CInterfacePtr<ICounter>(b.NewReference());  // lets go of a
        EXPECT_EQ(a.references, 1);
        EXPECT_EQ(b.references, 1);
        const CInterfacePtr<ICounter>& itself = copy;
        copy = itself;  // nothing changes
        EXPECT_EQ(b.references, 1);
    }
    EXPECT_EQ(a.references, 0);
    EXPECT_EQ(b.references, 0);
}

TEST(InterfacePtr, PutReleasesWhatIsHeldAndReleaseHandsItOut) {
    CountedObject a, b;
    CInterfacePtr<ICounter> holder(a.NewReference());
    // Releasing before the slot is handed out keeps a's reference from being lost when the slot is
    // overwritten.
    ICounter** slot = holder.put();
    EXPECT_EQ(a.references, 0);
    EXPECT_EQ(*slot, nullptr);
    *slot = b.NewReference();
    EXPECT_EQ(holder.get(), &b);

    // Gives up the pointer without calling Release on the object, so the reset below finds nothing
    // to let go.
    ICounter* const out = holder.release();
    EXPECT_EQ(out, &b);
    EXPECT_EQ(holder.get(), nullptr);
    holder.reset();
    EXPECT_EQ(b.references, 1);  // now the caller's
    out->Release();
}

TEST(InterfacePtr, QueryGivesAHeldInterfaceOrNothing) {
    CountedObject a;
    EXPECT_FALSE(QueryInterfacePtr<ICounter>(static_cast<ICounter*>(nullptr), IID_ICounter));
    EXPECT_FALSE(QueryInterfacePtr<ICounter>(&a, IID_IClassFactory));
    {
        // The holder adopts the reference that QueryInterface added; adding another would make the
        // count 2.
        const CInterfacePtr<ICounter> counter = QueryInterfacePtr<ICounter>(&a, IID_ICounter);
        EXPECT_EQ(counter.get(), &a);
        EXPECT_EQ(a.references, 1);
    }
    EXPECT_EQ(a.references, 0);
}

}  // namespace
