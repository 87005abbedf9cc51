// The program's start, shared by the ballwise executable and the start-up benchmark.
#include "Startup.h"

#include "Unit_set.h"
#include "platform/Application.h"
#include "platform/TxpWindow.h"

namespace ballwise {

int RunBallwise(int& argc, char** argv, const std::function<void(QWidget& frame)>& prepare) {
    Application app(argc, argv);
    SetUpLook();
    // The frame takes the form's caption and icon, and owns the form from here on.
    auto* form = new TForm_Set;
    TxpWindow frame(form);
    frame.setObjectName(QStringLiteral("xpWindow1"));
    form->xpWindow1 = &frame;
    if (prepare) prepare(frame);
    frame.show();
    // A desktop gives a new window the focus by itself; a bare X server does not, and the
    // window would then start with the inactive look and deaf to Escape.
    frame.activateWindow();
    return Application::exec();
}

}  // namespace ballwise
