// A draw history's state between readings.
#include "HistoryState.h"

#include <utility>

#include "DrawLimits.h"

namespace ballwise {

// Keeps the cells, options, draws and weights of one reading in step. ReadCells and Read are
// static and touch no state, so their results can be made elsewhere and handed to Take. Take and
// ReadAgain both end in SetHistory, which replaces the history, the shared draws and the weights
// together.
HistoryState::SharedCells HistoryState::ReadCells(std::string_view bytes) {
    return std::make_shared<const HistoryCells>(ReadHistoryCells(bytes));
}

DrawHistory HistoryState::Read(const HistoryCells& cells, HistoryOptions options) {
    DrawHistory history = ReadDrawHistory(cells, options);
    if (!options.N && !history.Draws.empty() && history.Highest < kNLimit.min) {
        options.N = kNLimit.min;
        history = ReadDrawHistory(cells, options);
    }
    return history;
}

void HistoryState::Take(SharedCells cells, const HistoryOptions& options, DrawHistory history,
                        std::optional<int> last) {
    cells_ = std::move(cells);
    options_ = options;
    // Set before SetHistory, which weighs with last_.
    last_ = last;
    SetHistory(std::move(history));
}

void HistoryState::ReadAgain(const HistoryOptions& options) {
    options_ = options;
    if (cells_) SetHistory(Read(*cells_, options_));
}

void HistoryState::Weigh(std::optional<int> last) {
    last_ = last;
    counts_ = WeighHistory(history_, last_);
}

const std::string& HistoryState::Text() const {
    static const std::string kNone;
    return cells_ ? cells_->Text : kNone;
}

void HistoryState::SetHistory(DrawHistory history) {
    history_ = std::move(history);
    // A new vector each time: a holder of the earlier pointer keeps its draws unchanged.
    draws_ = std::make_shared<const std::vector<Draw>>(history_.Draws);
    counts_ = WeighHistory(history_, last_);
}

}  // namespace ballwise
