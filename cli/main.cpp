// ballwise-cli: parses the arguments, runs one command and turns errors into exit codes.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "Commands.h"
#include "Error.h"
#include "HelpText.h"
#include "UsageErrors.h"

namespace {

using ballwise::cli::Command;
using ballwise::cli::kProgram;

// A full disk must not pass for a complete output. A reader that went away ends the
// program through SIGPIPE before this, as with any command-line tool.
int FinishOutput(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << kProgram << ": Stream write error\n";
        return ballwise::cli::kExitError;
    }
    return status;
}

int Main(int argc, char** argv) {
    CLI::App app{"weighted lottery numbers from the command line", kProgram};
    const std::vector<std::unique_ptr<Command>> commands = ballwise::cli::AllCommands(app);
    // "/path" is a rooted path on every system, never an option; subcommands inherit this.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string(kProgram) + " " + BALLWISE_VERSION);
    std::vector<CLI::App*> subcommands;
    for (const auto& command : commands) {
        CLI::App* sub = app.add_subcommand(command->Name(), command->Description());
        command->AddOptions(*sub);
        subcommands.push_back(sub);
    }

    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const CLI::App* named = ballwise::cli::FindCommand(app, ballwise::cli::CommandWord(args));
        std::cout << (named ? ballwise::cli::CommandHelp(*named) : ballwise::cli::ProgramHelp(app));
        return FinishOutput(ballwise::cli::kExitOk);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return FinishOutput(ballwise::cli::kExitOk);
    } catch (const CLI::ParseError& e) {
        std::cerr << ballwise::cli::UsageErrorText(e, app, args);
        return ballwise::cli::kExitError;
    }

    int status = ballwise::cli::kExitOk;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        try {
            status = commands[i]->Run();
        } catch (const ballwise::BallwiseError& e) {
            std::cerr << kProgram << ": " << e.what();
            if (!e.Reason().empty()) std::cerr << ": " << e.Reason();
            std::cerr << '\n';
            return ballwise::cli::kExitError;
        }
    }
    return FinishOutput(status);
}

}  // namespace

#ifdef _WIN32
// The arguments as the user typed them, in UTF-8 whatever the console's code page. Output
// in binary, so that every line ends in a line feed as elsewhere and the bytes are the same.
int wmain(int argc, wchar_t** wideArgv) {
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
        if (size > 0) {
            ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[i], -1, arg.data(), size, nullptr, nullptr);
        }
        arg.pop_back();
        args.push_back(std::move(arg));
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return Main(argc, argv.data());
}
#else
int main(int argc, char** argv) {
    return Main(argc, argv);
}
#endif
