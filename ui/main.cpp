// Ballwise 2: the application object makes the main window and runs until it closes.
#include "Unit_set.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    ballwise::Application app(argc, argv);
    ballwise::SetUpLook();
    TForm_Set form;
    form.show();
    return ballwise::Application::exec();
}
