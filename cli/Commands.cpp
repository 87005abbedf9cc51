// draw, combos and weights: the window's "Start", "Start 2" and weight presets for scripts;
// chances: what the weights mean for one combination; history: weights from past draws;
// backtest: whether weights would have helped on them; check: how played lines did; help and
// completions: the program's help and the shells' scripts, read from the others' declarations.
#include "Commands.h"

#include <array>
#include <iostream>
#include <string>

#include "Backtest.h"
#include "BacktestText.h"
#include "ChanceTable.h"
#include "Chances.h"
#include "CommandOptions.h"
#include "Completions.h"
#include "DrawList.h"
#include "Error.h"
#include "FileAccess.h"
#include "HelpText.h"
#include "HistoryFile.h"
#include "HistorySummary.h"
#include "HistoryText.h"
#include "Presets.h"
#include "RandomCombinations.h"
#include "SingleDraw.h"
#include "UsageErrors.h"
#include "WeightFile.h"
#include "WheelCommand.h"

namespace ballwise::cli {

namespace {

// Defines the subcommands as classes that declare their options in AddOptions and do their work in
// Run. AddOptions has to come first, because it binds the members to the parser and sets the
// option pointers that some Run methods ask for a count. A run reads a weight table, a history or
// the program's own declarations, hands it to the library and writes the result to stdout.
// Summaries and status texts that accompany data go to stderr, so that redirected output holds the
// data alone. AllCommands builds the objects, with help and completions last because help needs
// the names of the others.
void WriteLines(const OutputLines& lines) {
    for (const std::string& line : lines) std::cout << line << '\n';
}

// The window's words for fewer numbers in use than K, on stderr and without the program's
// name, as the window's log shows them.
int NotEnoughNumbers() {
    std::cerr << kNotEnoughNumbersLine << '\n';
    return kExitTooFewNumbers;
}

class DrawCommand : public Command {
  public:
    const char* Name() const override { return "draw"; }
    const char* Description() const override {
        return "every number in use once, in sorted groups of K";
    }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        draw_.AddKAndNTo(command);
        command.add_flag("--as-line", asLine_, "write the whole drawn order first");
    }
    int Run() override {
        // Loads the weight file, if one was named, before anything is drawn, so a file that cannot
        // be read ends the run with no output.
        Opening start(table_);
        const SingleDrawResult result =
            SingleDraw(start.pool, start.table.Weights(), draw_.K, draw_.N, asLine_, start.random);
        // Too few numbers does not stop the output here: whatever lines the result holds are
        // written, the status goes to stderr, and only the exit code tells the cases apart.
        WriteLines(result.OutputLines);
        std::cerr << result.StatusText << '\n';
        return result.TooFewNumbers ? kExitTooFewNumbers : kExitOk;
    }

  private:
    TableOptions table_;
    DrawOptions draw_;
    bool asLine_ = false;
};

class CombosCommand : public Command {
  public:
    const char* Name() const override { return "combos"; }
    const char* Description() const override { return "C random combinations of K numbers"; }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        draw_.AddKAndNTo(command);
        draw_.AddCTo(command);
        command.add_flag("--as-line", asLine_, "write the whole drawn order first");
        command.add_flag("--no-sort", noSort_, "keep the combinations in the order drawn");
    }
    int Run() override {
        Opening start(table_);
        // The flag says what to leave out while the parameter says what to do, hence the negation:
        // without --no-sort the combinations are sorted.
        const RandomCombinationsResult result =
            RandomCombinations(start.pool, start.table.Weights(), draw_.K, draw_.N, draw_.C,
                               asLine_, !noSort_, start.random);
        // The line of too few numbers is an error, so that combos > lines.txt keeps it out.
        if (result.TooFewNumbers) return NotEnoughNumbers();
        WriteLines(result.OutputLines);
        return kExitOk;
    }

  private:
    TableOptions table_;
    DrawOptions draw_;
    bool asLine_ = false;
    bool noSort_ = false;
};

