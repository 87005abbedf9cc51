// The past-draws dialog: its controls, the reading of a file and the redisplay on each change.
#include "PastDrawsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "BacktestLine.h"
#include "DrawnChart.h"
#include "Error.h"
#include "FormParts.h"
#include "HistoryFile.h"
#include "HistorySummary.h"
#include "HistoryTable.h"
#include "NumberText.h"
#include "platform/Application.h"
#include "platform/FileNames.h"

namespace ballwise {

namespace {

// "Last" offers all draws first, then these counts.
constexpr std::array<int, 7> kLastChoices{10, 20, 50, 100, 200, 500, 1000};

}  // namespace

// The history's figures come first and its warnings after them, each on a line of its own.
QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights) {
    QStringList lines;
    for (const std::string& part : HistorySummaryParts(history, weights)) {
        lines.append(QString::fromStdString(part));
    }
    for (const std::string& warning : HistoryWarnings(history)) {
        lines.append(QString::fromStdString(warning));
    }
    return lines.join(QLatin1Char('\n'));
}

// Walks back from the end of Draws, where the newest stands, for at most three lines. Two draws
// give two lines and none gives an empty text; the test against the size also keeps the index from
// wrapping below zero.
QString NewestDrawsText(const DrawHistory& history) {
    QStringList lines;
    const auto& draws = history.Draws;
    for (std::size_t i = 0; i < 3 && i < draws.size(); ++i) {
        const Draw& draw = draws[draws.size() - 1 - i];
        const std::string date = draw.Dated() ? DateText(draw.Date) + "  " : std::string();
        lines.append(QString::fromStdString(date + BallsText(draw.Balls)));
    }
    return lines.join(QLatin1Char('\n'));
}

// Weigh comes last because it writes to the controls. With no history read yet it puts the dialog
// into its empty state, with OK disabled.
PastDrawsDialog::PastDrawsDialog(QWidget& window) : TModalDialog(&window) {
    setObjectName(QStringLiteral("PastDrawsDialog"));
    setWindowTitle(QStringLiteral("Past draws"));
    TakeWindowLook(*this, window);
    OpenDialog.Filter = QString::fromLatin1(kHistoryFilter);
    CreateControls();
    Weigh();
}

// The labels still exist here, which StopReading needs when it puts the file name back. It only
// asks the readers to stop; the threads are joined when readers_ is destroyed.
PastDrawsDialog::~PastDrawsDialog() {
    Label_Test->Stop();
    StopReading();
}

