// The completion scripts. Each shell's script is written from one reading of the declarations,
// so that a command or option added to the program is offered in every shell at once.
#include "Completions.h"

#include "CommandOptions.h"
#include "Commands.h"
#include "HelpText.h"

namespace ballwise::cli {

namespace {

// What may follow an option, or stand as an argument.
struct Value {
    // Set only when choices is empty, as Facts fills it, so a writer may test either one first.
    // With both left empty the value is free text and the scripts offer nothing for it.
    bool files = false;
    std::vector<std::string> choices;  // empty: free text, unless files
};

// A plain copy of what the three writers need from a CLI11 option, so that they deal only in text
// and leave CLI11's objects alone.
struct OptionFacts {
    // Short names come before long ones; a positional has its one name here without dashes, and
    // ZshSpec reads it from the front.
    std::vector<std::string> names;  // "-k", "--weights"; an argument's name alone
    bool positional = false;
    // True for a positional as well, so code that means options only has to test positional first,
    // as BashOptions does.
    bool takesValue = false;
    bool repeats = false;
    Value value;
    std::string description;
};

// One subcommand with its options in declaration order. That order matters for the positionals,
// since BashArguments numbers them by it. The help option is last.
struct CommandFacts {
    std::string name;
    std::string description;
    std::vector<OptionFacts> options;
};

// Names the type of a file's value end in this, as FILE and LINES do.
bool NamesAFile(const std::string& type) {
    return type == "FILE" || type == "LINES";
}

// Flattens one CLI11 option. The names are filled in a fixed order, and the choices are read
// before files because files depends on them.
OptionFacts Facts(CLI::Option& option) {
    OptionFacts facts;
    facts.positional = option.get_positional();
    if (facts.positional) facts.names.push_back(option.get_name());
    for (const std::string& name : option.get_snames()) facts.names.push_back("-" + name);
    for (const std::string& name : option.get_lnames()) facts.names.push_back("--" + name);
    // Every option with a value names its type; a flag has none.
    facts.takesValue = facts.positional || !option.get_type_name().empty();
    // CLI11 gives an option that takes a list an expected maximum above one; a single value or a
    // flag stays at one or below.
    facts.repeats = option.get_expected_max() > 1;
    facts.value.choices = Choices(option);
    // Named choices win over the type: an option typed FILE that also has choices completes to the
    // choices, not to files.
    facts.value.files = facts.value.choices.empty() && NamesAFile(option.get_type_name());
    facts.description = option.get_description();
    return facts;
}

// Takes the one reading that all the scripts are written from. The commands must have added their
// options to program by then, as only what is declared is seen.
std::vector<CommandFacts> Read(CLI::App& program) {
    std::vector<CommandFacts> commands;
    // The filter that accepts everything asks for the declared subcommands; get_subcommands
    // without an argument would give only those found on the parsed command line.
    for (CLI::App* command : program.get_subcommands([](CLI::App*) { return true; })) {
        CommandFacts facts{command->get_name(), command->get_description(), {}};
        for (CLI::Option* option : command->get_options())
            if (option != command->get_help_ptr()) facts.options.push_back(Facts(*option));
        // CLI11's own help option is passed over above and this one put in its place, so each
        // command offers both spellings with the wording of the help pages. takesValue stays
        // false, which makes it a flag.
        OptionFacts help;
        help.names = {"-h", "--help"};
        help.description = "this text";
        facts.options.push_back(help);
        commands.push_back(std::move(facts));
    }
    return commands;
}

// Puts between only once text has something in it, so there is none at either end and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const std::string& between = " ") {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : between) + word;
    return text;
}

// text between single quotes in a POSIX shell or zsh.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A value's completion in bash: files, the names, or nothing.
std::string BashReply(const Value& value) {
    // compopt tells readline that the replies are file names. Its error output is dropped, so a
    // shell without it still goes on to fill COMPREPLY.
    if (value.files)
        return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))";
    // The function is registered without a default completion, so an empty COMPREPLY means that
    // the shell offers nothing.
    if (value.choices.empty()) return "COMPREPLY=()";
    // The choices go in as one quoted word; compgen -W splits it at spaces and keeps those that
    // start with what is typed, so a choice must not hold a space.
    return "COMPREPLY=($(compgen -W " + Quoted(Joined(value.choices)) + " -- \"$cur\"))";
}

