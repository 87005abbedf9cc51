// Arbitrary bytes as a weight file: every weight stays within range, the file reader
// agrees with the text rules, and the saved text of the result gives the same table back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Error.h"
#include "WeightFile.h"
#include "WeightTable.h"

namespace {

namespace fs = std::filesystem;

// One private folder for the whole run, below TMPDIR, removed when the run ends.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "ballwise-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void Check(bool ok) {
    if (!ok) abort();
}

// The file reader must agree with the text rules, or refuse only an oversized first line.
void CheckFileLoad(std::string_view text, const ballwise::WeightTable& fromText) {
    using namespace ballwise;
    const std::string in = (Folder() / "in.sa").string();
    {
        std::ofstream out(in, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        Check(out.good());
    }
    WeightTable fromFile;
    int notifications = 0;
    fromFile.SetListener([&] { ++notifications; });
    try {
        LoadFromFile(in, fromFile);
        Check(fromFile.Weights() == fromText.Weights());
        Check(notifications == 1);
    } catch (const BallwiseError&) {
        // Only a first line beyond the bound may be refused, and then nothing changed.
        Check(text.substr(0, text.find('\r')).size() > kMaxWeightFileLine);
        Check(notifications == 0);
        Check(fromFile.Weights() == WeightTable().Weights());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ballwise;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    WeightTable fromText;
    ApplyWeightText(text, fromText);
    for (const auto w : fromText.Weights()) Check(w <= kMaxWeight);

    // Writing a file costs far more than reading the text, so only every 16th input goes
    // through the file too; the first always does, so a saved crashing input replays.
    static unsigned runs = 0;
    if (runs++ % 16 == 0) CheckFileLoad(text, fromText);

    // Start every weight elsewhere, so a weight the saved file failed to restore shows.
    WeightTable back;
    for (int n = 1; n <= kNumbers; ++n) {
        back.SetWeight(n, static_cast<std::uint8_t>((fromText.Weight(n) + 1) % (kMaxWeight + 1)));
    }
    // The text SaveToFile writes; the file round trip itself is left to the tests, since
    // its fsync would slow every run down to a crawl.
    const std::string saved = WeightFileText(fromText.Weights());
    Check(saved.size() >= 103 && saved.size() <= 207);
    Check(saved.find_first_not_of("0123456789 ") == std::string::npos);
    ApplyWeightText(saved, back);
    Check(back.Weights() == fromText.Weights());
    return 0;
}
