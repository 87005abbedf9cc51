// The past-draws dialog: reads a file of past draws, or the clipboard's text, for a game of K
// balls a draw and offers the weights made from its last draws, hot, cold or overdue, with
// the table of each number's counts behind its chart. It keeps the bytes read, so
// changing the options shows their effect without reading the file again. It writes no
// weight itself: the window takes Balls(), Numbers() and Weights() when it is accepted.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "DrawHistory.h"
#include "DrawLimits.h"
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

// What the file dialogs for past draws offer.
inline constexpr const char* kHistoryFilter = "Draw history|*.csv *.txt|*.*|*";

// The summary the CLI shows too, a phrase a line, then the warning about K when it applies.
QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights);

// The newest three draws as read, newest first, one a line: "2024-12-14  07 08 19 27 43".
QString NewestDrawsText(const DrawHistory& history);

class PastDrawsDialog : public TModalDialog {
    Q_OBJECT

  public:
    // A child of the window, in its font; its file dialog opens where every file dialog does.
    explicit PastDrawsDialog(QWidget& window);
    // Ends a running test of the draws before they go.
    ~PastDrawsDialog() override;

    // The file dialog of "File...", whose name and filter a caller may read.
    const TOpenDialog& FileDialog() const { return OpenDialog; }

    // The history as the options read it, and its counts and weights for the last draws.
    const DrawHistory& History() const { return history_; }
    const HistoryWeights& Counts() const { return counts_; }
    // What OK takes: the chosen mode's weights, for a game of Balls() from Numbers().
    const WeightArray& Weights() const;
    int Balls() const;
    int Numbers() const;

    // The window's game, K from 1..N, as the dialog opens: "Balls a draw" takes K, and a
    // history read is read again for it; "Numbers 1 to" takes N until a file is read.
    void SetGame(int K, int N);

    // Asks for a file and reads it. Throws BallwiseError, and then keeps the history it had.
    void Button_FileClick();
    // Reads the clipboard's text as a history named "pasted text", as Ctrl+V does.
    void Button_PasteClick();

    // What was read last, for others that read the same draws: its bytes, the name it is
    // shown by (a file's name, or "pasted text") and the options it was read with. Empty
    // before anything was read.
    bool HasRead() const { return read_; }
    const std::string& ReadBytes() const { return bytes_; }
    const QString& ReadName() const { return name_; }
    HistoryOptions Options() const;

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
    // Takes a history read from bytes by name, shown with a tip of where it came from; one
    // that is refused stays out, and the history read before stays.
    bool TakeHistory(std::string bytes, const QString& name, const QString& tip);
    std::optional<int> Last() const;
    HistoryMode Mode() const;
    // The draws of bytes as the options read them, in a game of at least 1..7.
    static DrawHistory ReadBytes(const std::string& bytes, HistoryOptions options);
    // After a change of the order, the columns, K or N: the kept bytes read again.
    void ReadAgain();
    // After a change of Last, or a new reading.
    void Weigh();
    // After a change of mode as well: the chart of the chosen weights.
    void ShowChart();
    void ColumnsChanged(QSpinBox* changed);
    // After any change: the test of the chosen weights on the last draws.
    void TestWeights();

    std::string bytes_;
    QString name_;       // the name of the file bytes_ came from, as shown
    bool read_ = false;  // bytes_ hold a file read
    // "Numbers 1 to" follows the highest ball read until the user picks one.
    bool numbersChosen_ = false;
    DrawHistory history_;
    HistoryWeights counts_;
};

}  // namespace ballwise
