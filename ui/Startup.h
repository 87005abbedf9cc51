// The program's start: the command line, the application object, the shared look, and the main
// window shown in its frame, running until it closes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ballwise {

// What the command line asks for, read before the toolkit starts, so that help, the version
// and a usage error need no display.
struct StartArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // The program name, then Qt's own options with their values, in the order given.
    std::vector<std::string> qtArguments;
    std::optional<std::string> file;
    // For a usage error: what was wrong, in one line.
    std::string error;
};

StartArguments ParseStartArguments(int argc, const char* const* argv);

// What --help prints.
std::string StartHelp();

// Returns the event loop's exit code, 0 after --help or --version, and 2 after a usage error,
// which is written to stderr. prepare, when given, is handed the frame once it is built and
// before it is shown, so that a caller can watch it from its first event on.
int RunBallwise(int& argc, char** argv, const std::function<void(QWidget& frame)>& prepare = {});

// The part of RunBallwise after the application object exists: builds and shows the window,
// loads the file of the arguments once the event loop runs, and runs the loop until the window
// closes.
int ShowMainWindow(const StartArguments& arguments,
                   const std::function<void(QWidget& frame)>& prepare = {});

}  // namespace ballwise
