// Undo and redo of the weights: every change that alters at least one weight is one step, up to
// kSteps back. The 52 weights take part, and the game (K and N) where a step changes it with
// them; the memory slot and the log are left alone.
#pragma once

#include <QUndoStack>
#include <chrono>
#include <functional>

#include "WeightTable.h"

namespace ballwise {

class WeightHistory {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // K and N as the window's lists hold them.
    struct Game {
        int K = 0;
        int N = 0;
        friend bool operator==(const Game&, const Game&) = default;
    };
    // Sets the window's lists to a game when a step that changed it is undone or redone.
    using GameSetter = std::function<void(const Game&)>;

    static constexpr int kSteps = 100;
    // A held arrow or a quick run of presses on one spinner is undone as one step.
    static constexpr std::chrono::milliseconds kSpinnerMergeTime{2000};

    explicit WeightHistory(WeightTable& table);

    // Replaces the steady clock, so that merging can be tested without waiting.
    void SetClock(Clock clock);
    void SetGameSetter(GameSetter setter);

    // The weights have just gone from `before` to what the table holds now, as one step of its
    // own; nothing is recorded when no weight differs.
    void Record(const WeightArray& before);
    // The same for one step of spinner n. It joins the last step when that came from the same
    // spinner no more than kSpinnerMergeTime earlier and nothing else was recorded, undone or
    // redone since; steps that return to where the run began leave no step at all.
    void RecordSpinnerStep(int n, const WeightArray& before);
    // The weights and the game have changed together, as one step; nothing is recorded when
    // neither differs.
    void RecordWithGame(const WeightArray& before, const Game& gameBefore, const Game& gameAfter);

    // Each writes the whole set through the table's one operation, which notifies once. They
    // do nothing when there is no step to undo or redo.
    void Undo();
    void Redo();

    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }

  private:
    void Push(const WeightArray& before, int spinner, bool merge);
    void EndSpinnerRun() { runSpinner_ = 0; }

    WeightTable& table_;
    QUndoStack stack_;
    Clock clock_;
    GameSetter setGame_;
    // The spinner whose steps the top step gathers, 0 when none may join it, and when the
    // last of them came.
    int runSpinner_ = 0;
    std::chrono::steady_clock::time_point runLast_{};
};

}  // namespace ballwise
