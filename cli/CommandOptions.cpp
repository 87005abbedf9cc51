// Shared options of the subcommands and their readers.
#include "CommandOptions.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "ClockText.h"
#include "HistoryFile.h"
#include "HistoryText.h"
#include "WeightFile.h"

namespace ballwise::cli {

namespace {

// Declares the options that subcommands share and turns their text into checked values. Numbers,
// clock readings and column ranges follow one pattern: a validator tries the strict reader on the
// text and words the refusal, then a callback runs the same reader again and stores the result.
// The stored values live in the option structs, which the callbacks reach by reference or through
// this, so a struct must stay where it is from AddTo until parsing is over. After that, LoadInto,
// MakeRandom, Read and Mode turn the values into what a run works with.
struct ModeName {
    const char* name;
    HistoryMode mode;
};
// Both ModeOption methods read this table, so a row added here is offered by --mode and understood
// by Mode(); the array's size has to grow with it.
constexpr std::array<ModeName, 3> kModes{{
    {"hot", HistoryMode::Hot},
    {"cold", HistoryMode::Cold},
    {"overdue", HistoryMode::Overdue},
}};

// -k and -n of the draws; a game of past draws words them as a game.
constexpr const char* kKDescription = "numbers per group or combination";
constexpr const char* kNDescription = "highest number taking part";
// With past draws, K is set by the game and also gives the size of one combination, which is why
// -k is worded differently there.
constexpr const char* kGameKDescription = "balls a draw, also numbers per combination";
constexpr const char* kGameNDescription = "the game's highest number";

std::string Bounds(int lo, int hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

// "a, b or c".
std::string Alternatives(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by "or" and those between by commas: three names give "hot, cold
        // or overdue", one name stands alone and none gives empty text.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// Stores the number read into value, which must outlive the command's parse.
template <typename Value>
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name,
                             const std::string& metavariable, Value& value, int lo, int hi,
                             const std::string& description) {
    // Name and bounds are captured by value because CLI11 keeps the validator long after this call
    // has returned. An empty string returned from it means that the text is accepted.
    CLI::Validator wholeNumber(
        [name, lo, hi](std::string& text) -> std::string {
            const std::optional<int> v = ReadWholeNumber(text);
            if (!v || *v < lo || *v > hi)
                return name + " takes a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not '" + text + "'";
            return {};
        },
        "");
    // The option is declared as a string so that CLI11 hands over the text as typed. It runs the
    // check before the callback, which is why the callback can dereference the reader's result
    // without a test of its own.
    return command
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *ReadWholeNumber(text); },
            description)
        ->type_name(metavariable)
        ->check(wholeNumber);
}

}  // namespace

CLI::Option* AddChoices(CLI::Option* option, const std::vector<std::string>& names,
                        std::function<std::string(const std::string&)> refusal) {
    // The list becomes part of the validator's name, as in "choices hot cold overdue". Choices()
    // splits it at white space, so a name with a space in it would come back as two.
    std::string list;
    for (const std::string& name : names) list += " " + name;
    CLI::Validator choice(
        [names, refusal, what = option->get_name()](std::string& text) -> std::string {
            if (std::find(names.begin(), names.end(), text) != names.end()) return {};
            // A refusal that was not given is an empty function and tests false, which leaves the
            // general wording below.
            if (refusal) return refusal(text);
            return what + " takes " + Alternatives(names) + ", not '" + text + "'";
        },
        "", kChoicesValidator + list);
    return option->check(choice);
}

std::vector<std::string> Choices(CLI::Option& option) {
    const std::string prefix = kChoicesValidator;
    std::vector<std::string> names;
    // Reads the names back from the validators' own names. Running past the last validator throws
    // OptionNotFound, which is the normal way out of the loop and not an error.
    try {
        // CLI11 offers its checks by index only until the index runs past the last.
        for (int i = 0;; ++i) {
            const std::string name = option.get_validator(i)->get_name();
            // An option can carry other validators too; those are stepped over, not taken as the
            // end.
            if (!name.starts_with(prefix)) continue;
            std::istringstream list(name.substr(prefix.size()));
            for (std::string choice; list >> choice;) names.push_back(choice);
        }
    } catch (const CLI::OptionNotFound&) {
    }
    return names;
}

std::optional<int> ReadWholeNumber(const std::string& text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. The limit is on length, not value: ten digits are refused even when they are
    // mostly leading zeros.
    if (text.empty() || text.size() > 9) return {};
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return {};
        // Leading zeros change nothing: "042" goes through 0 and 4 to 42. A sign or a space has
        // already ended the reading with no value.
        value = value * 10 + (c - '0');
    }
    return value;
}

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name,
                            const std::string& metavariable, int& value, int lo, int hi,
                            const std::string& description) {
    // The default in the help is whatever value holds at this moment, so the variable must have
    // its starting value before the option is declared.
    return AddNumberOption(
        command, name, metavariable, value, lo, hi,
        description + ", " + Bounds(lo, hi) + ", default " + std::to_string(value));
}

CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name,
                            const std::string& metavariable, std::optional<int>& value, int lo,
                            int hi, const std::string& description) {
    return AddNumberOption(command, name, metavariable, value, lo, hi,
                           description + ", " + Bounds(lo, hi));
}

