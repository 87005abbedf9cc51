// ballwise-cli: parses the arguments, runs one subcommand and turns errors into exit codes.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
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

namespace {

using ballwise::cli::Command;

constexpr const char* kProgram = "ballwise-cli";

std::string Usage(const std::vector<std::unique_ptr<Command>>& commands) {
    std::size_t width = 0;
    for (const auto& command : commands) width = std::max(width, std::strlen(command->Name()));
    std::string usage;
    for (const auto& command : commands) {
        usage += usage.empty() ? "usage: " : "       ";
        const std::string name = command->Name();
        usage += std::string(kProgram) + " " + name + std::string(width - name.size(), ' ') + " " +
                 command->Synopsis() + "\n";
    }
    return usage;
}

// A name indented and padded to the column where its description starts.
std::string Column(const std::string& name) {
    constexpr std::size_t kWidth = 20;
    // Two spaces at least, so a long name still stands apart from its description.
    return "  " + name + std::string(name.size() + 2 <= kWidth ? kWidth - name.size() : 2, ' ');
}

// The usage, what each subcommand does, and every option once, in the order first met.
std::string Help(const std::vector<std::unique_ptr<Command>>& commands, const CLI::App& app) {
    std::string help = Usage(commands) + "\n";
    for (const auto& command : commands)
        help += Column(command->Name()) + command->Description() + "\n";
    help += "\n";
    std::vector<std::string> seen;
    for (const CLI::App* sub : app.get_subcommands({})) {
        for (const CLI::Option* option : sub->get_options()) {
            if (option == sub->get_help_ptr()) continue;
            std::string name = option->get_name();
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            if (!option->get_type_name().empty() && option->get_positional() == false)
                name += " " + option->get_type_name();
            if (option->get_positional() && option->get_expected_max() > 1) name += " ...";
            help += Column(name) + option->get_description() + "\n";
        }
    }
    help += Column("-h, --help") + "this text\n";
    help += Column("--version") + "the program's name and version\n";
    return help;
}

// A full disk must not pass for a complete output. A reader that went away ends the
// program through SIGPIPE before this, as with any command-line tool.
int FinishOutput(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "Stream write error\n";
        return ballwise::cli::kExitError;
    }
    return status;
}

int Main(int argc, char** argv) {
    const std::vector<std::unique_ptr<Command>> commands = ballwise::cli::AllCommands();
    CLI::App app{"Weighted lottery numbers from the command line", kProgram};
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << Help(commands, app);
        return FinishOutput(ballwise::cli::kExitOk);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return FinishOutput(ballwise::cli::kExitOk);
    } catch (const CLI::ParseError& e) {
        // A first word that names no command is the likelier slip than a missing command.
        const bool unknownCommand = argc > 1 && argv[1][0] != '-' &&
                                    std::none_of(commands.begin(), commands.end(), [&](auto& c) {
                                        return std::strcmp(c->Name(), argv[1]) == 0;
                                    });
        std::cerr << kProgram << ": "
                  << (unknownCommand ? "unknown command '" + std::string(argv[1]) + "'"
                                     : std::string(e.what()))
                  << '\n'
                  << Usage(commands);
        return ballwise::cli::kExitError;
    }

    int status = ballwise::cli::kExitOk;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!subcommands[i]->parsed()) continue;
        try {
            status = commands[i]->Run();
        } catch (const ballwise::BallwiseError& e) {
            std::cerr << e.what();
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
