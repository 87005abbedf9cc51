/*
 * Checks lines of numbers against past draws in two stages, each fed by a pair of radio buttons.
 * ReadResults clears what is shown and starts a background read; ResultsRead keeps the draws and
 * calls CheckLines, which checks the log's lines at once or first starts a second background read
 * for a file of lines. Both ways end in ShowChecks, which fills the table and the totals. An empty
 * results_ is the shared sign that there is nothing to check against, so a new choice of lines
 * does nothing until results have arrived. Checked is emitted at the end of a reading, failed ones
 * included.
 */
#include "CheckLinesDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "CheckTable.h"
#include "Error.h"
#include "FileAccess.h"
#include "FormParts.h"
#include "HistorySummary.h"
#include "LogLines.h"
#include "PastDrawsDialog.h"
#include "platform/Application.h"
#include "platform/FileNames.h"

namespace ballwise {

namespace {

// A control under its object name, with its caption when it takes one.
template <typename Control>
Control* NamedWith(QWidget* parent, const char* name, const QString& text = {}) {
    auto* control = Named<Control>(parent, name);
    // The requires test is settled at compile time: a QTableView has no setText, so the call is
    // dropped for it and the text is ignored.
    if constexpr (requires { control->setText(text); }) control->setText(text);
    return control;
}

// The room the dialog gives its table: it stays within the window it opens over.
constexpr int kTableWidth = 940;
constexpr int kTableHeight = 300;

// Cuts after the last slash while the path is still bytes. For "a/b.txt" the slash is at 1, so the
// name starts at 2; with no slash lastIndexOf gives -1, and mid(0) keeps the whole path.
QString FileNameOnly(const QByteArray& path) {
    return ShownFileName(path.mid(path.lastIndexOf('/') + 1));
}

}  // namespace

// Runs on the reader's worker, so a BallwiseError is not thrown on from here but carried in the
// reading; LinesRead throws it again in the dialog.
LinesReading ReadLinesFile(const std::string& path) {
    LinesReading reading;
    try {
        ReadResult read = ReadBounded(path, {kMaxDrawHistoryBytes, std::nullopt});
        // Comes before the bytes are taken, so a failed read leaves text empty and only error set.
        ThrowIfReadFailed(read.error, path, "File too large for lines to check: %s");
        reading.text = std::move(read.bytes);
    } catch (const BallwiseError&) {
        reading.error = std::current_exception();
    }
    return reading;
}

// The first case that applies gives the text: a failed read, then a refused history, then one with
// no draws. ResultsRead takes an empty string as success, so each failure must return some text.
QString ResultsProblemText(const ResultsReading& reading, int K) {
    if (!reading.error.isEmpty()) {
        return reading.reason.isEmpty() ? reading.error
                                        : reading.error + QLatin1Char('\n') + reading.reason;
    }
    if (reading.history.Refusal != HistoryRefusal::None) {
        return QString::fromStdString(
            BeyondGameText(reading.history, reading.name.toStdString(), kWindowNumbersSetting));
    }
    if (reading.history.Draws.empty()) {
        return QString::fromStdString(NoDrawsText(K, reading.name.toStdString()));
    }
    return {};
}

// CreateControls must run first, because LayOut and Connect use the pointers it fills. Both
// readers hand their results to this dialog through callbacks that hold this.
CheckLinesDialog::CheckLinesDialog(QWidget& window, CheckSources sources)
    : TModalDialog(&window),
      sources_(std::move(sources)),
      reader_([this](const ResultsReading& reading) { ResultsRead(reading); }),
      linesReader_([this](const LinesReading& reading) { LinesRead(reading); }) {
    setObjectName(QStringLiteral("CheckLinesDialog"));
    setWindowTitle(QStringLiteral("Check lines"));
    TakeWindowLook(*this, window);
    LinesDialog.Filter = QStringLiteral("Lines|*.txt|*.*|*");
    ResultsDialog.Filter = QString::fromLatin1(kHistoryFilter);
    CreateControls();
    LayOut();
    Connect();
    // No read has begun yet, so this hides the reading label and its Cancel button.
    ShowReading();
    if (sources_.pastDraws) {
        RadioButton_PastDraws->setChecked(true);
        ReadResults();
    } else {
        // With no past draws neither results button is checked and results_ stays empty, so
        // switching between the kinds of lines checks nothing until a results file is chosen.
        RadioButton_PastDraws->setEnabled(false);
        Label_Results->setText(QStringLiteral("Choose a file of results."));
    }
}

void CheckLinesDialog::CreateControls() {
    RadioButton_LogLines =
        NamedWith<QRadioButton>(this, "RadioButton_LogLines", QStringLiteral("The log's lines"));
    // Checked before Connect has run, so this starting choice sets off no CheckLines.
    RadioButton_LogLines->setChecked(true);
    RadioButton_LinesFile =
        NamedWith<QRadioButton>(this, "RadioButton_LinesFile", QStringLiteral("A file of lines"));
    // Stays disabled until ChooseFile has a path; before that linesFile_ is empty and there would
    // be nothing to read.
    RadioButton_LinesFile->setEnabled(false);
    Button_LinesFile = NamedWith<QPushButton>(this, "Button_LinesFile", QStringLiteral("File..."));
    // Both file buttons show the same caption, so a screen reader needs a fuller name to tell them
    // apart.
    Button_LinesFile->setAccessibleName(QStringLiteral("File of lines..."));
    Label_LinesFile = NamedWith<QLabel>(this, "Label_LinesFile");
    const QString past = sources_.pastDraws
                             ? QStringLiteral("Past draws: ") + sources_.pastDraws->name
                             : QStringLiteral("Past draws: none read");
    RadioButton_PastDraws = NamedWith<QRadioButton>(this, "RadioButton_PastDraws", past);
    RadioButton_ResultsFile =
        NamedWith<QRadioButton>(this, "RadioButton_ResultsFile", QStringLiteral("Another file"));
    RadioButton_ResultsFile->setEnabled(false);
    Button_ResultsFile =
        NamedWith<QPushButton>(this, "Button_ResultsFile", QStringLiteral("File..."));
    Button_ResultsFile->setAccessibleName(QStringLiteral("File of results..."));
    Label_ResultsFile = NamedWith<QLabel>(this, "Label_ResultsFile");
    Label_Reading = NamedWith<QLabel>(this, "Label_Reading", QStringLiteral("Reading…"));
    Button_StopReading =
        NamedWith<QPushButton>(this, "Button_StopReading", QStringLiteral("Cancel"));
    Button_StopReading->setAccessibleName(QStringLiteral("Cancel reading"));
    Label_Results = NamedWith<QLabel>(this, "Label_Results");
    Label_Totals = NamedWith<QLabel>(this, "Label_Totals");
    Label_PassedOver = NamedWith<QLabel>(this, "Label_PassedOver");
    // These labels show file names and messages. A QLabel left on its automatic format would
    // render text that looks like HTML, such as a file named "<b>x</b>.txt", as markup instead of
    // showing it as it is.
    for (QLabel* label :
         {Label_LinesFile, Label_ResultsFile, Label_Results, Label_Totals, Label_PassedOver}) {
        label->setTextFormat(Qt::PlainText);
    }
    Label_Results->setWordWrap(true);
    Label_Results->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ChecksModel = new CheckTableModel(this);
    ChecksModel->SetChecks({}, {}, sources_.K);
    Table_Checks = NamedWith<QTableView>(this, "Table_Checks");
    Table_Checks->setAccessibleName(QStringLiteral("Checked lines"));
    Table_Checks->setModel(ChecksModel);
    MakeReadOnlyTable(*Table_Checks);
    Table_Checks->setFixedSize(kTableWidth, kTableHeight);
    Button_Close = NamedWith<QPushButton>(this, "Button_Close", QStringLiteral("Close"));
    Button_Close->setDefault(true);
}

void CheckLinesDialog::LayOut() {
    // Each choice on a row of its own, read left to right: what, the default, the other, its
    // button and the file chosen.
    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Lines"), this), 0, 0);
    choices->addWidget(RadioButton_LogLines, 0, 1);
    choices->addWidget(RadioButton_LinesFile, 0, 2);
    choices->addWidget(Button_LinesFile, 0, 3);
    choices->addWidget(Label_LinesFile, 0, 4);
    choices->addWidget(new QLabel(QStringLiteral("Results"), this), 1, 0);
    choices->addWidget(RadioButton_PastDraws, 1, 1);
    choices->addWidget(RadioButton_ResultsFile, 1, 2);
    choices->addWidget(Button_ResultsFile, 1, 3);
    choices->addWidget(Label_ResultsFile, 1, 4);
    choices->setColumnStretch(4, 1);
    auto* readingRow = new QHBoxLayout;
    readingRow->addWidget(Label_Reading);
    readingRow->addWidget(Button_StopReading);
    readingRow->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Button_Close);

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint: the user can't resize it, and it follows its
    // contents, for instance when the reading row is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(choices);
    layout->addLayout(readingRow);
    layout->addWidget(Label_Results);
    layout->addWidget(Label_Totals);
    layout->addWidget(Label_PassedOver);
    layout->addWidget(Table_Checks);
    layout->addLayout(buttonRow);
    // The summary keeps room for its lines, so the table does not jump when results come.
    Label_Results->setFixedWidth(kTableWidth);
    // Five lines in the label's own font. This is a minimum only, so a longer wrapped text still
    // makes the label taller.
    Label_Results->setMinimumHeight(5 * Label_Results->fontMetrics().height());
    // A radio button's caption never makes the dialog wider than its table.
    RadioButton_PastDraws->setMaximumWidth(kTableWidth / 3);