class WeightsCommand : public Command {
  public:
    const char* Name() const override { return "weights"; }
    const char* Description() const override {
        return "the weight file after the presets, applied in the order given";
    }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        // The pointer is kept so that Run can tell whether --out was given; an empty outFile_
        // would not show that, since the option may be given an empty name.
        out_ = command.add_option("--out", outFile_, "save to FILE instead of printing")
                   ->type_name("FILE");
        std::vector<std::string> names;
        std::string list;
        // The same pass collects the names for the check and the text for the help, so both follow
        // kPresets.
        for (const Preset& preset : kPresets) {
            names.emplace_back(preset.name);
            if (!list.empty()) list.push_back(' ');
            list.append(preset.name);
        }
        // The target is a vector, so the argument takes several presets and the check looks at
        // them one by one.
        AddChoices(command.add_option("PRESET", presets_, list), names);
    }
    int Run() override {
        Opening start(table_);
        // The outer loop goes over the names as typed, so a preset works on the table that the
        // ones before it left, and a name given twice is applied twice. The order of kPresets has
        // no effect on the result.
        for (const std::string& name : presets_)
            for (const Preset& preset : kPresets)
                if (name == preset.name) preset.apply(start.table, start.random);
        if (out_->count() > 0) {
            // Scripts may name a pipe or a terminal, such as /dev/stdout.
            SaveToFile(outFile_, start.table.Weights(), SaveTargets::AlsoStreams);
        } else {
            std::cout << WeightFileText(start.table.Weights()) << '\n';
        }
        return kExitOk;
    }

  private:
    TableOptions table_;
    std::string outFile_;
    CLI::Option* out_ = nullptr;
    std::vector<std::string> presets_;
};

class ChancesCommand : public Command {
  public:
    const char* Name() const override { return "chances"; }
    const char* Description() const override {
        return "the exact chance of each number in use to stand in one combination";
    }
    void AddOptions(CLI::App& command) override {
        table_.AddWeightsTo(command);
        draw_.AddKAndNTo(command);
        draw_.AddCTo(command);
        command.add_flag("--tsv", tsv_, "tab-separated values with a header line");
    }
    int Run() override {
        const Opening start(table_);
        // An empty result stands for too few numbers in use and is handled before the rows are
        // touched.
        const auto rows = ChanceRows(start.table.Weights(), draw_.K, draw_.N, draw_.C);
        // The same line and status as combos, which could not draw these combinations either.
        if (!rows) return NotEnoughNumbers();
        WriteLines(tsv_ ? ChanceTsvLines(*rows) : ChanceTableLines(*rows));
        return kExitOk;
    }

  private:
    TableOptions table_;
    DrawOptions draw_;
    bool tsv_ = false;
};

class HistoryCommand : public Command {
  public:
    const char* Name() const override { return "history"; }
    const char* Description() const override {
        return "weights from a file of past draws: hot, cold or overdue numbers";
    }
    void AddOptions(CLI::App& command) override {
        // FILE is declared through the shared source, so it reads the same way here as in backtest
        // and check.
        source_.AddFileTo(command);
        game_.AddTo(command);
        mode_.AddTo(command);
        AddLastDraws(command, last_);
        source_.AddReadingTo(command);
        CLI::Option* tsv =
            command.add_flag("--tsv", tsv_, "tab-separated values with a header line");
        out_ = command.add_option("--out", outFile_, "save to FILE instead of printing")
                   ->type_name("FILE");
        CLI::Option* draws = command.add_flag(
            "--draws", draws_, "print the draws read instead, oldest first: date, then balls");
        // CLI11 applies an exclusion in both directions, so these three calls rule out every pair
        // of --tsv, --out and --draws. That is why the chain of branches in Run never has to pass
        // over an output the user asked for.
        tsv->excludes(out_);
        draws->excludes(tsv);
        draws->excludes(out_);
    }
    int Run() override {
        const DrawHistory history = source_.Read(game_);
        // Read lets a history without draws through, so the empty case has to be met here, before
        // weights are made from it.
        RequireDraws(history, source_.file);
        const HistoryWeights weights = WeighHistory(history, last_);
        // Only the two branches that write a weight file use this choice. The rows of --tsv are
        // made from all the weights and --draws prints draws, so --mode changes neither.
        const WeightArray& chosen = weights.Weights(mode_.Mode());
        if (draws_) {
            WriteLines(DrawListLines(history, last_));
        } else if (tsv_) {
            WriteLines(HistoryTsvLines(weights));
        } else if (out_->count() > 0) {
            SaveToFile(outFile_, chosen, SaveTargets::AlsoStreams);
        } else {
            std::cout << WeightFileText(chosen) << '\n';
        }
        // The summary follows on stderr in all four cases, which keeps it out of a weight file
        // made by redirecting stdout.
        std::cerr << HistorySummaryLine(history, weights) << '\n';
        return kExitOk;
    }