// Start values are set before Connect runs, so none of them sets off a reading or a test. LayOut
// looks labels up by object name and SetTabOrder needs every control, so both follow the creation
// of all controls.
void PastDrawsDialog::CreateControls() {
    Button_File = Named<QPushButton>(this, "Button_File");
    Button_File->setText(QStringLiteral("File..."));
    Button_Paste = Named<QPushButton>(this, "Button_Paste");
    Button_Paste->setText(QStringLiteral("Paste"));
    Button_Paste->setToolTip(QStringLiteral("Read the clipboard's text as past draws (Ctrl+V)"));
    Label_File = Named<QLabel>(this, "Label_File");
    Label_File->setText(QStringLiteral("No file chosen"));
    // By default a QLabel guesses whether its text is markup; a file name has to show exactly as
    // it is.
    Label_File->setTextFormat(Qt::PlainText);

    RadioButton_Hot = Named<QRadioButton>(this, "RadioButton_Hot");
    RadioButton_Hot->setText(QStringLiteral("Hot"));
    // The three buttons share a parent, so Qt lets only one of them be checked.
    RadioButton_Hot->setChecked(true);
    RadioButton_Cold = Named<QRadioButton>(this, "RadioButton_Cold");
    RadioButton_Cold->setText(QStringLiteral("Cold"));
    RadioButton_Overdue = Named<QRadioButton>(this, "RadioButton_Overdue");
    RadioButton_Overdue->setText(QStringLiteral("Overdue"));

    auto* lastLabel = Named<QLabel>(this, "Label_Last");
    lastLabel->setText(QStringLiteral("Last"));
    ComboBox_Last = Named<QComboBox>(this, "ComboBox_Last");
    // "All" takes index 0 and moves each entry of kLastChoices up by one, which Last() undoes.
    ComboBox_Last->addItem(QStringLiteral("All"));
    for (const int last : kLastChoices) ComboBox_Last->addItem(QString::number(last));
    lastLabel->setBuddy(ComboBox_Last);
    CheckBox_NewestFirst = Named<QCheckBox>(this, "CheckBox_NewestFirst");
    CheckBox_NewestFirst->setText(QStringLiteral("Newest draw first"));

    auto* ballsLabel = Named<QLabel>(this, "Label_Balls");
    ballsLabel->setText(QStringLiteral("Balls a draw"));
    ComboBox_Balls = Named<QComboBox>(this, "ComboBox_Balls");
    // Index 0 stands for kKLimit.min, and Balls() relies on that; the list of numbers below works
    // the same way for Numbers().
    for (int k = kKLimit.min; k <= kKLimit.max; ++k) ComboBox_Balls->addItem(QString::number(k));
    ComboBox_Balls->setCurrentIndex(kKLimit.start - kKLimit.min);
    ballsLabel->setBuddy(ComboBox_Balls);
    auto* numbersLabel = Named<QLabel>(this, "Label_Numbers");
    numbersLabel->setText(QStringLiteral("Numbers 1 to"));
    ComboBox_Numbers = Named<QComboBox>(this, "ComboBox_Numbers");
    for (int n = kNLimit.min; n <= kNLimit.max; ++n) ComboBox_Numbers->addItem(QString::number(n));
    // The widest game stands here until SetGame or a history sets another.
    ComboBox_Numbers->setCurrentIndex(kNLimit.max - kNLimit.min);
    numbersLabel->setBuddy(ComboBox_Numbers);

    CheckBox_Columns = Named<QCheckBox>(this, "CheckBox_Columns");
    CheckBox_Columns->setText(QStringLiteral("Only columns"));
    auto* fromLabel = Named<QLabel>(this, "Label_From");
    fromLabel->setText(QStringLiteral("From"));
    SpinBox_From = Named<QSpinBox>(this, "SpinBox_From");
    auto* toLabel = Named<QLabel>(this, "Label_To");
    toLabel->setText(QStringLiteral("To"));
    SpinBox_To = Named<QSpinBox>(this, "SpinBox_To");
    for (QSpinBox* spin : {SpinBox_From, SpinBox_To}) {
        // The range comes before the values set below, because a spin box forces a value into the
        // range it has at that moment.
        spin->setRange(1, kMaxHistoryColumn);
        spin->setEnabled(false);
    }
    // Six balls after a date: the commonest layout of a published history.
    SpinBox_From->setValue(2);
    SpinBox_To->setValue(7);
    fromLabel->setBuddy(SpinBox_From);
    toLabel->setBuddy(SpinBox_To);

    Label_Summary = Named<QLabel>(this, "Label_Summary");
    Label_Summary->setTextFormat(Qt::PlainText);
    Label_Summary->setWordWrap(true);
    Label_Summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Newest = Named<QLabel>(this, "Label_Newest");
    Label_Newest->setTextFormat(Qt::PlainText);
    Label_Newest->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Test = Named<BacktestLine>(this, "Label_Test");
    Label_Test->setWordWrap(true);
    Chart = Named<DrawnChart>(this, "Chart");
    CreateNumbersTable();

    Button_OK = Named<QPushButton>(this, "Button_OK");
    Button_OK->setText(QStringLiteral("OK"));
    Button_OK->setDefault(true);
    Button_Cancel = Named<QPushButton>(this, "Button_Cancel");
    Button_Cancel->setText(QStringLiteral("Cancel"));
    LayOut();
    Connect();
    SetTabOrder();
}

// The view reads through a sorting proxy, so a click on a header reorders the rows without
// touching NumbersModel. The table is filled for a moment only to measure its columns, then
// emptied again.
void PastDrawsDialog::CreateNumbersTable() {
    NumbersModel = new HistoryTableModel(this);
    SortedNumbers = new QSortFilterProxyModel(this);
    SortedNumbers->setSourceModel(NumbersModel);
    Table_Numbers = Named<QTableView>(this, "Table_Numbers");
    Table_Numbers->setAccessibleName(QStringLiteral("Numbers drawn"));
    Table_Numbers->setModel(SortedNumbers);
    MakeReadOnlyTable(*Table_Numbers);
    Table_Numbers->setSortingEnabled(true);
    Table_Numbers->sortByColumn(HistoryTableModel::Number, Qt::AscendingOrder);
    // Wide enough for every column without a scroll bar across, and as high as the rest.
    NumbersModel->SetCounts(Counts(), kNumbers, true);
    // Has to happen while the model has rows, so that cells count towards the widths as well as
    // headers.
    Table_Numbers->resizeColumnsToContents();
    // Starts with the frame on both sides and the room a vertical scroll bar takes, then adds each
    // column, so the bar does not cover the last one when it appears.
    int tableWidth = 2 * Table_Numbers->frameWidth() +
                     Table_Numbers->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < HistoryTableModel::ColumnCount; ++column) {
        tableWidth += Table_Numbers->horizontalHeader()->sectionSize(column);
    }
    Table_Numbers->setFixedWidth(tableWidth);
    // Back to no rows, as no history is read yet; the measured widths stay.
    NumbersModel->SetCounts(Counts(), 0, false);
}

