// Ballwise 2: the application object makes the main window, in its own frame, and runs until
// it closes.
#include "Unit_set.h"
#include "platform/Application.h"
#include "platform/TxpWindow.h"

int main(int argc, char** argv) {
    ballwise::Application app(argc, argv);
    ballwise::SetUpLook();
    // The frame takes the form's caption and icon, and owns the form from here on.
    ballwise::TxpWindow frame(new TForm_Set);
    frame.show();
    // A desktop gives a new window the focus by itself; a bare X server does not, and the
    // window would then start with the inactive look and deaf to Escape.
    frame.activateWindow();
    return ballwise::Application::exec();
}
