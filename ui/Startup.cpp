// The program's start, shared by the ballwise executable and the start-up benchmark.
#include "Startup.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "Unit_set.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "platform/TxpWindow.h"

namespace ballwise {

namespace {

constexpr const char* kProgram = "ballwise";

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options that QApplication and its platform plugins read, as Qt 6 spells them with one
// dash; Qt takes each with two dashes as well.
constexpr std::array<QtOption, 21> kQtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-name", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-testability", false},
}};

// Options Qt also takes as "-name=value".
constexpr std::array<std::string_view, 3> kQtJoinedOptions{
    "-style=", "-stylesheet=", "-qmljsdebugger="};

const QtOption* FindQtOption(std::string_view arg) {
    if (arg.starts_with("--")) arg.remove_prefix(1);
    for (const QtOption& option : kQtOptions) {
        if (arg == option.name) return &option;
    }
    for (std::string_view joined : kQtJoinedOptions) {
        if (arg.starts_with(joined)) {
            static constexpr QtOption kJoined{"", false};
            return &kJoined;
        }
    }
    return nullptr;
}

StartArguments UsageError(std::string error) {
    StartArguments arguments;
    arguments.action = StartArguments::Action::UsageError;
    arguments.error = std::move(error);
    return arguments;
}

}  // namespace

StartArguments ParseStartArguments(int argc, const char* const* argv) {
    StartArguments arguments;
    arguments.qtArguments.emplace_back(argc > 0 ? argv[0] : kProgram);
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is a file name, as it is to most programs.
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            arguments.action = StartArguments::Action::Help;
            return arguments;
        } else if (arg == "--version") {
            arguments.action = StartArguments::Action::Version;
            return arguments;
        } else if (const QtOption* option = FindQtOption(arg)) {
            arguments.qtArguments.emplace_back(arg);
            if (option->takesValue) {
                if (i + 1 >= argc) {
                    return UsageError("option '" + std::string(arg) + "' needs a value");
                }
                arguments.qtArguments.emplace_back(argv[++i]);
            }
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (files.size() > 1) {
        std::string list;
        for (const std::string& file : files) list += (list.empty() ? "'" : ", '") + file + "'";
        return UsageError("only one FILE can be loaded, not " + std::to_string(files.size()) +
                          ": " + list);
    }
    if (!files.empty()) arguments.file = files.front();
    return arguments;
}

std::string StartHelp() {
    return "usage: ballwise [OPTION ...] [--] [FILE]\n"
           "\n"
           "Picks lottery numbers by weighted chance, in one window: shape the weights of the\n"
           "numbers 1..52, then draw them all in one weighted order (Start) or random\n"
           "combinations (Start 2). ballwise-cli runs the same draws without the window.\n"
           "\n"
           "  FILE                a weight file (.sa) to load once the window is open, as\n"
           "                      Load would; a weight file dropped on the window loads too\n"
           "  -h, --help          this text\n"
           "  --version           the program's name and version\n"
           "  --                  ends the options, for a FILE whose name starts with '-'\n"
           "\n"
           "Qt's own options are passed on to Qt, among them:\n"
           "  -platform NAME      the window system plugin, e.g. xcb, wayland or offscreen\n"
           "  -display DISPLAY    the X display to open the window on\n"
           "  -qwindowgeometry GEOMETRY\n"
           "                      where to place the window, e.g. +100+50\n"
           "\n"
           "Exit status: 0 when the window was closed, 2 on a usage error.\n";
}

int RunBallwise(int& argc, char** argv, const std::function<void(QWidget& frame)>& prepare) {
    const StartArguments arguments = ParseStartArguments(argc, argv);
    switch (arguments.action) {
        case StartArguments::Action::Help:
            std::cout << StartHelp() << std::flush;
            return std::cout ? 0 : 2;
        case StartArguments::Action::Version:
            std::cout << kProgram << " " << BALLWISE_VERSION << "\n" << std::flush;
            return std::cout ? 0 : 2;
        case StartArguments::Action::UsageError:
            std::cerr << kProgram << ": " << arguments.error << "\n"
                      << "Try 'ballwise --help' for more information.\n";
            return 2;
        case StartArguments::Action::Run:
            break;
    }
    // Qt sees its own options alone: a file named like one of them stays ours.
    std::vector<std::string> qtStrings = arguments.qtArguments;
    std::vector<char*> qtArgv;
    for (std::string& arg : qtStrings) qtArgv.push_back(arg.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtStrings.size());
    Application app(qtArgc, qtArgv.data());
    SetUpLook();
    return ShowMainWindow(arguments, prepare);
}

int ShowMainWindow(const StartArguments& arguments,
                   const std::function<void(QWidget& frame)>& prepare) {
    // Lets a desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(BALLWISE_ID));
    // The frame takes the form's caption and icon, and owns the form from here on.
    auto* form = new TForm_Set;
    TxpWindow frame(form);
    frame.setObjectName(QStringLiteral("xpWindow1"));
    if (arguments.file) {
        // Absolute, as the open dialog would give it: the message of a failed load then names
        // the file wherever the program was started from.
        form->LoadWeightFileSoon(AbsoluteFileName(QByteArray::fromStdString(*arguments.file)));
    }
    if (prepare) prepare(frame);
    frame.show();
    // A desktop gives a new window the focus by itself; a bare X server does not, and the
    // window would then start with the inactive look and deaf to Escape.
    frame.activateWindow();
    return Application::exec();
}

}  // namespace ballwise
