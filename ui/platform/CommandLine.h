// Windows hands a program its command line as UTF-16 text; the window takes its arguments,
// file names among them, as UTF-8, the bytes it holds names in, whatever the code page.
#pragma once

#include <string>
#include <vector>

namespace ballwise {

// The arguments of a command line split as Windows' own programs split them, each as UTF-8.
std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);

}  // namespace ballwise