    // Radio buttons with the same parent exclude each other by default, so without these two
    // groups choosing a results button would uncheck the choice of lines.
    auto* lines = new QButtonGroup(this);
    lines->addButton(RadioButton_LogLines);
    lines->addButton(RadioButton_LinesFile);
    auto* results = new QButtonGroup(this);
    results->addButton(RadioButton_PastDraws);
    results->addButton(RadioButton_ResultsFile);

    // The first button stands again at the end: ten entries give nine pairs, and the last pair
    // leads from Button_Close back to RadioButton_LogLines. A new control that takes the focus
    // needs its place here, and the array's size must grow with it.
    const std::array<QWidget*, 10> chain{RadioButton_LogLines,
                                         RadioButton_LinesFile,
                                         Button_LinesFile,
                                         RadioButton_PastDraws,
                                         RadioButton_ResultsFile,
                                         Button_ResultsFile,
                                         Button_StopReading,
                                         Table_Checks,
                                         Button_Close,
                                         RadioButton_LogLines};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void CheckLinesDialog::Connect() {
    connect(Button_LinesFile, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_LinesFileClick(); }); });
    connect(Button_ResultsFile, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_ResultsFileClick(); }); });
    connect(Button_StopReading, &QPushButton::clicked, this, [this] { StopReading(); });
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    // A change of choice toggles two buttons, one off and one on. Acting only on the one that goes
    // on gives a single check for each change.
    connect(RadioButton_LogLines, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RunHandler([this] { CheckLines(); });
    });
    connect(RadioButton_LinesFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RunHandler([this] { CheckLines(); });
    });
    connect(RadioButton_PastDraws, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ReadResults();
    });
    connect(RadioButton_ResultsFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ReadResults();
    });
}