// CreateControls keeps no member for these five labels, so they are found by object name. A name
// changed there has to change here too, or the lookup gives null.
void PastDrawsDialog::LayOut() {
    auto* lastLabel = findChild<QLabel*>(QStringLiteral("Label_Last"));
    auto* ballsLabel = findChild<QLabel*>(QStringLiteral("Label_Balls"));
    auto* numbersLabel = findChild<QLabel*>(QStringLiteral("Label_Numbers"));
    auto* fromLabel = findChild<QLabel*>(QStringLiteral("Label_From"));
    auto* toLabel = findChild<QLabel*>(QStringLiteral("Label_To"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Button_File);
    fileRow->addWidget(Button_Paste);
    fileRow->addWidget(Label_File, 1);
    auto* modeRow = new QHBoxLayout;
    for (QRadioButton* mode : {RadioButton_Hot, RadioButton_Cold, RadioButton_Overdue}) {
        modeRow->addWidget(mode);
    }
    modeRow->addStretch(1);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(lastLabel);
    lastRow->addWidget(ComboBox_Last);
    lastRow->addSpacing(16);
    lastRow->addWidget(CheckBox_NewestFirst);
    lastRow->addStretch(1);
    auto* gameRow = new QHBoxLayout;
    gameRow->addWidget(ballsLabel);
    gameRow->addWidget(ComboBox_Balls);
    gameRow->addSpacing(16);
    gameRow->addWidget(numbersLabel);
    gameRow->addWidget(ComboBox_Numbers);
    gameRow->addStretch(1);
    auto* columnsRow = new QHBoxLayout;
    columnsRow->addWidget(CheckBox_Columns);
    columnsRow->addSpacing(8);
    columnsRow->addWidget(fromLabel);
    columnsRow->addWidget(SpinBox_From);
    columnsRow->addSpacing(8);
    columnsRow->addWidget(toLabel);
    columnsRow->addWidget(SpinBox_To);
    columnsRow->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Button_OK);
    buttonRow->addWidget(Button_Cancel);

    // The table stands beside the reading's controls and chart, the buttons below both.
    auto* outer = new QVBoxLayout(this);
    // The dialog always takes the size its layout asks for and the user cannot resize it. That is
    // what lets it grow with the summary.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* columns = new QHBoxLayout;
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);
    columns->addWidget(Table_Numbers);
    outer->addLayout(columns);
    layout->addLayout(fileRow);
    layout->addSpacing(4);
    layout->addLayout(gameRow);
    layout->addLayout(modeRow);
    layout->addLayout(lastRow);
    layout->addLayout(columnsRow);
    layout->addSpacing(6);
    layout->addWidget(Label_Summary);
    layout->addWidget(Label_Newest);
    layout->addWidget(Label_Test);
    layout->addWidget(Chart);
    outer->addSpacing(4);
    outer->addLayout(buttonRow);
    // The summary and the newest draws keep their lines when empty, so the dialog does not
    // jump on the first reading. A line of the label takes the font's height, a little more
    // than its line spacing. The summary grows, and the dialog with it, when a line wraps:
    // every line of it shows in full.
    const int line = Label_Summary->fontMetrics().lineSpacing();
    // The chart's width is read before any layout has run, so the chart must have its proper width
    // from its construction. The labels below are measured by it too.
    Label_Summary->setFixedWidth(Chart->width());
    Label_Summary->setMinimumHeight(6 * Label_Summary->fontMetrics().height());
    // Three lines, the most that NewestDrawsText gives.
    Label_Newest->setFixedSize(Chart->width(), 3 * line);
    // Room for the test's two lines from the start, so its figures do not move the chart.
    Label_Test->setFixedSize(Chart->width(), 2 * line);
    // A long file name is shortened in its middle rather than widening the dialog.
    Label_File->setFixedWidth(Chart->width() - Button_File->sizeHint().width() -
                              Button_Paste->sizeHint().width() - 2 * fileRow->spacing());
}

