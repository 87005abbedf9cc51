// GoogleTest's main for window tests: one application object for the whole executable, with
// the same look as the program, so that captions measure as they do for a user.
#include <gtest/gtest.h>

#include "platform/Application.h"

int main(int argc, char** argv) {
    ballwise::Application app(argc, argv);
    ballwise::SetUpLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
