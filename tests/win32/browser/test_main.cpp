// The browser tests run on one thread, which OLE makes an apartment first.

#include <gtest/gtest.h>

#include "platform/win32/com.h"

int main(int argc, char** argv) {
    const win32::OleSession ole;
    if (!ole.initialized()) return 2;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