// The command's options, which of them take a value, and what that value may be.
std::string BashOptions(const CommandFacts& command) {
    std::vector<std::string> options;
    std::vector<std::string> valued;
    // The arms of an inner case on the previous word. Each one returns, so a value is completed
    // before the script looks at whether the current word starts with a dash or counts arguments.
    std::string values;
    for (const OptionFacts& option : command.options) {
        if (option.positional) continue;
        options.insert(options.end(), option.names.begin(), option.names.end());
        if (!option.takesValue) continue;
        valued.insert(valued.end(), option.names.begin(), option.names.end());
        values += "        " + Joined(option.names, "|") + ") " + BashReply(option.value) +
                  "; return ;;\n";
    }
    std::string text = "    " + command.name + ")\n";
    text += "        options=" + Quoted(Joined(options)) + "\n";
    // The spaces at both ends let the script look for a whole word with one pattern, " -k ", even
    // for the first and last name, and keep -k from matching inside a longer name.
    text += "        valued=" + Quoted(" " + Joined(valued) + " ") + "\n";
    if (!values.empty()) text += "        case $prev in\n" + values + "        esac\n";
    return text + "        ;;\n";
}

// What the command's arguments may be, by their place; the last may repeat.
std::string BashArguments(const CommandFacts& command) {
    std::string text;
    int place = 0;
    for (const OptionFacts& option : command.options) {
        if (!option.positional) continue;
        // The script compares "command place" with these patterns. A first argument of a command
        // named x gives 'x 0'; a repeating one gives 'x '*, with the star outside the quotes so
        // that it stays a wildcard. As case takes the first match, the repeating argument gets the
        // places that earlier arms leave, and so has to be declared last.
        const std::string pattern =
            command.name + " " + (option.repeats ? "" : std::to_string(place));
        text += "    " + Quoted(pattern) + (option.repeats ? "*" : "") + ") " +
                BashReply(option.value) + " ;;\n";
        ++place;
    }
    return text;
}

// The script works in steps that rely on each other: find the command, let its arm set options and
// valued or answer for a value, offer options after a dash, and only then number the argument.
std::string BashScript(const std::vector<CommandFacts>& commands) {
    std::vector<std::string> names;
    for (const CommandFacts& command : commands) names.push_back(command.name);
    std::string text =
        "# bash completion for ballwise-cli, made by 'ballwise-cli completions bash'\n"
        "_ballwise_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local command='' options='' valued='' i at=0 argument=0\n"
        "    COMPREPLY=()\n"
        "    # The command is the first word that is no option: the program takes no value\n"
        "    # before it.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        if [[ ${COMP_WORDS[i]} != -* ]]; then\n"
        "            command=${COMP_WORDS[i]}\n"
        "            at=$i\n"
        "            break\n"
        "        fi\n"
        "    done\n"
        "    if [[ -z $command ]]; then\n"
        "        COMPREPLY=($(compgen -W " +
        Quoted(Joined(names) + " -h --help --version") +
        " -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case $command in\n";
    for (const CommandFacts& command : commands) text += BashOptions(command);
    // An unknown command returns early, as it has no options to offer. In the count, after "x -k 5
    // a" with -k taking a value, -k and 5 are passed over and a counts, so the word being typed is
    // argument 1, the second.
    text +=
        "    *) return ;;\n"
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    # Which argument is being typed: the words since the command that are neither\n"
        "    # options nor the values of options that take one.\n"
        "    for ((i = at + 1; i < COMP_CWORD; i++)); do\n"
        "        [[ ${COMP_WORDS[i]} == -* || $valued == *\" ${COMP_WORDS[i-1]} \"* ]] ||\n"
        "            argument=$((argument + 1))\n"
        "    done\n"
        "    case \"$command $argument\" in\n";
    for (const CommandFacts& command : commands) text += BashArguments(command);
    text +=
        "    esac\n"
        "}\n"
        "complete -F _ballwise_cli ballwise-cli\n";
    return text;
}

// A description inside an _arguments spec's brackets, or after a name's colon.
std::string ZshText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // In a spec a bare colon ends a field and a bare bracket ends the description, so a
        // description holding either would be cut short without the backslash.
        if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string ZshAction(const OptionFacts& option) {
    if (option.value.files) return "_files";
    if (!option.value.choices.empty()) return "(" + Joined(option.value.choices) + ")";
    // A lone space is how _arguments is told that a value is expected but has no matches to offer.
    return " ";
}

// One _arguments spec: "--weights[load ...]:FILE:_files", "*:PRESET:(zero one ...)".
std::string ZshSpec(const OptionFacts& option) {
    const std::string type = option.names.front();
    if (option.positional)
        return Quoted(std::string(option.repeats ? "*" : "") + ":" + ZshText(type) + ":" +
                      ZshAction(option));
    const std::string described = "[" + ZshText(option.description) + "]";
    // A flag gets no such part; with it, zsh would take the next word as the flag's value.
    std::string value = option.takesValue ? ":value:" + ZshAction(option) : "";
    if (option.names.size() == 1) return Quoted(option.names.front() + described + value);
    // -h and --help, one of them only.
    const std::string both = "(" + Joined(option.names) + ")";
    // The braces stand outside the quotes so that zsh expands them into one spec for each name:
    // '(-h --help)'{-h,--help}'[this text]' is two specs, each ruling out the other name once one
    // is used.
    return Quoted(both) + "{" + Joined(option.names, ",") + "}" + Quoted(described + value);
}