// Each control leads to the least work its change needs. Another mode redraws the chart and tests
// again, another "Last" weighs again, and anything that alters how the text is understood goes
// through ReadAgain.
void PastDrawsDialog::Connect() {
    connect(Button_File, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_FileClick(); }); });
    connect(ComboBox_Last, &QComboBox::currentIndexChanged, this, [this] { Weigh(); });
    connect(ComboBox_Balls, &QComboBox::currentIndexChanged, this, [this] { ReadAgain(); });
    // Qt emits activated only for a choice the user makes, not for setCurrentIndex. So
    // numbersChosen_ stays false when the dialog itself moves the list to a history's highest
    // ball.
    connect(ComboBox_Numbers, &QComboBox::activated, this, [this] {
        numbersChosen_ = true;
        ReadAgain();
    });
    for (QRadioButton* mode : {RadioButton_Hot, RadioButton_Cold, RadioButton_Overdue}) {
        // A change of mode emits toggled twice, once for the button going off and once for the one
        // going on. Only the second does the work.
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                ShowChart();
                TestWeights();
            }
        });
    }
    connect(CheckBox_NewestFirst, &QCheckBox::toggled, this, [this] { ReadAgain(); });
    connect(CheckBox_Columns, &QCheckBox::toggled, this, [this](bool only) {
        // The boxes are enabled only to show that they count; Options() goes by the check box.
        SpinBox_From->setEnabled(only);
        SpinBox_To->setEnabled(only);
        ReadAgain();
    });
    connect(SpinBox_From, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(SpinBox_From); });
    connect(SpinBox_To, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(SpinBox_To); });
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    // While a file is read, Cancel ends the wait and the dialog stays.
    connect(Button_Cancel, &QPushButton::clicked, this, [this] {
        if (reading_) {
            StopReading();
        } else {
            reject();
        }
    });
    connect(Button_Paste, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_PasteClick(); }); });
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this,
            [this] { RunHandler([this] { Button_PasteClick(); }); });
}

// As the dialog reads: top to bottom, and left to right within a row; the table beside the
// controls after them, then OK and Cancel.
void PastDrawsDialog::SetTabOrder() {
    // Button_File stands at both ends, so the last pair leads from Cancel back to the start and
    // closes the ring.
    const std::array<QWidget*, 16> chain{
        Button_File,          Button_Paste,     ComboBox_Balls,      ComboBox_Numbers,
        RadioButton_Hot,      RadioButton_Cold, RadioButton_Overdue, ComboBox_Last,
        CheckBox_NewestFirst, CheckBox_Columns, SpinBox_From,        SpinBox_To,
        Table_Numbers,        Button_OK,        Button_Cancel,       Button_File,
    };
    // Links neighbours: 16 entries make 15 pairs, and i + 1 stops at the last entry.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
}

const WeightArray& PastDrawsDialog::Weights() const {
    return Counts().Weights(Mode());
}

int PastDrawsDialog::Balls() const {
    return kKLimit.min + ComboBox_Balls->currentIndex();
}

int PastDrawsDialog::Numbers() const {
    return kNLimit.min + ComboBox_Numbers->currentIndex();
}

// N is set only once the user has picked it, and the columns only while their box is checked. Left
// unset, the reading is not bound to the value a control happens to show.
HistoryOptions PastDrawsDialog::Options() const {
    HistoryOptions options;
    options.K = Balls();
    if (numbersChosen_) options.N = Numbers();
    options.NewestFirst = CheckBox_NewestFirst->isChecked();
    if (CheckBox_Columns->isChecked()) {
        options.Columns = ColumnRange{SpinBox_From->value(), SpinBox_To->value()};
    }
    return options;
}

// Index 0 is "All" and gives no limit; index 3 gives kLastChoices[2], which is 50. A list without
// a selection has index -1 and counts as "All" too, so the cast never sees a negative number.
std::optional<int> PastDrawsDialog::Last() const {
    const int index = ComboBox_Last->currentIndex();
    if (index <= 0) return std::nullopt;
    return kLastChoices[static_cast<std::size_t>(index - 1)];
}

