// What a dialog knows of a draw history, without any widget: the cells of the text read from
// a file, the options they are read with (the game chosen among them), the draws they give
// and the weights of the last draws. A dialog is glue over it; the reading itself may run on
// a worker, through ReadCells and Read, and the state takes its result. The text is decoded
// and split once; a change of the game reads the same cells again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawHistory.h"

namespace ballwise {

class HistoryState {
  public:
    using SharedDraws = std::shared_ptr<const std::vector<Draw>>;
    // Shared and never changed, so that a worker that reads them may outlive the state.
    using SharedCells = std::shared_ptr<const HistoryCells>;

    // The cells of the bytes of a history, for Read and Take.
    static SharedCells ReadCells(std::string_view bytes);
    // The draws of the cells as options read them. A game that the file shows below 1..7 is
    // read as 1..7, the smallest game the window draws, so that the weights cover its numbers.
    static DrawHistory Read(const HistoryCells& cells, HistoryOptions options);

    // Cells and their reading by Read become the state's, weighed for last.
    void Take(SharedCells cells, const HistoryOptions& options, DrawHistory history,
              std::optional<int> last);
    // The kept cells read again with other options; nothing without them.
    void ReadAgain(const HistoryOptions& options);
    // The same draws weighed for another count of last draws.
    void Weigh(std::optional<int> last);

    bool HasText() const { return cells_ != nullptr; }
    // The kept text, decoded; empty before one is taken.
    const std::string& Text() const;
    const SharedCells& Cells() const { return cells_; }
    const HistoryOptions& Options() const { return options_; }
    const DrawHistory& History() const { return history_; }
    const HistoryWeights& Counts() const { return counts_; }
    std::optional<int> Last() const { return last_; }
    // The draws, shared and never changed, for a worker that may outlive the next change.
    const SharedDraws& Draws() const { return draws_; }

  private:
    void SetHistory(DrawHistory history);

    SharedCells cells_;
    HistoryOptions options_;
    DrawHistory history_;
    SharedDraws draws_ = std::make_shared<const std::vector<Draw>>();
    std::optional<int> last_;
    HistoryWeights counts_ = WeighHistory(DrawHistory{});
};

}  // namespace ballwise
