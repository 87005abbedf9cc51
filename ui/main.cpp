// Ballwise 2: the application object makes the main window, in its own frame, and runs until
// it closes.
#include "Startup.h"

int main(int argc, char** argv) {
    return ballwise::RunBallwise(argc, argv);
}
