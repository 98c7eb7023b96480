#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // No modal boxes in tests, in this process and in the programs it starts, however the
    // suite is run (CTest's per-test environment keeps only the first of its variables).
    setenv("HARVESTLINE_NO_DIALOGS", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
