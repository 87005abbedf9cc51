// The wheel subcommand's options, its words and its run.
#include "WheelCommand.h"

#include "CommandOptions.h"
#include "DrawLimits.h"
#include "Error.h"
#include "NumberText.h"
#include "TextTable.h"
#include "WeightFile.h"
#include "WheelText.h"

namespace ballwise::cli {

namespace {

// Refusals are worded here, and written as every other error of the program is.
const std::string kPrefix = std::string(kProgram) + ": ";

// Up to 18 digits, so that any effort a 64-bit count holds can be asked for.
std::optional<std::int64_t> ReadEffort(const std::string& text) {
    // The length limit keeps the arithmetic below from overflowing: eighteen nines stay under the
    // 64-bit maximum of about 9.2e18. Leading zeros count towards the 18.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        // A sign is refused along with everything else that is no digit, so the result is never
        // negative.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// K, T and P take any whole number here: whether it fits is the wheel's refusal to word.
void AddCount(CLI::App& command, const std::string& name, const std::string& metavariable,
              std::optional<long long>& value, const std::string& description) {
    // The callback keeps a reference to value, so the options must outlive the parse, while name
    // is copied into the check because it runs after this function has returned. CLI11 runs the
    // check before the callback, which is why the callback can dereference without a test. An
    // option not given leaves value empty.
    command
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *ReadWholeNumber(text); },
            description)
        ->type_name(metavariable)
        ->check(CLI::Validator(
            [name](std::string& text) -> std::string {
                // To CLI11 an empty string means accepted and any other is the error's text. The
                // name is repeated in it because UsageErrorText cuts off the one CLI11 puts in
                // front.
                return ReadWholeNumber(text) ? ""
                                             : name + " takes a whole number, not '" + text + "'";
            },
            ""));
}

std::string LineText(const WheelLine& line) {
    std::string text;
    for (const int n : line) {
        if (!text.empty()) text += ' ';
        AppendPadded(text, n, kNumbers);
    }
    return text;
}

std::string Lines(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// The numbers of the request, or the sentence of why there are none.
struct Numbers {
    std::vector<int> numbers;
    // The list as typed, for the refusal to quote; it stays empty when the numbers come from a
    // weight file.
    std::string list;
    // Set from a list only. Trouble with a weight file arrives as an exception, which RunWheel
    // catches.
    WheelRefusal refusal = WheelRefusal::None;
    long long offending = 0;
};

// Needs one of the two sources set, as RunWheel makes sure of: without a list, weightsFile is
// dereferenced untested.
Numbers ReadNumbers(const WheelOptions& options) {
    Numbers read;
    if (options.numbers) {
        read.list = *options.numbers;
        NumberList list = ReadNumberList(*options.numbers);
        read.numbers = std::move(list.Numbers);
        read.refusal = list.Refusal;
        read.offending = list.Offending;
        return read;
    }
    WeightTable table;
    LoadFromFile(*options.weightsFile, table);
    // N narrows the numbers on this path alone; a typed list is read without regard to it.
    read.numbers = WheelNumbersInUse(table.Weights(), options.N);
    return read;
}

}  // namespace

// The declaration order is also the order of the help. Callbacks and bindings point into options,
// which must stay in place until the parse is done.
void AddWheelOptions(CLI::App& command, WheelOptions& options) {
    AddCount(command, "-k", "K", options.K, "numbers a line, 2..7");
    AddCount(command, "--match", "T", options.T, "a line holds T of the drawn balls, 2..K");
    AddCount(command, "--if", "P", options.P,
             "whenever P of the drawn balls are among the numbers, T..K, default T");
    // P is not required: RunWheel puts T in its place when it is missing.
    command.get_option("-k")->required();
    command.get_option("--match")->required();
    CLI::Option* numbers =
        command.add_option("--numbers", options.numbers, "the numbers, as 1-12 or 3,7,9-15,40-44")
            ->type_name("LIST");
    CLI::Option* weights =
        command
            .add_option("--weights", options.weightsFile,
                        "the numbers of 1..N with a weight above 0 in a weight file")
            ->type_name("FILE");
    // The parser refuses both sources together, but not the absence of both; RunWheel does that.
    numbers->excludes(weights);
    AddWholeNumber(command, "-n", "N", options.N, kNLimit.min, kNLimit.max,
                   "highest number taking part");
    command
        .add_option_function<std::string>(
            "--effort", [&options](const std::string& text) { options.effort = *ReadEffort(text); },
            "steps of the search, default " + std::to_string(kDefaultWheelEffort))
        ->type_name("E")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The test asks whether a value came back, not whether it is above 0, so an effort
                // of 0 passes here.
                return ReadEffort(text)
                           ? ""
                           : "--effort takes a whole number of steps, not '" + text + "'";
            },
            ""));
    command.add_flag("--odds", options.odds,
                     "add the odds in one draw of K from N, beside as many random lines");
}