  private:
    HistorySource source_;
    GameOptions game_;
    ModeOption mode_;
    std::optional<int> last_;
    bool tsv_ = false;
    bool draws_ = false;
    std::string outFile_;
    CLI::Option* out_ = nullptr;
};

class BacktestCommand : public Command {
  public:
    const char* Name() const override { return "backtest"; }
    const char* Description() const override {
        return "would the weights have matched more of the past draws than uniform picks?";
    }
    void AddOptions(CLI::App& command) override {
        source_.AddFileTo(command);
        game_.AddTo(command);
        CLI::Option* mode = mode_.AddTo(command);
        table_.AddWeightsTo(command);
        // AddWeightsTo sets weightsOption, so it has to run before this line; until then the
        // pointer is null. The two options exclude each other because a test uses either weights
        // made from past draws or the fixed ones of a file.
        mode->excludes(table_.weightsOption);
        AddLastDraws(command, last_);
        AddWholeNumber(command, "--tests", "T", tests_, 1, kMaxTestedDraws,
                       "test the last T draws");
        source_.AddReadingTo(command);
        command.add_flag("--tsv", tsv_, "tab-separated values with a header line");
    }
    int Run() override {
        const DrawHistory history = source_.Read(game_);
        RequireDraws(history, source_.file);
        // A tested draw is judged by weights from the draws before it, so at least one must come
        // before the one tested. One draw alone passes RequireDraws but leaves nothing to weigh.
        if (history.Draws.size() < 2) ThrowFileError("Too few draws to test in %s", source_.file);
        const int N = game_.HighestOf(history);
        // Fixed starts empty, which leaves the weights to Mode and Last; a weight file fills it in
        // below.
        TestWeights weights{.Mode = mode_.Mode(), .Last = last_, .Fixed = std::nullopt};
        std::string tested = ModeWeightsText(mode_.name, last_);
        if (table_.weightsOption->count() > 0) {
            // A plain table is enough, since a backtest needs no pool and no random source of its
            // own. The description changes together with the weights, so the summary names what
            // was really tested.
            WeightTable table;
            table_.LoadInto(table);
            weights.Fixed = table.Weights();
            tested = "the weights of " + table_.weightsFile;
        }
        const std::optional<TestResult> result =
            Backtest(history.Draws, game_.K, N, weights, tests_);
        // The same line and status as chances, which could not weigh these numbers either.
        if (!result) return NotEnoughNumbers();
        // KMayBeWrong decides whether the verdict is held back, and the warnings about the reading
        // are added after the figures.
        const std::vector<std::string> summary =
            BacktestSummaryLines(result->Summary, history.Draws.size(), game_.K, N, tested,
                                 KMayBeWrong(history), HistoryWarnings(history));
        // The summary is shown either way. With --tsv it moves to stderr, so that a script reading
        // stdout meets only the header and the rows.
        if (tsv_) {
            WriteLines(BacktestTsvLines(*result, history.Draws));
            for (const std::string& line : summary) std::cerr << line << '\n';
        } else {
            WriteLines(summary);
        }
        return kExitOk;
    }

  private:
    HistorySource source_;
    GameOptions game_;
    ModeOption mode_;
    TableOptions table_;
    std::optional<int> last_;
    int tests_ = kDefaultTestedDraws;
    bool tsv_ = false;
};

class CheckCommand : public Command {
  public:
    const char* Name() const override { return "check"; }
    const char* Description() const override {
        return "how the combinations of a file matched the past draws";
    }
    void AddOptions(CLI::App& command) override {
        // Positional arguments are filled in the order they are declared, so LINES must come
        // before FILE; swapping the two declarations would swap the files.
        command.add_option("LINES", linesFile_, "a file of combinations, as combos writes them")
            ->required()
            ->type_name("LINES");
        source_.AddFileTo(command);
        game_.AddTo(command);
        AddLastDraws(command, last_);
        source_.AddReadingTo(command);
        command.add_flag("--tsv", tsv_, "tab-separated values with a header line");
    }
    int Run() override {
        const DrawHistory history = source_.Read(game_);
        RequireDraws(history, source_.file);
        // N is settled from the history before the lines are read, because a played line is judged
        // against K and 1..N.
        const int N = game_.HighestOf(history);
        // Lines to check share the size limit of draw files; a larger file ends in the message
        // given below.
        ReadResult read = ReadBounded(linesFile_, {kMaxDrawHistoryBytes, std::nullopt});
        ThrowIfReadFailed(read.error, linesFile_, "File too large for lines to check: %s");
        const PlayedLines played = ReadPlayedLines(read.bytes, game_.K, N);

        // The span only looks into history.Draws, so history has to stay alive and unchanged until
        // the table is made.
        const std::span<const Draw> all = history.Draws;
        // A --last beyond the history means all of it. Of 737 draws, --last 100 gives a count of
        // 100 and first = 637, while --last 1000 gives 737 and first = 0.
        const std::size_t count =
            last_ ? std::min(all.size(), static_cast<std::size_t>(*last_)) : all.size();
        const std::size_t first = all.size() - count;
        // CheckLines sees only the tail, so the draws it reports are counted from first. The table
        // is therefore given the whole history and first, to find the date or the place in the
        // file.
        const std::vector<LineCheck> checks = CheckLines(played.Lines, all.subspan(first), game_.K);
        WriteLines(tsv_ ? CheckTsvLines(checks, game_.K)
                        : CheckTableLines(checks, all, first, game_.K));
        std::cerr << CheckSummaryLine(checks.size(), played.PassedOver, count, all.size(), game_.K,
                                      N)
                  << '\n';
        return kExitOk;
    }