std::optional<QByteArray> CheckLinesDialog::ChooseFile(TOpenDialog& dialog, QLabel* label,
                                                       QRadioButton* choice) {
    // Cancelling the file dialog leaves the label, the choice and the remembered folder as they
    // were, and the callers keep their earlier file.
    if (!dialog.Execute(this)) return std::nullopt;
    const QByteArray path = DialogFileName(dialog.FileName);
    label->setText(FileNameOnly(path));
    label->setToolTip(ShownFileName(path));
    choice->setEnabled(true);
    RememberFolderOf(path);
    return path;
}

void CheckLinesDialog::Select(QRadioButton* choice, void (CheckLinesDialog::*take)()) {
    // Checking it takes it, through its toggle; one already checked is taken again.
    if (choice->isChecked()) {
        (this->*take)();
    } else {
        // setChecked emits toggled only when the state changes. That is why a button already
        // checked needs the direct call above, for example when a second file is picked, while
        // here the connected toggle does the work.
        choice->setChecked(true);
    }
}

void CheckLinesDialog::Button_LinesFileClick() {
    const std::optional<QByteArray> path =
        ChooseFile(LinesDialog, Label_LinesFile, RadioButton_LinesFile);
    if (!path) return;
    // Stored before Select, which can start the read at once and takes the path from linesFile_.
    linesFile_ = *path;
    Select(RadioButton_LinesFile, &CheckLinesDialog::CheckLines);
}

void CheckLinesDialog::Button_ResultsFileClick() {
    const std::optional<QByteArray> path =
        ChooseFile(ResultsDialog, Label_ResultsFile, RadioButton_ResultsFile);
    if (!path) return;
    // Replaced as a whole before Select, since ReadResults reads from resultsFile_ as soon as the
    // choice is taken.
    resultsFile_ = ResultsSource{ShownFileName(*path), *path, nullptr};
    Select(RadioButton_ResultsFile, &CheckLinesDialog::ReadResults);
}

