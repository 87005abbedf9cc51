// The past-draws dialog: reads a file of past draws, or the clipboard's text, for a game of K balls
// a draw and offers the weights made from its last draws, hot, cold or overdue, with the table of
// each number's counts behind its chart. It is glue over a HistoryState, which keeps the file's
// text, so changing the options shows their effect without reading the file again. The file is read
// and decoded on a worker thread, so a slow pipe or a locked file never holds up the dialog:
// "Reading…" stands meanwhile, and Cancel ends the wait. It writes no weight itself: the window
// takes Balls(), Numbers() and Weights() when it is accepted.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "DrawHistory.h"
#include "DrawLimits.h"
#include "HistoryState.h"
#include "platform/FileDialogs.h"
#include "platform/ModalDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace ballwise {

class BacktestLine;
class DrawnChart;
class HistoryTableModel;

// The summary the CLI shows too, a phrase a line, then the warning about K when it applies.
QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights);

// The newest three draws as read, newest first, one a line: "2024-12-14  07 08 19 27 43".
QString NewestDrawsText(const DrawHistory& history);

// The file dialog's filter for a file of past draws, wherever one is opened.
inline constexpr const char* kHistoryFilter = "Draw history|*.csv *.txt|*.*|*";

// Where the file's name stands while it is read.
inline constexpr const char* kReadingText = "Reading…";

class PastDrawsDialog : public TModalDialog {
    Q_OBJECT

  public:
    // A child of the window, in its font; its file dialog opens where every file dialog does.
    explicit PastDrawsDialog(QWidget& window);
    // Ends a running test and a running read.
    ~PastDrawsDialog() override;

    // The file dialog of "File...", whose name and filter a caller may read.
    const TOpenDialog& FileDialog() const { return OpenDialog; }

    // The history as the options read it, and its counts and weights for the last draws.
    const DrawHistory& History() const { return state_.History(); }
    const HistoryWeights& Counts() const { return state_.Counts(); }
    // A file is being read; Cancel ends the wait.
    bool Reading() const { return reading_; }
    // What OK takes: the chosen mode's weights, for a game of Balls() from Numbers().
    const WeightArray& Weights() const;
    int Balls() const;
    int Numbers() const;

    // The window's game, K from 1..N, as the dialog opens: "Balls a draw" takes K, and a
    // history read is read again for it; "Numbers 1 to" takes N until a file is read.
    void SetGame(int K, int N);

    // Asks for a file and starts reading it. When the reading fails, the error shows and the
    // dialog keeps the history it had.
    void Button_FileClick();
    // Reads the clipboard's text as a history named "pasted text", as Ctrl+V does.
    void Button_PasteClick();

    // What was read last, for others that read the same draws: its cells, shared, the name
    // it is shown by (a file's name, or "pasted text") and the options it was read with.
    // Empty before anything was read.
    bool HasRead() const { return state_.HasText(); }
    const HistoryState::SharedCells& ReadCells() const { return state_.Cells(); }
    const QString& ReadName() const { return name_; }
    HistoryOptions Options() const;

    // Ends the reading of a file, if any, and closes as a dialog does.
    void done(int result) override;

  private:
    // The controls under the names of the dialog's design; each control's object name is its
    // member's name.
    QPushButton* Button_File = nullptr;
    QPushButton* Button_Paste = nullptr;
    QLabel* Label_File = nullptr;
    QRadioButton* RadioButton_Hot = nullptr;
    QRadioButton* RadioButton_Cold = nullptr;
    QRadioButton* RadioButton_Overdue = nullptr;
    QComboBox* ComboBox_Last = nullptr;
    QCheckBox* CheckBox_NewestFirst = nullptr;
    QComboBox* ComboBox_Balls = nullptr;
    QComboBox* ComboBox_Numbers = nullptr;
    QCheckBox* CheckBox_Columns = nullptr;
    QSpinBox* SpinBox_From = nullptr;
    QSpinBox* SpinBox_To = nullptr;
    QLabel* Label_Summary = nullptr;
    QLabel* Label_Newest = nullptr;
    BacktestLine* Label_Test = nullptr;
    DrawnChart* Chart = nullptr;
    // The numbers behind the chart, sortable by any column.
    QTableView* Table_Numbers = nullptr;
    HistoryTableModel* NumbersModel = nullptr;
    QSortFilterProxyModel* SortedNumbers = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;
    TOpenDialog OpenDialog;

    void CreateControls();
    void CreateNumbersTable();
    void LayOut();
    void Connect();
    void SetTabOrder();
    // The options a new history is read with: its own order, and the highest ball it holds
    // for its game.
    HistoryOptions NewHistoryOptions() const;
    // Takes a history read from text by name, shown with a tip of where it came from; one
    // that is refused stays out, and the history read before stays.
    bool TakeHistory(HistoryState::SharedCells cells, const HistoryOptions& options,
                     DrawHistory history, const QString& name, const QString& tip);
    std::optional<int> Last() const;
    HistoryMode Mode() const;
    // What a reading on the worker brings back.
    struct ReadOutcome {
        std::string path;
        HistoryState::SharedCells cells;
        HistoryOptions options;
        DrawHistory history;
        std::exception_ptr error;
    };
    void StartReading(std::string path, const HistoryOptions& options);
    void ReaderEnded(std::uint64_t request, ReadOutcome* reading);
    void FinishReading(std::uint64_t request, ReadOutcome& reading);
    // Lets the running read go unseen; its thread ends on its own, soon.
    void StopReading();
    void ShowFileName();
    // After a change of the order, the columns, K or N: the kept cells read again.
    void ReadAgain();
    // After a change of Last, or a new reading.
    void Weigh();
    // After a change of mode as well: the chart of the chosen weights.
    void ShowChart();
    void ColumnsChanged(QSpinBox* changed);
    // After any change: the test of the chosen weights on the last draws.
    void TestWeights();

    HistoryState state_;
    QString name_;  // the name the state's text came from, as shown: a file's, or "pasted text"
    QString path_;  // the same in full
    // "Numbers 1 to" follows the highest ball read until the user picks one.
    bool numbersChosen_ = false;
    bool reading_ = false;
    std::uint64_t readRequest_ = 0;  // the latest reading's; any other's result is stale
    // The readers by their request, the latest and any stopped one still ending; each is
    // joined when it has ended, or when the dialog goes.
    std::map<std::uint64_t, std::jthread> readers_;
};

}  // namespace ballwise