void TableOptions::AddWeightsTo(CLI::App& command) {
    weightsOption =
        command.add_option("--weights", weightsFile, "load a weight file onto a table of all 1")
            ->type_name("FILE");
}

void TableOptions::AddTo(CLI::App& command) {
    AddWeightsTo(command);
    CLI::Validator clockReading(
        [](std::string& text) -> std::string {
            if (!ParseClockReading(text))
                return "--at takes a UTC clock reading HH:MM:SS.mmm, not '" + text + "'";
            return {};
        },
        "");
    command
        .add_option_function<std::string>(
            "--at", [this](const std::string& text) { at = ParseClockReading(text); },
            "replay this UTC clock reading instead of reading the clock")
        ->type_name("HH:MM:SS.mmm")
        ->check(clockReading);
}

void TableOptions::LoadInto(WeightTable& table) const {
    // Null means that neither AddWeightsTo nor AddTo was called, and the table is then left as it
    // came.
    if (weightsOption && weightsOption->count() > 0) LoadFromFile(weightsFile, table);
}

RandomSource TableOptions::MakeRandom() const {
    if (!at) return RandomSource();
    // The reading is copied into the function, so the source does not depend on this struct
    // afterwards, and each call gives the same time.
    return RandomSource([reading = *at] { return reading; });
}

void DrawOptions::AddKAndNTo(CLI::App& command) {
    AddWholeNumber(command, "-k", "K", K, kKLimit.min, kKLimit.max, kKDescription);
    AddWholeNumber(command, "-n", "N", N, kNLimit.min, kNLimit.max, kNDescription);
}

void DrawOptions::AddCTo(CLI::App& command) {
    AddWholeNumber(command, "-c", "C", C, kCLimit.min, kCLimit.max, "count of combinations");
}

void HistorySource::AddFileTo(CLI::App& command) {
    command.add_option("FILE", file, "a file of past draws, one draw a line")
        ->required()
        ->type_name("FILE");
}

void HistorySource::AddReadingTo(CLI::App& command) {
    command.add_flag(
        "--newest-first", options.NewestFirst,
        "the file's first draw is its newest, when neither the dates nor a draw number tell");
    CLI::Validator columnRange(
        [](std::string& text) -> std::string {
            if (!ReadColumnRange(text))
                return "--columns takes fields A-B within 1.." + std::to_string(kMaxHistoryColumn) +
                       ", not '" + text + "'";
            return {};
        },
        "");
    command
        .add_option_function<std::string>(
            "--columns",
            [this](const std::string& text) { options.Columns = ReadColumnRange(text); },
            "only fields A..B of a line can hold the balls, 1.." +
                std::to_string(kMaxHistoryColumn))
        ->type_name("A-B")
        ->check(columnRange);
}

DrawHistory HistorySource::Read(const GameOptions& game) const {
    // Works on a copy, so the parsed options stay as they are and K and N come from the game
    // alone.
    HistoryOptions read = options;
    read.K = game.K;
    read.N = game.N;
    DrawHistory history = ReadDrawHistory(ReadHistoryBytes(file), read);
    // A game beyond the numbers is refused here; no draws at all is the caller's to word.
    if (history.Refusal != HistoryRefusal::None) RequireDraws(history, file);
    return history;
}

void GameOptions::AddTo(CLI::App& command) {
    AddWholeNumber(command, "-k", "K", K, kKLimit.min, kKLimit.max, kGameKDescription);
    // The optional overload mentions no default, so the description is replaced as a whole to say
    // what a missing -n leads to. The bounds have to be repeated here for that reason.
    AddWholeNumber(command, "-n", "N", N, kNLimit.min, kNLimit.max, kGameNDescription)
        ->description(std::string(kGameNDescription) + ", " + Bounds(kNLimit.min, kNLimit.max) +
                      ", default the highest ball read");
}

int GameOptions::HighestOf(const DrawHistory& history) const {
    // An empty history offers no ball to fall back on, so callers deal with that case before they
    // ask.
    return N.value_or(history.Highest);
}

CLI::Option* ModeOption::AddTo(CLI::App& command) {
    std::vector<std::string> modes;
    std::string typeName;
    // One pass builds both the names to check against and the type shown in the help,
    // "hot|cold|overdue".
    for (const ModeName& mode : kModes) {
        modes.emplace_back(mode.name);
        typeName += (typeName.empty() ? "" : "|") + modes.back();
    }
    return AddChoices(command
                          .add_option("--mode", name,
                                      "weigh up numbers drawn often, rarely or not for long, "
                                      "default " +
                                          name)
                          ->type_name(typeName),
                      modes);
}

HistoryMode ModeOption::Mode() const {
    for (const ModeName& named : kModes)
        if (name == named.name) return named.mode;
    // Reached only when name was set to something outside the table; the check on --mode keeps
    // such a value from the command line out.
    return HistoryMode::Hot;
}

CLI::Option* AddLastDraws(CLI::App& command, std::optional<int>& last) {
    return AddWholeNumber(command, "--last", "M", last, 1, kMaxHistoryLast,
                          "count only the last M draws");
}

}  // namespace ballwise::cli