// Each case uses only what its sentence needs: list for an unreadable list, offending for a number
// out of range, count for too few or too many. Callers can pass all of them whatever the refusal
// is.
std::string WheelRefusalText(WheelRefusal refusal, const WheelGame& game, std::size_t count,
                             const std::string& list, long long offending) {
    const std::string k = std::to_string(game.K);
    switch (refusal) {
        case WheelRefusal::None:
            return {};
        case WheelRefusal::KOutOfRange:
            return "lines of " + k + " numbers cannot be wheeled: K must lie within 2..7";
        case WheelRefusal::MatchOutOfRange:
            return "--match " + std::to_string(game.T) + " must lie within 2.." + k;
        case WheelRefusal::IfBelowMatch:
            return "--if " + std::to_string(game.P) + " must be at least --match " +
                   std::to_string(game.T);
        case WheelRefusal::IfAboveK:
            return "--if " + std::to_string(game.P) + " must be at most K, " + k;
        case WheelRefusal::ListUnreadable:
            return "'" + list + "' is no list of numbers such as 1-12 or 3,7,9-15,40-44";
        case WheelRefusal::NumberOutOfRange:
            return std::to_string(offending) + " is not a number in 1.." + std::to_string(kNumbers);
        // With K = 6 and six numbers this reads "6 numbers are too few for lines of 6: a wheel
        // takes 7 or more".
        case WheelRefusal::TooFewNumbers:
            return std::to_string(count) + " numbers are too few for lines of " + k +
                   ": a wheel takes " + std::to_string(game.K + 1) + " or more";
        case WheelRefusal::TooManyNumbers:
            return std::to_string(count) + " numbers are too many for a wheel: it takes " +
                   std::to_string(kMaxWheelNumbers) + " at most";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn of a refusal left without words.
    return {};
}

std::vector<std::string> WheelOddsLines(const std::vector<WheelOddsRow>& rows, std::size_t lines,
                                        int K, int N) {
    std::vector<std::vector<std::string>> cells{
        {"a line holds", "this wheel", Lines(lines) + " at random"}};
    for (const WheelOddsRow& row : rows) {
        // The top tier goes without "or more", since a line of K cannot hold more than K: for K =
        // 6, a row of 3 reads "3 or more" and a row of 6 just "6".
        const std::string tier =
            row.Match == K ? std::to_string(K) : std::to_string(row.Match) + " or more";
        cells.push_back({tier, OneInText(row.Wheel), OneInText(row.Random)});
    }
    std::vector<std::string> text{"Odds in one draw of " + std::to_string(K) + " from " +
                                  std::to_string(N) + ":"};
    // The tiers are aligned left and both columns of odds right.
    for (std::string& line : AlignedLines(cells, 1)) text.push_back(std::move(line));
    return text;
}

// Everything that can be refused is settled before the search, and the check comes before the
// first line is written, so out stays empty unless the wheel holds.
int RunWheel(const WheelOptions& options, std::ostream& out, std::ostream& err) {
    // The parser already demands both options, but a direct caller may leave them out, and they
    // are dereferenced below.
    if (!options.K || !options.T) {
        err << kPrefix << "a wheel needs -k K and --match T\n";
        return kExitError;
    }
    if (!options.numbers && !options.weightsFile) {
        err << kPrefix << "a wheel needs its numbers: --numbers LIST or --weights FILE\n";
        return kExitError;
    }
    // Beyond int, every count is out of range alike.
    const auto clamped = [](long long v) { return static_cast<int>(std::min(v, 1000LL)); };
    // The cap of 1000 lies far above the largest K of 7, so a huge count is still refused after
    // it. Without --if, P equals T: --match 4 alone means that 4 drawn balls among the numbers put
    // 4 on a line.
    const WheelGame game{clamped(*options.K), clamped(*options.T),
                         clamped(options.P.value_or(*options.T))};
    Numbers read;
    try {
        read = ReadNumbers(options);
    } catch (const BallwiseError& e) {
        err << kPrefix << e.what() << (e.Reason().empty() ? "" : ": " + e.Reason()) << '\n';
        return kExitError;
    }
    // Runs even when the list was refused, with whatever numbers were read, so that a bad K, T or
    // P is still reported first.
    WheelRefusal refusal = CheckWheelRequest(game, read.numbers.size());
    // K, T and P first: a list of the wrong size means little before them.
    if (refusal == WheelRefusal::None || refusal == WheelRefusal::TooFewNumbers ||
        refusal == WheelRefusal::TooManyNumbers) {
        // The size of a refused list says nothing, so the list's own refusal takes the place of
        // one about too few or too many numbers.
        if (read.refusal != WheelRefusal::None) refusal = read.refusal;
    }
    if (refusal != WheelRefusal::None) {
        err << kPrefix
            << WheelRefusalText(refusal, game, read.numbers.size(), read.list, read.offending)
            << '\n';
        return kExitError;
    }

    // The result is dereferenced without a test, so the refusals above must stay ahead of this
    // call.
    const std::vector<WheelLine> lines = *SearchWheel(read.numbers, game, options.effort);
    // Tests the finished lines against the same T and P instead of relying on the search, and
    // counts the cases that the summary reports.
    const WheelCheck check = CheckWheel(lines, read.numbers, game.T, game.P);
    if (!check.Holds) {
        err << kPrefix << "the wheel found misses a case of " << game.P
            << " numbers; this is a bug, and its lines are not written\n";
        return kExitCheckFailed;
    }
    // Only the lines go to out; the summary and the odds go to err, so redirected output holds
    // nothing but lines.
    for (const WheelLine& line : lines) out << LineText(line) << '\n';
    const int v = static_cast<int>(read.numbers.size());
    err << WheelSummaryLine(lines.size(), v, game, check.Cases) << '\n';
    // The random side gets as many lines as the wheel has, so that both columns compare equal
    // numbers of lines.
    if (options.odds)
        for (const std::string& line :
             WheelOddsLines(WheelOdds(lines, game.K, options.N), lines.size(), game.K, options.N))
            err << line << '\n';
    return kExitOk;
}

namespace {

class WheelCommand : public Command {
  public:
    const char* Name() const override { return "wheel"; }
    const char* Description() const override {
        return "the fewest lines found that hold T whenever P drawn balls are among the numbers";
    }
    void AddOptions(CLI::App& command) override { AddWheelOptions(command, options_); }
    int Run() override { return RunWheel(options_, std::cout, std::cerr); }

  private:
    // AddOptions hands out references into this member and Run reads it after the parse, so the
    // same object must serve both calls and live through the parse between them.
    WheelOptions options_;
};

}  // namespace

std::unique_ptr<Command> MakeWheelCommand() {
    return std::make_unique<WheelCommand>();
}

}  // namespace ballwise::cli
