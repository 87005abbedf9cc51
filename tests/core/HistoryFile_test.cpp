// A draw history's file: the bounds of its read and the messages of its faults.
#include "HistoryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Error.h"
#include "TempFolder.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

class HistoryFileTest : public TempFolderTest {
  protected:
    // Takes a bare name, while the base's Write that it hides gets the full path. It returns that
    // path because the expected messages quote it.
    std::string Write(const std::string& name, const std::string& bytes) const {
        TempFolderTest::Write(Path(name), bytes);
        return Path(name);
    }
};

// Folds the outcome of a load into one string, so that accepted and refused files fit one table:
// what() alone when the reason is empty, otherwise what(), a colon and the reason. An exception of
// another type passes through and fails the test.
std::string ErrorLine(const std::string& path) {
    try {
        LoadDrawHistory(path);
    } catch (const BallwiseError& e) {
        return e.Reason().empty() ? e.what() : std::string(e.what()) + ": " + e.Reason();
    }
    return "no error";
}

TEST_F(HistoryFileTest, FaultsHaveTheirMessages) {
    // The largest history accepted is exactly the limit; one byte more is too large.
    std::string atLimit = "1 2 3 4 5 6\n";
    // The padding is spaces after the newline, so the file reaches the limit in bytes while still
    // holding one draw.
    atLimit.resize(kMaxDrawHistoryBytes, ' ');
    const std::string fits = Write("fits.csv", atLimit);
    const std::string tooLarge = Write("large.csv", atLimit + " ");
    const std::string noDraws = Write("none.csv", "Date,Ball 1,Ball 2\n# nothing yet\n");
    // The 59 is in the first line only: the valid draw after it must not save the file.
    const std::string bigGame = Write("big.csv", "1 2 3 4 5 59\n1 2 3 4 5 6\n");
    const std::string missing = (folder_ / "missing.csv").string();
    const std::string folder = (folder_ / "sub").string();
    fs::create_directory(folder);
    // Nothing opens this FIFO for writing, so its row takes the two seconds its message names.
    // Without the FIFO that row would meet a different error, hence ASSERT.
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);

    struct Row {
        const char* name;
        std::string path;
        std::string error;
    };
    const Row rows[] = {
        {"at the limit", fits, "no error"},
        {"one byte over", tooLarge, "File too large for a draw history: " + tooLarge},
        {"no draws", noDraws, "No draws of 6 balls in " + noDraws},
        {"a game beyond the numbers", bigGame,
         bigGame + " holds balls up to 59; Ballwise weighs the numbers 1 to 52"},
        {"missing", missing, "Cannot open file " + missing + ": No such file or directory"},
        {"folder", folder, "Cannot open file " + folder + ": Is a directory"},
        {"FIFO without writer waits for one", (folder_ / "fifo").string(),
         "Stream read error: " + (folder_ / "fifo").string() + ": No data arrived for 2 s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorLine(row.path), row.error);
    }
    EXPECT_EQ(LoadDrawHistory(fits).Draws.size(), 1u);
}

}  // namespace
}  // namespace ballwise