  private:
    std::string linesFile_;
    HistorySource source_;
    GameOptions game_;
    std::optional<int> last_;
    bool tsv_ = false;
};

// help [COMMAND]: the same text as --help, for those who type it as a word.
class HelpCommand : public Command {
  public:
    // The program is held by reference, so it must outlive this command; the names are a copy of
    // its own.
    HelpCommand(const CLI::App& program, std::vector<std::string> names)
        : program_(program), names_(std::move(names)) {}
    const char* Name() const override { return "help"; }
    const char* Description() const override {
        return "the program's help, or with a command that command's";
    }
    void AddOptions(CLI::App& command) override {
        CLI::Option* named =
            command.add_option("COMMAND", command_, "a command whose usage and options to show");
        // The refusal captures this and reads program_ when a wrong word is typed, not when the
        // option is declared, so it can draw on commands added after help.
        AddChoices(named, names_,
                   [this](const std::string& word) { return UnknownCommandText(word, program_); });
    }
    int Run() override {
        // No word leads to the program's help, and so would a word for which no command is found.
        const CLI::App* named = command_.empty() ? nullptr : FindCommand(program_, command_);
        std::cout << (named ? CommandHelp(*named) : ProgramHelp(program_));
        return kExitOk;
    }

  private:
    const CLI::App& program_;
    std::vector<std::string> names_;
    std::string command_;
};

// completions SHELL: the script that teaches a shell the commands and their options.
class CompletionsCommand : public Command {
  public:
    explicit CompletionsCommand(CLI::App& program) : program_(program) {}
    const char* Name() const override { return "completions"; }
    const char* Description() const override {
        return "the completion script of a shell, for the commands and their options";
    }
    void AddOptions(CLI::App& command) override {
        AddChoices(command.add_option("SHELL", shell_, "bash, zsh or fish")->required(),
                   CompletionShells());
    }
    int Run() override {
        // The script is made at the time of the run, when the commands have been declared on the
        // program, so it needs no list of its own to keep in step.
        std::cout << CompletionScript(program_, shell_);
        return kExitOk;
    }

  private:
    CLI::App& program_;
    std::string shell_;
};

}  // namespace

std::vector<std::unique_ptr<Command>> AllCommands(CLI::App& program) {
    // The parser keeps references to members of these objects. Holding them by unique_ptr keeps
    // their addresses fixed while the vector grows and when it is returned, but the caller has to
    // keep the vector until the chosen command has run.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<DrawCommand>());
    commands.push_back(std::make_unique<CombosCommand>());
    commands.push_back(std::make_unique<WeightsCommand>());
    commands.push_back(std::make_unique<ChancesCommand>());
    commands.push_back(std::make_unique<HistoryCommand>());
    commands.push_back(std::make_unique<BacktestCommand>());
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(MakeWheelCommand());
    // Takes the names from the commands built so far, so one added above is known to help without
    // further change.
    std::vector<std::string> names;
    for (const auto& command : commands) names.emplace_back(command->Name());
    // These two are written out because their objects do not exist yet: help takes the finished
    // list in its constructor. The words must match what their Name() returns, or help would
    // refuse a command that exists.
    names.emplace_back("help");
    names.emplace_back("completions");
    commands.push_back(std::make_unique<HelpCommand>(program, names));
    commands.push_back(std::make_unique<CompletionsCommand>(program));
    return commands;
}

}  // namespace ballwise::cli
