// What a dialog knows of a draw history, without any widget: the text read from a file, the
// options it is read with (the game chosen among them), the draws they give and the weights
// of the last draws. A dialog is glue over it; the reading itself may run on a worker,
// through ReadText, and the state takes its result.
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

    // The draws of text as options read them. A game that the file shows below 1..7 is read
    // as 1..7, the smallest game the window draws, so that the weights cover its numbers.
    static DrawHistory ReadText(std::string_view text, HistoryOptions options);

    // A text and its reading by ReadText become the state's, weighed for last.
    void Take(std::string text, const HistoryOptions& options, DrawHistory history,
              std::optional<int> last);
    // The kept text read again with other options; nothing without a text.
    void ReadAgain(const HistoryOptions& options);
    // The same draws weighed for another count of last draws.
    void Weigh(std::optional<int> last);

    bool HasText() const { return hasText_; }
    const std::string& Text() const { return text_; }
    const HistoryOptions& Options() const { return options_; }
    const DrawHistory& History() const { return history_; }
    const HistoryWeights& Counts() const { return counts_; }
    std::optional<int> Last() const { return last_; }
    // The draws, shared and never changed, for a worker that may outlive the next change.
    const SharedDraws& Draws() const { return draws_; }

  private:
    void SetHistory(DrawHistory history);

    std::string text_;
    bool hasText_ = false;
    HistoryOptions options_;
    DrawHistory history_;
    SharedDraws draws_ = std::make_shared<const std::vector<Draw>>();
    std::optional<int> last_;
    HistoryWeights counts_ = WeighHistory(DrawHistory{});
};

}  // namespace ballwise
