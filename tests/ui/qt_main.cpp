// GoogleTest's main for window tests: one application object for the whole executable, with
// the same look as the program, so that captions measure as they do for a user.
#include <gtest/gtest.h>

#include "platform/Application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time needs no display, and has none.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    ballwise::Application app(argc, argv);
    ballwise::SetUpLook();
    return RUN_ALL_TESTS();
}