// Hot is what remains when neither of the others is checked, so there is always a mode.
HistoryMode PastDrawsDialog::Mode() const {
    if (RadioButton_Cold->isChecked()) return HistoryMode::Cold;
    if (RadioButton_Overdue->isChecked()) return HistoryMode::Overdue;
    return HistoryMode::Hot;
}

// When no file is chosen, the present history and even a reading still under way go on untouched.
void PastDrawsDialog::Button_FileClick() {
    if (!OpenDialog.Execute(this)) {
        return;
    }
    StartReading(DialogFileName(OpenDialog.FileName).toStdString(), NewHistoryOptions());
}

// Reads the file on a thread of its own so that the dialog stays responsive. The worker fills a
// ReadOutcome from its own copies of path and options and touches no control or field of the
// dialog. Its result comes back as a queued call to ReaderEnded, so readers_, reading_ and
// readRequest_ are used by the dialog's thread alone and need no lock.
void PastDrawsDialog::StartReading(std::string path, const HistoryOptions& options) {
    StopReading();
    // A number no earlier reading has had; FinishReading takes a result only under the current
    // one.
    const std::uint64_t request = ++readRequest_;
    reading_ = true;
    Label_File->setText(QString::fromUtf8(kReadingText));
    Label_File->setToolTip(QString());
    // The worker may be done before emplace returns. Its call is queued, though, and runs only
    // once control is back in the event loop, so ReaderEnded finds the entry in place.
    readers_.emplace(
        request, std::jthread([this, request, path = std::move(path),
                               options](std::stop_token stop) mutable {
            // Shared with the queued call, which needs the outcome after the worker's function has
            // returned.
            auto reading = std::make_shared<ReadOutcome>();
            reading->path = std::move(path);
            reading->options = options;
            try {
                const std::string bytes = ReadHistoryBytes(reading->path, kFilePatience, stop);
                // A stop asked for while the bytes were being read spares the parsing, whose
                // result nobody would take.
                if (!stop.stop_requested()) {
                    // The cells travel with the history so that ReadAgain can apply other options
                    // later without the file.
                    reading->cells = HistoryState::ReadCells(bytes);
                    reading->history = HistoryState::Read(*reading->cells, options);
                }
            } catch (const BallwiseError&) {
                // An exception that left the thread's function would end the program. It is
                // carried over instead and thrown again by FinishReading in the dialog's thread.
                reading->error = std::current_exception();
            }
            // A stopped reading arrives as null: ReaderEnded then joins the thread and does
            // nothing more.
            if (stop.stop_requested()) reading.reset();
            // Queued to the dialog's thread, stopped or not, so that the dialog joins
            // the thread; a dialog that goes joins it before, and a call still queued
            // then goes with it.
            QMetaObject::invokeMethod(
                this, [this, request, reading] { ReaderEnded(request, reading.get()); },
                Qt::QueuedConnection);
        }));
}

// Runs in the dialog's thread, once for each worker. Queuing this call was the worker's last act,
// so the join hardly waits.
void PastDrawsDialog::ReaderEnded(std::uint64_t request, ReadOutcome* reading) {
    if (const auto ended = readers_.find(request); ended != readers_.end()) {
        ended->second.join();
        readers_.erase(ended);
    }
    if (reading != nullptr) FinishReading(request, *reading);
}

// Does not wait for the workers. The new request number makes any result on its way out of date,
// the label gets its file name back, and the threads stay in readers_ until their own ReaderEnded
// joins them. Calling it with nothing to stop does no harm.
void PastDrawsDialog::StopReading() {
    ++readRequest_;
    if (reading_) {
        reading_ = false;
        ShowFileName();
    }
    for (auto& [request, reader] : readers_) reader.request_stop();
}

HistoryOptions PastDrawsDialog::NewHistoryOptions() const {
    // A new history's order is its own, and its game the highest ball it holds.
    HistoryOptions options = Options();
    // The order box and a chosen N belong to the history shown now; the balls a draw and the
    // columns carry over to the new one.
    options.NewestFirst = false;
    options.N.reset();
    return options;
}

