// The "Check lines..." dialog: checks a set of lines, the log's or a text file's, against the
// results of past draws, the file the past-draws dialog read last or another, and shows each
// line's best match and its matches in the newest draw. The results and a file of lines are
// read on workers, so the dialog answers while a slow or locked file is read, and the reading
// can be cancelled.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "Backtest.h"
#include "DrawHistory.h"
#include "ResultsReader.h"
#include "platform/FileDialogs.h"
#include "platform/ModalDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ballwise {

class CheckTableModel;

// What the window hands the dialog: its game, the log's lines and what the past-draws
// dialog read last, with the options it read it with.
struct CheckSources {
    int K = kKLimit.start;
    int N = kNLimit.start;
    QStringList logLines;
    std::optional<ResultsSource> pastDraws;
    HistoryOptions pastDrawsOptions;
};

// What a reading of results tells when it gives no draws: the error, the refusal or that it
// holds none; empty when it gave draws.
QString ResultsProblemText(const ResultsReading& reading, int K);

// A file of lines as the worker reads it: its text, or the error that stopped the read.
struct LinesReading {
    std::string text;
    std::exception_ptr error;
};
LinesReading ReadLinesFile(const std::string& path);

class CheckLinesDialog : public TModalDialog {
    Q_OBJECT

  public:
    CheckLinesDialog(QWidget& window, CheckSources sources);

    void Button_LinesFileClick();
    void Button_ResultsFileClick();

    // Whether results or a file of lines are being read, and the checks of the last read.
    bool Reading() const { return reader_.Reading() || linesReader_.Reading(); }
    const std::vector<LineCheck>& Checks() const { return checks_; }
    const DrawHistory& Results() const { return results_; }

  signals:
    // A reading of results or of a file of lines ended, and what it gave is shown.
    void Checked();

  private:
    QRadioButton* RadioButton_LogLines = nullptr;
    QRadioButton* RadioButton_LinesFile = nullptr;
    QPushButton* Button_LinesFile = nullptr;
    QLabel* Label_LinesFile = nullptr;
    QRadioButton* RadioButton_PastDraws = nullptr;
    QRadioButton* RadioButton_ResultsFile = nullptr;
    QPushButton* Button_ResultsFile = nullptr;
    QLabel* Label_ResultsFile = nullptr;
    QLabel* Label_Reading = nullptr;
    QPushButton* Button_StopReading = nullptr;
    QLabel* Label_Results = nullptr;
    QLabel* Label_Totals = nullptr;
    QLabel* Label_PassedOver = nullptr;
    QTableView* Table_Checks = nullptr;
    QPushButton* Button_Close = nullptr;
    CheckTableModel* ChecksModel = nullptr;
    TOpenDialog LinesDialog;
    TOpenDialog ResultsDialog;

    void CreateControls();
    void LayOut();
    void Connect();
    // Asks for a file; once one is chosen, shows its name and lets choice be checked.
    std::optional<QByteArray> ChooseFile(TOpenDialog& dialog, QLabel* label, QRadioButton* choice);
    // Checks choice, which then takes what it stands for; or takes it again.
    void Select(QRadioButton* choice, void (CheckLinesDialog::*take)());
    // Reads the chosen results afresh, and checks the lines once they are read.
    void ReadResults();
    void ResultsRead(const ResultsReading& reading);
    void StopReading();
    // Checks the chosen lines against the results read; reads a file of lines first.
    void CheckLines();
    void LinesRead(const LinesReading& reading);
    void ShowChecks(const std::string& linesText);
    // Shows "Reading…" and its Cancel while either reader reads.
    void ShowReading();

    CheckSources sources_;
    std::optional<ResultsSource> resultsFile_;
    QByteArray linesFile_;
    DrawHistory results_;
    std::vector<LineCheck> checks_;
    ResultsReader reader_;
    BackgroundRead<LinesReading> linesReader_;
};

}  // namespace ballwise
