/*
 * Checks a list of pointers that grows in fixed steps and may own its elements, and a helper that
 * replaces a heap string.
 */
#include <gtest/gtest.h>

#include "base/DynArray.h"

namespace {

// The counter lives outside the object, so it can be read after the object is gone.
struct Counted {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() { ++*deaths; }
    int* deaths;
};

}  // namespace

TEST(DynArray, GrowsByWholeStepsAndRemovesInOrder)
{
    DynArray<int> list(8);
    int values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    list.Add(&values[0]);
    EXPECT_EQ(list.capacity, 8);
    // The ninth element exceeds the first step of 8 and brings the capacity to 16, which later
    // removals do not reduce.
    for (int i = 1; i < 9; ++i)
        list.Add(&values[i]);
    EXPECT_EQ(list.capacity, 16);
    list.RemoveAt(8);
    EXPECT_EQ(list.count, 8);
    list.RemoveAt(0);
    EXPECT_EQ(*list[0], 1);
    EXPECT_EQ(*list[6], 7);
    EXPECT_EQ(list.capacity, 16);
}

TEST(DynArray, OwningArrayDeletesItsElementsSkippingNulls)
{
    int deaths = 0;
    {
        DynArray<Counted> owning(2, true);
        owning.Add(new Counted(&deaths));
        owning.Add(nullptr);
        owning.Add(new Counted(&deaths));
        owning.Clear();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(owning.data, nullptr);
        // A cleared array can be filled again, and its destructor deletes this third element.
        owning.Add(new Counted(&deaths));
    }
    EXPECT_EQ(deaths, 3);

    Counted kept(&deaths);
    {
        DynArray<Counted> borrowing;
        borrowing.Add(&kept);
    }
    EXPECT_EQ(deaths, 3);
}

TEST(AssignString, CopiesReplacesAndAcceptsItsOwnText)
{
    char* field = nullptr;
    AssignString(&field, "wolf");
    EXPECT_STREQ(field, "wolf");
    // The old text is also the source here, so it must be copied before it is freed.
    AssignString(&field, field);
    EXPECT_STREQ(field, "wolf");
    AssignString(&field, nullptr);
    EXPECT_EQ(field, nullptr);
}
