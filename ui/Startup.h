// The program's start: the application object, the shared look, and the main window shown in
// its frame, running until it closes.
#pragma once

#include <functional>

class QWidget;

namespace ballwise {

// Returns the event loop's exit code. prepare, when given, is handed the frame once it is built
// and before it is shown, so that a caller can watch it from its first event on.
int RunBallwise(int& argc, char** argv, const std::function<void(QWidget& frame)>& prepare = {});

}  // namespace ballwise
