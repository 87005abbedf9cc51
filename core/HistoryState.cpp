// A draw history's state between readings.
#include "HistoryState.h"

#include <utility>

#include "DrawLimits.h"

namespace ballwise {

DrawHistory HistoryState::ReadText(std::string_view text, HistoryOptions options) {
    DrawHistory history = ReadDrawHistory(text, options);
    if (!options.N && !history.Draws.empty() && history.Highest < kNLimit.min) {
        options.N = kNLimit.min;
        history = ReadDrawHistory(text, options);
    }
    return history;
}

void HistoryState::Take(std::string text, const HistoryOptions& options, DrawHistory history,
                        std::optional<int> last) {
    text_ = std::move(text);
    hasText_ = true;
    options_ = options;
    last_ = last;
    SetHistory(std::move(history));
}

void HistoryState::ReadAgain(const HistoryOptions& options) {
    options_ = options;
    if (hasText_) SetHistory(ReadText(text_, options_));
}

void HistoryState::Weigh(std::optional<int> last) {
    last_ = last;
    counts_ = WeighHistory(history_, last_);
}

void HistoryState::SetHistory(DrawHistory history) {
    history_ = std::move(history);
    draws_ = std::make_shared<const std::vector<Draw>>(history_.Draws);
    counts_ = WeighHistory(history_, last_);
}

}  // namespace ballwise
