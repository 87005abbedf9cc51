// draw, combos and weights: the window's "Start", "Start 2" and weight presets for scripts;
// chances: what the weights mean for one combination; history: weights from past draws.
#include "Commands.h"

#include <array>
#include <iostream>
#include <string>

#include "ChanceTable.h"
#include "Chances.h"
#include "CommandOptions.h"
#include "HistoryFile.h"
#include "HistoryText.h"
#include "RandomCombinations.h"
#include "SingleDraw.h"
#include "WeightFile.h"

namespace ballwise::cli {

namespace {

void WriteLines(const OutputLines& lines) {
    for (const std::string& line : lines) std::cout << line << '\n';
}

class DrawCommand : public Command {
  public:
    const char* Name() const override { return "draw"; }
    const char* Synopsis() const override {
        return "[--weights FILE] [-k K] [-n N] [--as-line] [--at HH:MM:SS.mmm]";
    }
    const char* Description() const override {
        return "every number in use once, in sorted groups of K";
    }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        draw_.AddKAndNTo(command);
        command.add_flag("--as-line", asLine_, "write the whole drawn order first");
    }
    int Run() override {
        WeightTable weights;
        table_.LoadInto(weights);
        RandomSource random = table_.MakeRandom();
        WeightedPool pool;
        const SingleDrawResult result =
            SingleDraw(pool, weights.Weights(), draw_.K, draw_.N, asLine_, random);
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
    const char* Synopsis() const override {
        return "[--weights FILE] [-k K] [-n N] [-c C] [--as-line] [--no-sort] [--at HH:MM:SS.mmm]";
    }
    const char* Description() const override { return "C random combinations of K numbers"; }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        draw_.AddKAndNTo(command);
        draw_.AddCTo(command);
        command.add_flag("--as-line", asLine_, "write the whole drawn order first");
        command.add_flag("--no-sort", noSort_, "keep the combinations in the order drawn");
    }
    int Run() override {
        WeightTable weights;
        table_.LoadInto(weights);
        RandomSource random = table_.MakeRandom();
        WeightedPool pool;
        const RandomCombinationsResult result = RandomCombinations(
            pool, weights.Weights(), draw_.K, draw_.N, draw_.C, asLine_, !noSort_, random);
        WriteLines(result.OutputLines);
        return result.TooFewNumbers ? kExitTooFewNumbers : kExitOk;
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
    const char* Synopsis() const override {
        return "[--weights FILE] [--at HH:MM:SS.mmm] [--out FILE] [PRESET ...]";
    }
    const char* Description() const override {
        return "the weight file after the presets, applied in the order given";
    }
    void AddOptions(CLI::App& command) override {
        table_.AddTo(command);
        out_ = command.add_option("--out", outFile_, "save to FILE instead of printing")
                   ->type_name("FILE");
        std::vector<std::string> names;
        std::string list;
        for (const Preset& preset : kPresets) {
            names.emplace_back(preset.name);
            if (!list.empty()) list.push_back(' ');
            list.append(preset.name);
        }
        command.add_option("PRESET", presets_, list)->check(CLI::IsMember(names));
    }
    int Run() override {
        WeightTable table;
        table_.LoadInto(table);
        RandomSource random = table_.MakeRandom();
        for (const std::string& name : presets_)
            for (const Preset& preset : kPresets)
                if (name == preset.name) preset.apply(table, random);
        if (out_->count() > 0) {
            // Scripts may name a pipe or a terminal, such as /dev/stdout.
            SaveToFile(outFile_, table.Weights(), SaveTargets::AlsoStreams);
        } else {
            std::cout << WeightFileText(table.Weights()) << '\n';
        }
        return kExitOk;
    }

  private:
    struct Preset {
        const char* name;
        void (*apply)(WeightTable&, RandomSource&);
    };
    // The seven buttons under the window's chart.
    static constexpr std::array<Preset, 7> kPresets{{
        {"zero", [](WeightTable& t, RandomSource&) { t.SetAllWeights(0); }},
        {"one", [](WeightTable& t, RandomSource&) { t.SetAllWeights(1); }},
        {"hundred", [](WeightTable& t, RandomSource&) { t.SetAllWeights(kMaxWeight); }},
        {"invert", [](WeightTable& t, RandomSource&) { t.InvertWeights(); }},
        {"step-up", [](WeightTable& t, RandomSource&) { t.StepUpWeights(); }},
        {"step-down", [](WeightTable& t, RandomSource&) { t.StepDownWeights(); }},
        {"random", [](WeightTable& t, RandomSource& r) { t.RandomWeights(r); }},
    }};

    TableOptions table_;
    std::string outFile_;
    CLI::Option* out_ = nullptr;
    std::vector<std::string> presets_;
};

class ChancesCommand : public Command {
  public:
    const char* Name() const override { return "chances"; }
    const char* Synopsis() const override {
        return "[--weights FILE] [-k K] [-n N] [-c C] [--tsv]";
    }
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
        WeightTable weights;
        table_.LoadInto(weights);
        const auto rows = ChanceRows(weights.Weights(), draw_.K, draw_.N, draw_.C);
        // The same line and status as combos, which could not draw these combinations either.
        if (!rows) {
            std::cout << kNotEnoughNumbersLine << '\n';
            return kExitTooFewNumbers;
        }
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
    const char* Synopsis() const override {
        return "FILE [--mode hot|cold|overdue] [--last M] [--newest-first] [--columns A-B] "
               "[--tsv | --out FILE]";
    }
    const char* Description() const override {
        return "weights from a file of past draws: hot, cold or overdue numbers";
    }
    void AddOptions(CLI::App& command) override {
        command.add_option("FILE", file_, "a file of past draws, one draw a line")
            ->required()
            ->type_name("FILE");
        std::vector<std::string> modes;
        for (const ModeName& mode : kModes) modes.emplace_back(mode.name);
        // Without a description of its own, the check would add its list to the type name.
        command
            .add_option("--mode", mode_,
                        "weigh up numbers drawn often, rarely or not for long, default hot")
            ->type_name("hot|cold|overdue")
            ->check(CLI::IsMember(modes).description(""));
        AddWholeNumber(command, "--last", "M", last_, 1, kMaxHistoryLast,
                       "count only the last M draws");
        command.add_flag("--newest-first", options_.NewestFirst,
                         "the file's first draw is its newest, when the dates do not tell");
        CLI::Validator columnRange(
            [](std::string& text) -> std::string {
                if (!ReadColumnRange(text))
                    return "'" + text + "' is no column range A-B within 1.." +
                           std::to_string(kMaxHistoryColumn);
                return {};
            },
            "");
        command
            .add_option_function<std::string>(
                "--columns",
                [this](const std::string& text) { options_.Columns = ReadColumnRange(text); },
                "only fields A..B of a line can be balls, 1.." + std::to_string(kMaxHistoryColumn))
            ->type_name("A-B")
            ->check(columnRange);
        CLI::Option* tsv =
            command.add_flag("--tsv", tsv_, "tab-separated values with a header line");
        out_ = command.add_option("--out", outFile_, "save to FILE instead of printing")
                   ->type_name("FILE");
        tsv->excludes(out_);
    }
    int Run() override {
        const DrawHistory history = LoadDrawHistory(file_, options_);
        const HistoryWeights weights = WeighHistory(history, last_);
        HistoryMode mode = HistoryMode::Hot;
        for (const ModeName& named : kModes)
            if (mode_ == named.name) mode = named.mode;
        const WeightArray& chosen = weights.Weights(mode);
        if (tsv_) {
            WriteLines(HistoryTsvLines(weights));
        } else if (out_->count() > 0) {
            SaveToFile(outFile_, chosen, SaveTargets::AlsoStreams);
        } else {
            std::cout << WeightFileText(chosen) << '\n';
        }
        std::cerr << HistorySummaryLine(history, weights) << '\n';
        return kExitOk;
    }

  private:
    struct ModeName {
        const char* name;
        HistoryMode mode;
    };
    static constexpr std::array<ModeName, 3> kModes{{
        {"hot", HistoryMode::Hot},
        {"cold", HistoryMode::Cold},
        {"overdue", HistoryMode::Overdue},
    }};

    std::string file_;
    std::string mode_ = "hot";
    std::optional<int> last_;
    HistoryOptions options_;
    bool tsv_ = false;
    std::string outFile_;
    CLI::Option* out_ = nullptr;
};

}  // namespace

std::vector<std::unique_ptr<Command>> AllCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<DrawCommand>());
    commands.push_back(std::make_unique<CombosCommand>());
    commands.push_back(std::make_unique<WeightsCommand>());
    commands.push_back(std::make_unique<ChancesCommand>());
    commands.push_back(std::make_unique<HistoryCommand>());
    return commands;
}

}  // namespace ballwise::cli
