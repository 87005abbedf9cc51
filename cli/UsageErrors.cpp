// The program's words for CLI11's parse errors.
#include "UsageErrors.h"

#include <algorithm>

#include "Commands.h"
#include "HelpText.h"

namespace ballwise::cli {

namespace {

// The largest number of edits that still counts as near; at three a name is no longer offered as a
// guess.
constexpr std::size_t kNearest = 2;

// Edits from a to b, a swap of two neighbours counting one.
std::size_t Distance(const std::string& a, const std::string& b) {
    // d[i][j] holds the edits from the first i letters of a to the first j letters of b. The extra
    // row and column stand for the empty prefix, so an empty word needs no case of its own.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three ways to get here: leave out a letter of a, add one of b, or pair the two
            // last letters, which costs nothing when they are equal.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap goes back two letters on both sides, hence the guards on i and j. For
            // "histroy" and "history", d[6][6] becomes d[4][4] + 1 = 1, where two changed letters
            // would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Empty when no name is near, so callers append the result without a test.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& names) {
    const std::optional<std::string> near = NearestName(word, names);
    return near ? "; did you mean '" + *near + "'?" : "";
}

// What follows "NAME: " in a message of CLI11's that starts with the option's name.
std::string AfterName(const std::string& message) {
    // Only the first ": " is cut at, so a colon further on in the message stays. A message without
    // one is returned whole.
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

std::string BeforeName(const std::string& message) {
    return message.substr(0, message.find(": "));
}

// DeclaredOptions leaves --help out, so it is put in by hand. CLI11 keeps names without their
// dashes, which are added back because the user's word is compared with them on.
std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names{"--help"};
    for (const CLI::Option* option : DeclaredOptions(command)) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    return names;
}

// An argument left over: an option the command does not have, or one argument too many.
std::string ExtraText(const std::string& extra, const CLI::App* command) {
    // A lone "-" counts as an argument, not an option. The size test also keeps extra[0] from
    // being read in an empty string.
    const bool option = extra.size() > 1 && extra[0] == '-';
    if (!command) return (option ? "unknown option '" : "unexpected argument '") + extra + "'";
    if (!option) return command->get_name() + " takes no more arguments: '" + extra + "'";
    // Only the name is compared, or the letters of the value would count as edits: "--efort=5" is
    // looked up as "--efort", one letter from "--effort".
    const std::string name = extra.substr(0, extra.find('='));
    // A letter of a short option is as near any other, so only a longer name gets a guess.
    return command->get_name() + " has no option '" + name + "'" +
           (name.size() > 2 ? DidYouMean(name, OptionNames(*command)) : "");
}

// A value missing after an option: "-k needs a value, K".
std::string MissingValueText(const std::string& message, const CLI::App* command) {
    // The error carries only text, so the option is found again by the name in front of the colon
    // to learn its metavariable. Without a command or a match the sentence ends at "needs a
    // value".
    const std::string name = BeforeName(message);
    std::string type;
    if (command) {
        for (const CLI::Option* option : DeclaredOptions(*command))
            if (option->check_name(name)) type = option->get_type_name();
    }
    return name + " needs a value" + (type.empty() ? "" : ", " + type);
}

std::string RequiredText(const std::string& message, const CLI::App* command) {
    const std::string suffix = " is required";
    if (!command) return "no command given";
    // "-k is required" becomes "wheel needs -k".
    const std::string name = message.substr(0, message.rfind(suffix));
    return command->get_name() + " needs " + name;
}

// Turns "--numbers excludes --weights" into "--numbers and --weights cannot be given together".
std::string ExcludesText(const std::string& message) {
    const std::string word = " excludes ";
    const std::size_t at = message.find(word);
    if (at == std::string::npos) return message;
    return message.substr(0, at) + " and " + message.substr(at + word.size()) +
           " cannot be given together";
}

std::string Sentence(const CLI::ParseError& error, const CLI::App& program, const CLI::App* command,
                     const std::vector<std::string>& args) {
    // UsageErrorText has already dealt with a word that names no command.
    const std::string message = error.what();
    // Before a command only --help and --version stand, which never fail.
    if (!command && !args.empty()) return ExtraText(args.front(), nullptr);
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        // With true, CLI11 also collects what the subcommands left over, not only the program
        // itself.
        std::vector<std::string> extras = program.remaining(true);
        if (extras.empty()) extras = args;
        return ExtraText(extras.empty() ? std::string() : extras.front(), command);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return MissingValueText(message, command);
    if (dynamic_cast<const CLI::ValidationError*>(&error)) return AfterName(message);
    if (dynamic_cast<const CLI::RequiredError*>(&error)) return RequiredText(message, command);
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) return ExcludesText(message);
    return message;
}

}  // namespace

std::optional<std::string> NearestName(const std::string& word,
                                       const std::vector<std::string>& names) {
    std::optional<std::string> nearest;
    // Starts one above the limit, so a distance of 2 is taken and 3 is not. The strict comparison
    // below keeps the earlier of two equally near names.
    std::size_t best = kNearest + 1;
    for (const std::string& name : names) {
        const std::size_t distance = Distance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string UnknownCommandText(const std::string& word, const CLI::App& program) {
    std::vector<std::string> names;
    // The empty filter asks CLI11 for all subcommands; without an argument it would give only
    // those parsed.
    for (const CLI::App* command : program.get_subcommands({}))
        names.push_back(command->get_name());
    return "'" + word + "' is not a command" + DidYouMean(word, names);
}

std::string CommandWord(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg.empty() || arg[0] != '-') return arg;
    return {};
}

std::string UsageErrorText(const CLI::ParseError& error, const CLI::App& program,
                           const std::vector<std::string>& args) {
    // The word is looked up again from args, since the error does not tell which command was being
    // read. For "histroy" command stays null, so the sentence suggests "history" and the pointer
    // goes to the program's help.
    const std::string word = CommandWord(args);
    const CLI::App* command = word.empty() ? nullptr : FindCommand(program, word);
    // A first word that names no command is the likelier slip than whatever came after it.
    const std::string sentence = !word.empty() && !command
                                     ? UnknownCommandText(word, program)
                                     : Sentence(error, program, command, args);
    const std::string help =
        std::string(kProgram) + (command ? " " + command->get_name() : std::string()) + " --help";
    return std::string(kProgram) + ": " + sentence + "\nTry '" + help + "'.\n";
}

}  // namespace ballwise::cli