void PastDrawsDialog::FinishReading(std::uint64_t request, ReadOutcome& reading) {
    // A worker can finish just before a stop reaches it and so still deliver a result. If request
    // 5 was stopped, readRequest_ is at least 6 by now and the result is dropped.
    if (request != readRequest_) return;
    reading_ = false;
    ShowFileName();
    if (reading.error) {
        // Thrown again inside RunHandler, so an error from the worker is treated like one thrown
        // by a click. The earlier history stays, with its name already back in the label.
        RunHandler([&] { std::rethrow_exception(reading.error); });
        return;
    }
    // The label gets the part after the last slash and the tooltip the whole path. Without a slash
    // lastIndexOf gives -1, so mid starts at 0 and keeps the full name.
    const QByteArray fileName = QByteArray::fromStdString(reading.path);
    if (!TakeHistory(std::move(reading.cells), reading.options, std::move(reading.history),
                     ShownFileName(fileName.mid(fileName.lastIndexOf('/') + 1)),
                     ShownFileName(fileName))) {
        // A refused file does not change the folder the next file dialog opens in.
        return;
    }
    // A history read counts as a file loaded: the next dialog opens beside it.
    RememberFolderOf(fileName);
}

// Stopping the reading first keeps a file still being read from replacing the pasted text
// afterwards.
void PastDrawsDialog::Button_PasteClick() {
    // A table copied from a browser arrives as tab-separated text, which the reader takes
    // as it takes a file. It is in memory already, so it is read here, without a worker.
    StopReading();
    HistoryState::SharedCells cells =
        HistoryState::ReadCells(QApplication::clipboard()->text().toUtf8().toStdString());
    const HistoryOptions options = NewHistoryOptions();
    DrawHistory history = HistoryState::Read(*cells, options);
    // The empty tip says there is no path: a refusal then uses the name, and the label gets no
    // tooltip.
    TakeHistory(std::move(cells), options, std::move(history), QStringLiteral("pasted text"),
                QString());
}

// Makes a newly read history the dialog's own, from a file or from the clipboard. On false nothing
// has changed: the history, its name and the chosen numbers are as before.
bool PastDrawsDialog::TakeHistory(HistoryState::SharedCells cells, const HistoryOptions& options,
                                  DrawHistory history, const QString& name, const QString& tip) {
    // A refused history stays out, its refusal in the words the CLI gives it; one without
    // draws of K balls is kept, so that another K can read it.
    if (history.Refusal != HistoryRefusal::None) {
        // The refusal names a file by its full path, and pasted text by its name.
        const QString named = tip.isEmpty() ? name : tip;
        ShowErrorText(QString::fromStdString(
            BeyondGameText(history, named.toStdString(), kDialogNumbersSetting)));
        return false;
    }
    // A test still running belongs to the draws about to be replaced.
    Label_Test->Stop();
    state_.Take(std::move(cells), options, std::move(history), Last());
    name_ = name;
    path_ = tip;
    // Lets Weigh set the numbers list to the highest ball of this history instead of keeping the
    // choice made for the last one.
    numbersChosen_ = false;
    {
        // The box has to agree with the options the history was read with, where NewestFirst is
        // false. Unblocked, clearing it would call ReadAgain and read the same cells a second
        // time.
        const QSignalBlocker quiet(CheckBox_NewestFirst);
        CheckBox_NewestFirst->setChecked(false);
    }
    ShowFileName();
    Weigh();
    return true;
}

// Also the way back from the reading text, so it works from name_ and path_, which change only
// when a history is accepted.
void PastDrawsDialog::ShowFileName() {
    if (!state_.HasText()) {
        Label_File->setText(QStringLiteral("No file chosen"));
        return;
    }
    Label_File->setText(
        Label_File->fontMetrics().elidedText(name_, Qt::ElideMiddle, Label_File->width()));
    Label_File->setToolTip(path_);
}

// OK, Cancel and Escape all pass through done in Qt, so no reading that is still under way can
// change the dialog after it has closed.
void PastDrawsDialog::done(int result) {
    StopReading();
    TModalDialog::done(result);
}

void PastDrawsDialog::ColumnsChanged(QSpinBox* changed) {
    // From never passes To: the one the user moved pushes the other along.
    if (SpinBox_From->value() > SpinBox_To->value()) {
        // With From 2 and To 7, moving From to 8 moves To to 8 as well. The blocker keeps the
        // second box from starting a reading of its own; the one below serves both.
        QSpinBox* other = changed == SpinBox_From ? SpinBox_To : SpinBox_From;
        const QSignalBlocker quiet(other);
        other->setValue(changed->value());
    }
    ReadAgain();
}

