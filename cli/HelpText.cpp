// The help texts, made from CLI11's declarations.
#include "HelpText.h"

#include <algorithm>
#include <cctype>

#include "Commands.h"

namespace ballwise::cli {

namespace {

constexpr std::size_t kLineWidth = 80;
// Caps the column so that one long name can't squeeze all the descriptions; Row lets such a name
// run past it.
constexpr std::size_t kWidestColumn = 28;
constexpr const char* kHelpColumn = "-h, --help";

// Looks in both options' sets, so the answer doesn't depend on which of the two declared the
// exclusion. The const_cast only fits the sets' key type; nothing is changed through it.
bool Excludes(const CLI::Option& a, const CLI::Option& b) {
    const auto& ex = a.get_excludes();
    const auto& back = b.get_excludes();
    return ex.count(const_cast<CLI::Option*>(&b)) > 0 ||
           back.count(const_cast<CLI::Option*>(&a)) > 0;
}

bool Repeats(const CLI::Option& option) {
    return option.get_expected_max() > 1;
}

// One option in the usage: "-k K", "--as-line", "FILE", "PRESET ...".
std::string UsageWord(const CLI::Option& option) {
    if (option.get_positional()) return option.get_name() + (Repeats(option) ? " ..." : "");
    return OptionColumn(option);
}

// words set one after another, broken before a word that would pass the last column.
std::string Wrapped(const std::string& first, const std::vector<std::string>& words,
                    std::size_t indent) {
    std::string text = first;
    std::size_t column = first.size();
    for (const std::string& word : words) {
        // The 1 is the space before the word: at column 74 a word of 5 ends at 80 and fits, at 75
        // it moves down. The second test keeps a word that is too long by itself from leaving an
        // empty line before it.
        if (column + 1 + word.size() > kLineWidth && column > indent) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text + "\n";
}

// A row of the help: the name, padded to the column of descriptions, then the description,
// broken at spaces to stay within the line.
std::string Row(const std::string& name, const std::string& description, std::size_t width) {
    std::string row = "  " + name;
    // Keeps at least two spaces after the name. With width 28 a name of 26 is padded by two; one
    // of 27 gets two as well, and its description starts a column further right.
    row += name.size() + 2 <= width ? std::string(width - name.size(), ' ') : "  ";
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < description.size()) {
        const std::size_t space = description.find(' ', start);
        words.push_back(description.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    if (words.empty()) return row + "\n";
    // The first word is joined to the row here because Wrapped puts a space before each word it
    // adds, which would shift the description by one.
    std::string first = row + words.front();
    words.erase(words.begin());
    return Wrapped(first, words, width + 2);
}

// The widest name plus the two spaces Row needs, up to the cap: a widest name of 10 gives 12.
std::size_t ColumnWidth(const std::vector<std::string>& names) {
    std::size_t widest = 0;
    for (const std::string& name : names) widest = std::max(widest, name.size());
    return std::min(widest + 2, kWidestColumn);
}

// What a command does, as the sentence that opens its help.
std::string Sentence(std::string description) {
    // An empty description has no first or last character to look at and stays empty.
    if (!description.empty()) {
        description[0] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
        const char last = description.back();
        if (last != '.' && last != '?') description += '.';
    }
    return description;
}

}  // namespace

const CLI::App* FindCommand(const CLI::App& program, const std::string& name) {
    // An empty filter gives all the declared subcommands, where a call without an argument would
    // give only the parsed ones.
    for (const CLI::App* command : program.get_subcommands({}))
        if (command->get_name() == name) return command;
    return nullptr;
}

// Leaves out help and version, because the help pages write those rows themselves; keeping them
// would list them twice.
std::vector<const CLI::Option*> DeclaredOptions(const CLI::App& command) {
    std::vector<const CLI::Option*> options;
    for (const CLI::Option* option : command.get_options())
        if (option != command.get_help_ptr() && option != command.get_version_ptr())
            options.push_back(option);
    return options;
}

std::string OptionColumn(const CLI::Option& option) {
    if (option.get_positional()) return option.get_name() + (Repeats(option) ? " ..." : "");
    std::string names;
    for (const std::string& name : option.get_snames())
        names += (names.empty() ? "-" : ", -") + name;
    for (const std::string& name : option.get_lnames())
        names += (names.empty() ? "--" : ", --") + name;
    // A flag has a type size of zero, so only an option that takes a value shows its type after
    // the names.
    if (option.get_type_size() > 0 && !option.get_type_name().empty())
        names += " " + option.get_type_name();
    return names;
}

std::string UsageText(const CLI::App& command) {
    const std::string first = "usage: " + std::string(kProgram) + " " + command.get_name();
    const std::vector<const CLI::Option*> options = DeclaredOptions(command);
    // Options already shown beside an earlier one they exclude. If a excludes b and c, the word is
    // "[a | b | c]", and b and c are passed over when their turn comes.
    std::vector<const CLI::Option*> placed;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (std::find(placed.begin(), placed.end(), options[i]) != placed.end()) continue;
        std::string word = UsageWord(*options[i]);
        for (std::size_t j = i + 1; j < options.size(); ++j) {
            if (!Excludes(*options[i], *options[j])) continue;
            word += " | " + UsageWord(*options[j]);
            placed.push_back(options[j]);
        }
        // The first option of a group decides on the brackets for the whole group.
        words.push_back(options[i]->get_required() ? word : "[" + word + "]");
    }
    return Wrapped(first, words, first.size() + 1);
}

std::string CommandHelp(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : DeclaredOptions(command))
        names.push_back(OptionColumn(*option));
    // Added last so that names[i] still belongs to options[i] in the loop below, while the help
    // row counts towards the width.
    names.emplace_back(kHelpColumn);
    const std::size_t width = ColumnWidth(names);
    std::string help = UsageText(command) + "\n" + Sentence(command.get_description()) + "\n\n";
    const std::vector<const CLI::Option*> options = DeclaredOptions(command);
    for (std::size_t i = 0; i < options.size(); ++i)
        help += Row(names[i], options[i]->get_description(), width);
    help += Row(kHelpColumn, "this text", width);
    return help;
}

std::string ProgramHelp(const CLI::App& program) {
    const std::vector<const CLI::App*> commands = program.get_subcommands({});
    // Commands and options are measured together, so the descriptions in both lists start in the
    // same column.
    std::vector<std::string> names{kHelpColumn, "--version"};
    for (const CLI::App* command : commands) names.push_back(command->get_name());
    const std::size_t width = ColumnWidth(names);
    std::string help = "usage: " + std::string(kProgram) + " COMMAND [OPTION ...]\n\n" +
                       Sentence(program.get_description()) + "\n\nCommands:\n";
    for (const CLI::App* command : commands)
        help += Row(command->get_name(), command->get_description(), width);
    help += "\nOptions:\n";
    help += Row(kHelpColumn, "this text; after a command, that command's usage and options", width);
    help += Row("--version", "the program's name and version", width);
    help += "\n'" + std::string(kProgram) + " COMMAND --help' shows a command's options.\n";
    return help;
}

}  // namespace ballwise::cli
