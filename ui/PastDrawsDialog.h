// The past-draws dialog: reads a file of past draws and offers the weights made from its
// last draws, hot, cold or overdue. It keeps the file's bytes, so changing the options
// shows their effect without reading the file again. It writes no weight itself: the window
// takes Weights() when the dialog is accepted.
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
class QSpinBox;

namespace ballwise {

class BacktestLine;
class DrawnChart;

// "%d draws from %s to %s, numbers 1..%d, last %d used" when every draw has its date, else
// without the dates; "all used" in place of "last %d used" when the last draws counted are
// all there are. Dates read YYYY-MM-DD.
QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights);

class PastDrawsDialog : public TModalDialog {
    Q_OBJECT

  public:
    // A child of the window, in its font; its file dialog opens where every file dialog does.
    explicit PastDrawsDialog(QWidget& window);
    // Ends a running test of the draws before they go.
    ~PastDrawsDialog() override;

    QPushButton* Button_File = nullptr;
    QLabel* Label_File = nullptr;
    QRadioButton* RadioButton_Hot = nullptr;
    QRadioButton* RadioButton_Cold = nullptr;
    QRadioButton* RadioButton_Overdue = nullptr;
    QComboBox* ComboBox_Last = nullptr;
    QCheckBox* CheckBox_NewestFirst = nullptr;
    QCheckBox* CheckBox_Columns = nullptr;
    QSpinBox* SpinBox_From = nullptr;
    QSpinBox* SpinBox_To = nullptr;
    QLabel* Label_Summary = nullptr;
    BacktestLine* Label_Test = nullptr;
    DrawnChart* Chart = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;
    TOpenDialog OpenDialog;

    // The history as the options read it, and its counts and weights for the last draws.
    const DrawHistory& History() const { return history_; }
    const HistoryWeights& Counts() const { return counts_; }
    // What OK takes: the chosen mode's weights.
    const WeightArray& Weights() const;

    // The window's game, K from 1..N, as the dialog opens: what the test is made for.
    void SetGame(int K, int N);

    // Asks for a file and reads it. Throws BallwiseError, and then keeps the history it had.
    void Button_FileClick();

  private:
    void CreateControls();
    HistoryOptions Options() const;
    std::optional<int> Last() const;
    HistoryMode Mode() const;
    // After a change of the order or the columns: the kept bytes read again.
    void ReadAgain();
    // After a change of Last, or a new reading.
    void Weigh();
    void ColumnsChanged(QSpinBox* changed);
    // After any change: the test of the chosen weights on the last draws.
    void TestWeights();

    std::string bytes_;
    bool read_ = false;  // bytes_ hold a file that gave draws when it was read
    DrawHistory history_;
    HistoryWeights counts_;
    int K_ = kKLimit.start;
    int N_ = kNLimit.start;
};

}  // namespace ballwise