// Reads the kept text again under the present options, without going back to the file or the
// clipboard. Unlike TakeHistory it turns nothing away: if the new options lead to a refusal, Weigh
// says so in the summary.
void PastDrawsDialog::ReadAgain() {
    if (!state_.HasText()) return;
    Label_Test->Stop();
    state_.ReadAgain(Options());
    Weigh();
}

// Brings everything shown into line with state_, and so has to follow each change to it. The
// weighing comes first, because the summary, chart and table all read the counts it leaves.
void PastDrawsDialog::Weigh() {
    state_.Weigh(Last());
    const DrawHistory& history = state_.History();
    const bool drawn = !history.Draws.empty();
    if (!state_.HasText()) {
        Label_Summary->clear();
    } else if (history.Refusal == HistoryRefusal::BallsBeyondGame) {
        // TakeHistory keeps such a history out at first, but a smaller N chosen later can leave
        // balls beyond the game. The text stays loaded, so a larger N brings the draws back.
        Label_Summary->setText(QString::fromStdString(
            BeyondGameText(history, name_.toStdString(), kDialogNumbersSetting)));
    } else if (!drawn) {
        // The text is kept here as well, and another choice of balls a draw can still find draws
        // in it.
        Label_Summary->setText(QString::fromStdString(NoDrawsText(Balls(), name_.toStdString())));
    } else {
        Label_Summary->setText(PastDrawsSummary(history, state_.Counts()));
    }
    Label_Newest->setText(NewestDrawsText(history));
    // Until the user picks a number, the list follows the highest ball drawn. The clamp keeps the
    // index within the list when that ball lies outside the limits.
    if (drawn && !numbersChosen_) {
        const QSignalBlocker quiet(ComboBox_Numbers);
        ComboBox_Numbers->setCurrentIndex(std::clamp(history.Highest, kNLimit.min, kNLimit.max) -
                                          kNLimit.min);
    }
    ShowChart();
    NumbersModel->SetCounts(state_.Counts(), history.Highest, drawn);
    // Without draws there are no weights to take, so the dialog cannot be accepted.
    Button_OK->setEnabled(drawn);
    // The box can be used only while the order is HistoryOrder::File. Options() reads its check
    // mark even when it is disabled.
    CheckBox_NewestFirst->setEnabled(history.Order == HistoryOrder::File);
    // Comes after the numbers list is set, because the test takes N from that list.
    TestWeights();
}

// N is only a preset for a dialog without a history; once text is loaded, the list keeps the
// history's highest ball or the user's choice. K is applied in both cases. Values outside the
// limits are moved to the nearest one the list offers.
void PastDrawsDialog::SetGame(int K, int N) {
    if (!state_.HasText()) {
        const QSignalBlocker quiet(ComboBox_Numbers);
        ComboBox_Numbers->setCurrentIndex(std::clamp(N, kNLimit.min, kNLimit.max) - kNLimit.min);
    }
    // A change of K reads the history again, and tests it with the rest.
    const int index = std::clamp(K, kKLimit.min, kKLimit.max) - kKLimit.min;
    // Setting another index emits currentIndexChanged, which leads through ReadAgain and Weigh to
    // TestWeights, so returning here avoids a second test. With the same index no signal comes,
    // and the test is asked for below.
    if (ComboBox_Balls->currentIndex() != index) {
        ComboBox_Balls->setCurrentIndex(index);
        return;
    }
    TestWeights();
}

// The test depends on the draws, K, N, the mode and "Last", so a change to any of them has to end
// here. Without draws the line is cleared, so that no figures of an earlier history remain.
void PastDrawsDialog::TestWeights() {
    if (!state_.HasText() || state_.History().Draws.empty()) {
        Label_Test->Clear();
        return;
    }
    Label_Test->Test(state_.Draws(), Balls(), Numbers(),
                     {.Mode = Mode(), .Last = Last(), .Fixed = std::nullopt},
                     KMayBeWrong(state_.History()));
}

void PastDrawsDialog::ShowChart() {
    const WeightArray& weights = Weights();
    // The chart takes its own array of int, so the weights are copied over one by one. They must
    // not outnumber the kNumbers places it has.
    DrawnChart::Counts bars{};
    std::copy(weights.begin(), weights.end(), bars.begin());
    Chart->SetCounts(bars);
    // The tooltips give the plain counts and gaps, whatever the mode, while the bars show that
    // mode's weights. Without draws they are off, since zeros would read like a result.
    Chart->SetTips(Counts().Drawn, Counts().Gap, !History().Draws.empty());
}

}  // namespace ballwise
