// Ballwise 2 on Windows: a window program with no console of its own. Its arguments come from
// the UTF-16 command line as UTF-8, the bytes the window holds names in, whatever the code
// page; started from a console, its words for the command line reach that console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Startup.h"
#include "platform/CommandLine.h"

namespace {

bool HasOutput(DWORD handle) {
    const HANDLE output = ::GetStdHandle(handle);
    return output != nullptr && output != INVALID_HANDLE_VALUE &&
           ::GetFileType(output) != FILE_TYPE_UNKNOWN;
}

// Output sent to a file or a pipe stays there; with none, the console of the program that
// started this one, when there is one, takes what --help, --version and usage errors write.
void AttachParentConsole() {
    if (HasOutput(STD_OUTPUT_HANDLE) || HasOutput(STD_ERROR_HANDLE)) return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    FILE* stream = nullptr;
    (void)::freopen_s(&stream, "CONOUT$", "w", stdout);
    (void)::freopen_s(&stream, "CONOUT$", "w", stderr);
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    AttachParentConsole();
    // The text goes out as it is: UTF-8, as ballwise-cli writes it.
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    std::vector<std::string> arguments = ballwise::CommandLineArguments(::GetCommandLineW());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    return ballwise::RunBallwise(argc, argv.data());
}
