// The undo steps of the weights on a QUndoStack.
#include "WeightHistory.h"

#include <QUndoCommand>
#include <optional>
#include <utility>

namespace ballwise {
namespace {

// The game a step changed, before and after, and how the window is set to one.
struct GameChange {
    WeightHistory::Game before, after;
    WeightHistory::GameSetter set;
};

class WeightStep : public QUndoCommand {
  public:
    WeightStep(WeightTable& table, const WeightArray& before, int spinner, bool mayJoin,
               std::optional<GameChange> game = std::nullopt)
        : table_(table),
          before_(before),
          after_(table.Weights()),
          spinner_(spinner),
          mayJoin_(mayJoin),
          game_(std::move(game)) {}

    void undo() override {
        if (game_ && game_->set) game_->set(game_->before);
        table_.SetWeights(before_);
    }

    // The stack redoes a step as it takes it, but the change has happened by then.
    void redo() override {
        if (taken_) {
            if (game_ && game_->set) game_->set(game_->after);
            table_.SetWeights(after_);
        }
        taken_ = true;
    }

    // Steps of one spinner share the spinner's number; the history decides whether they join.
    int id() const override { return spinner_ == 0 ? -1 : spinner_; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const WeightStep*>(other);
        if (!next->mayJoin_) return false;
        after_ = next->after_;
        setObsolete(after_ == before_);
        return true;
    }

  private:
    WeightTable& table_;
    WeightArray before_;
    WeightArray after_;
    int spinner_;
    bool mayJoin_;
    std::optional<GameChange> game_;
    bool taken_ = false;
};

}  // namespace

WeightHistory::WeightHistory(WeightTable& table)
    : table_(table), clock_([] { return std::chrono::steady_clock::now(); }) {
    stack_.setUndoLimit(kSteps);
}

void WeightHistory::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void WeightHistory::SetGameSetter(GameSetter setter) {
    setGame_ = std::move(setter);
}

void WeightHistory::RecordWithGame(const WeightArray& before, const Game& gameBefore,
                                   const Game& gameAfter) {
    if (before == table_.Weights() && gameBefore == gameAfter) return;
    EndSpinnerRun();
    stack_.push(
        new WeightStep(table_, before, 0, false, GameChange{gameBefore, gameAfter, setGame_}));
}

void WeightHistory::Record(const WeightArray& before) {
    if (before == table_.Weights()) return;
    EndSpinnerRun();
    Push(before, 0, false);
}

void WeightHistory::RecordSpinnerStep(int n, const WeightArray& before) {
    if (before == table_.Weights()) return;
    const auto now = clock_();
    const bool join = runSpinner_ == n && now - runLast_ <= kSpinnerMergeTime;
    const int stepsBefore = stack_.count();
    Push(before, n, join);
    // A run that came back to where it began has left no step, so the next press starts anew.
    if (join && stack_.count() < stepsBefore) {
        EndSpinnerRun();
        return;
    }
    runSpinner_ = n;
    runLast_ = now;
}

void WeightHistory::Push(const WeightArray& before, int spinner, bool merge) {
    stack_.push(new WeightStep(table_, before, spinner, merge));
}

void WeightHistory::Undo() {
    EndSpinnerRun();
    stack_.undo();
}

void WeightHistory::Redo() {
    EndSpinnerRun();
    stack_.redo();
}

}  // namespace ballwise