std::string ZshScript(const std::vector<CommandFacts>& commands) {
    // The #compdef line has to come first, since zsh's completion setup reads it there to tie the
    // script to the program.
    std::string text =
        "#compdef ballwise-cli\n"
        "# zsh completion for ballwise-cli, made by 'ballwise-cli completions zsh'\n"
        "_ballwise-cli() {\n"
        "    local curcontext=$curcontext state line\n"
        "    local -a commands=(\n";
    // Only the name is escaped: _describe splits at the first bare colon, so colons in the
    // description do no harm.
    for (const CommandFacts& command : commands)
        text += "        " + Quoted(ZshText(command.name) + ":" + command.description) + "\n";
    text +=
        "    )\n"
        "    _arguments -C \\\n"
        "        '(- *)'{-h,--help}'[the program'\\''s help]' \\\n"
        "        '(- *)--version[the program'\\''s name and version]' \\\n"
        "        '1:command:->command' \\\n"
        "        '*::argument:->argument'\n"
        "    case $state in\n"
        "    command) _describe -t commands command commands ;;\n"
        "    argument)\n"
        "        case $line[1] in\n";
    for (const CommandFacts& command : commands) {
        // Each spec is preceded by a backslash and a line break, so the call stays one shell
        // command. Read gives every command at least its help option, so there is a spec to
        // follow.
        text += "        " + command.name + ")\n            _arguments";
        for (const OptionFacts& option : command.options)
            text += " \\\n                " + ZshSpec(option);
        text += " ;;\n";
    }
    text +=
        "        esac ;;\n"
        "    esac\n"
        "}\n"
        "_ballwise-cli \"$@\"\n";
    return text;
}

// text between single quotes in fish, where a backslash escapes a quote and itself.
std::string FishQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// Writes one complete line that applies while the condition in when holds.
std::string FishOption(const std::string& when, const OptionFacts& option) {
    std::string line = "complete -c ballwise-cli -n " + FishQuoted(when);
    if (!option.positional) {
        // fish wants names without dashes: "--weights" becomes -l weights and "-k" becomes -s k.
        for (const std::string& name : option.names)
            line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
    }
    if (option.takesValue) {
        // The script turns file completion off for the whole program, and -F turns it on again for
        // this entry. -r says that the option needs a value, which a positional has no use for.
        if (option.value.files) {
            line += option.positional ? " -F" : " -r -F";
        } else {
            // -x both requires a value and keeps files out, so free text gets no offers.
            line += " -x";
            if (!option.value.choices.empty())
                line += " -a " + FishQuoted(Joined(option.value.choices));
        }
    }
    return line + " -d " + FishQuoted(option.description) + "\n";
}

std::string FishScript(const std::vector<CommandFacts>& commands) {
    std::vector<std::string> names;
    for (const CommandFacts& command : commands) names.push_back(command.name);
    // True until one of the commands has been typed, so the command names and the program's own
    // options are offered only before that.
    const std::string none = "not __fish_seen_subcommand_from " + Joined(names);
    // Files only where a value or an argument is one.
    std::string text =
        "# fish completion for ballwise-cli, made by 'ballwise-cli completions fish'\n"
        "complete -c ballwise-cli -f\n"
        "complete -c ballwise-cli -n " +
        FishQuoted(none) +
        " -s h -l help -d 'the program\\'s help'\n"
        "complete -c ballwise-cli -n " +
        FishQuoted(none) + " -l version -d 'the program\\'s name and version'\n";
    for (const CommandFacts& command : commands)
        text += "complete -c ballwise-cli -n " + FishQuoted(none) + " -a " +
                FishQuoted(command.name) + " -d " + FishQuoted(command.description) + "\n";
    for (const CommandFacts& command : commands) {
        const std::string when = "__fish_seen_subcommand_from " + command.name;
        for (const OptionFacts& option : command.options) text += FishOption(when, option);
    }
    return text;
}

}  // namespace

std::vector<std::string> CompletionShells() {
    return {"bash", "zsh", "fish"};
}

// The declarations are read once, and the writer chosen by name only turns them into text.
std::string CompletionScript(CLI::App& program, const std::string& shell) {
    const std::vector<CommandFacts> commands = Read(program);
    if (shell == "zsh") return ZshScript(commands);
    if (shell == "fish") return FishScript(commands);
    // Any name other than zsh and fish ends up here, so a shell added to CompletionShells needs
    // its own branch above.
    return BashScript(commands);
}

}  // namespace ballwise::cli