void CheckLinesDialog::ReadResults() {
    const bool pastDraws = RadioButton_PastDraws->isChecked();
    const std::optional<ResultsSource>& source = pastDraws ? sources_.pastDraws : resultsFile_;
    // Returns before anything is cleared, so a choice with no source behind it leaves the shown
    // results alone.
    if (!source) return;
    // Past draws are read with the options that came with them, another file with the defaults. In
    // both cases K and N are then set to the window's game.
    HistoryOptions options = pastDraws ? sources_.pastDrawsOptions : HistoryOptions{};
    options.K = sources_.K;
    options.N = sources_.N;
    // Lines read for the results before are checked once these are read.
    linesReader_.Cancel();
    // Emptied before the read starts, so that a change of lines meanwhile makes CheckLines return
    // early instead of checking against the previous draws.
    results_ = {};
    checks_.clear();
    ChecksModel->SetChecks({}, {}, sources_.K);
    Label_Totals->clear();
    Label_PassedOver->clear();
    Label_Results->clear();
    reader_.Read(*source, options);
    ShowReading();
}

// The two readers don't run together: ReadResults cancels the lines reader and empties results_,
// and CheckLines starts no read while that is empty. After cancelled results there is nothing to
// check until results are read again; after a cancelled lines file the results stay usable.
void CheckLinesDialog::StopReading() {
    // Each reading cancelled says so where its own results would have shown.
    QLabel* cancelled = reader_.Reading() ? Label_Results : Label_Totals;
    // The label for the message is picked before this call, because afterwards reader_.Reading()
    // could no longer tell which reading was stopped.
    reader_.Cancel();
    linesReader_.Cancel();
    ShowReading();
    cancelled->setText(QStringLiteral("Reading cancelled."));
}

void CheckLinesDialog::ShowReading() {
    const bool reading = Reading();
    Label_Reading->setVisible(reading);
    Button_StopReading->setVisible(reading);
}

void CheckLinesDialog::ResultsRead(const ResultsReading& reading) {
    ShowReading();
    const QString problem = ResultsProblemText(reading, sources_.K);
    if (!problem.isEmpty()) {
        Label_Results->setText(problem);
        // results_ is still empty from ReadResults here, so the failure is shown, the table stays
        // clear, and listeners still learn that the reading ended.
        emit Checked();
        return;
    }
    // Must be set before CheckLines, which returns early on an empty history.
    results_ = reading.history;
    Label_Results->setText(PastDrawsSummary(results_, WeighHistory(results_)));
    RunHandler([this] { CheckLines(); });
    // With the log's lines the checks are already shown by now. With a file of lines CheckLines
    // has only started its read, and LinesRead emits Checked again when that ends.
    emit Checked();
}

void CheckLinesDialog::CheckLines() {
    // A file of lines read for another choice shows nothing.
    linesReader_.Cancel();
    ShowReading();
    // True while results are being read, after they failed or were cancelled, and before any were
    // chosen. ResultsRead calls this method again once draws arrive.
    if (results_.Draws.empty()) return;
    if (!RadioButton_LinesFile->isChecked()) {
        // The log's lines are joined into the text of a lines file, so both sources go through the
        // same parsing in ShowChecks.
        ShowChecks(LinesFileText(sources_.logLines));
        return;
    }
    checks_.clear();
    ChecksModel->SetChecks({}, {}, sources_.K);
    Label_Totals->clear();
    Label_PassedOver->clear();
    // The lambda owns a copy of the path, so the worker never touches linesFile_, which another
    // click may replace during the read.
    linesReader_.Start([path = linesFile_.toStdString()] { return ReadLinesFile(path); });
    ShowReading();
}

void CheckLinesDialog::LinesRead(const LinesReading& reading) {
    ShowReading();
    if (reading.error) {
        // Thrown again inside RunHandler, so an error from the worker takes the same way as one
        // from a button click. The table stays empty, as CheckLines cleared it before the read.
        RunHandler([&] { std::rethrow_exception(reading.error); });
    } else {
        ShowChecks(reading.text);
    }
    emit Checked();
}

void CheckLinesDialog::ShowChecks(const std::string& linesText) {
    const PlayedLines played = ReadPlayedLines(linesText, sources_.K, sources_.N);
    // The namespace must be spelled out, because inside the class the plain name finds the member
    // CheckLines, which takes no arguments.
    checks_ = ballwise::CheckLines(played.Lines, results_.Draws, sources_.K);
    ChecksModel->SetChecks(checks_, results_.Draws, sources_.K);
    Label_Totals->setText(CheckTotalsText(played.Lines, results_.Draws));
    Label_PassedOver->setText(PassedOverText(played, sources_.K, sources_.N));
}

}  // namespace ballwise
