// The past-draws dialog: its controls, the reading of a file and the redisplay on each change.
#include "PastDrawsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "BacktestLine.h"
#include "DrawnChart.h"
#include "FormParts.h"
#include "HistoryFile.h"
#include "HistorySummary.h"
#include "NumberText.h"
#include "platform/Application.h"
#include "platform/FileNames.h"

namespace ballwise {

namespace {

// "Last" offers all draws first, then these counts.
constexpr std::array<int, 7> kLastChoices{10, 20, 50, 100, 200, 500, 1000};

}  // namespace

QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights) {
    QStringList lines;
    for (const std::string& part : HistorySummaryParts(history, weights)) {
        lines.append(QString::fromStdString(part));
    }
    const std::string warning = SecondPoolWarning(history);
    if (!warning.empty()) lines.append(QString::fromStdString(warning));
    return lines.join(QLatin1Char('\n'));
}

QString NewestDrawsText(const DrawHistory& history) {
    QStringList lines;
    const auto& draws = history.Draws;
    for (std::size_t i = 0; i < 3 && i < draws.size(); ++i) {
        const Draw& draw = draws[draws.size() - 1 - i];
        std::string line = draw.Dated() ? DateText(draw.Date) + "  " : std::string();
        for (int n = 1; n <= kNumbers; ++n) {
            if (!draw.Holds(n)) continue;
            AppendPadded(line, n, kNumbers);
            line += ' ';
        }
        if (!line.empty()) line.pop_back();
        lines.append(QString::fromStdString(line));
    }
    return lines.join(QLatin1Char('\n'));
}

PastDrawsDialog::PastDrawsDialog(QWidget& window) : TModalDialog(&window) {
    setObjectName(QStringLiteral("PastDrawsDialog"));
    setWindowTitle(QStringLiteral("Past draws"));
    TakeWindowLook(*this, window);

    OpenDialog.Filter = QStringLiteral("Draw history|*.csv *.txt|*.*|*");
    CreateControls();
    Weigh();
}

PastDrawsDialog::~PastDrawsDialog() {
    Label_Test->Stop();
}

void PastDrawsDialog::CreateControls() {
    Button_File = Named<QPushButton>(this, "Button_File");
    Button_File->setText(QStringLiteral("File..."));
    Label_File = Named<QLabel>(this, "Label_File");
    Label_File->setText(QStringLiteral("No file chosen"));
    Label_File->setTextFormat(Qt::PlainText);

    RadioButton_Hot = Named<QRadioButton>(this, "RadioButton_Hot");
    RadioButton_Hot->setText(QStringLiteral("Hot"));
    RadioButton_Hot->setChecked(true);
    RadioButton_Cold = Named<QRadioButton>(this, "RadioButton_Cold");
    RadioButton_Cold->setText(QStringLiteral("Cold"));
    RadioButton_Overdue = Named<QRadioButton>(this, "RadioButton_Overdue");
    RadioButton_Overdue->setText(QStringLiteral("Overdue"));

    auto* lastLabel = Named<QLabel>(this, "Label_Last");
    lastLabel->setText(QStringLiteral("Last"));
    ComboBox_Last = Named<QComboBox>(this, "ComboBox_Last");
    ComboBox_Last->addItem(QStringLiteral("All"));
    for (const int last : kLastChoices) ComboBox_Last->addItem(QString::number(last));
    lastLabel->setBuddy(ComboBox_Last);
    CheckBox_NewestFirst = Named<QCheckBox>(this, "CheckBox_NewestFirst");
    CheckBox_NewestFirst->setText(QStringLiteral("Newest draw first"));

    auto* ballsLabel = Named<QLabel>(this, "Label_Balls");
    ballsLabel->setText(QStringLiteral("Balls a draw"));
    ComboBox_Balls = Named<QComboBox>(this, "ComboBox_Balls");
    for (int k = kKLimit.min; k <= kKLimit.max; ++k) ComboBox_Balls->addItem(QString::number(k));
    ComboBox_Balls->setCurrentIndex(kKLimit.start - kKLimit.min);
    ballsLabel->setBuddy(ComboBox_Balls);
    auto* numbersLabel = Named<QLabel>(this, "Label_Numbers");
    numbersLabel->setText(QStringLiteral("Numbers 1 to"));
    ComboBox_Numbers = Named<QComboBox>(this, "ComboBox_Numbers");
    for (int n = kNLimit.min; n <= kNLimit.max; ++n) ComboBox_Numbers->addItem(QString::number(n));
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

    Button_OK = Named<QPushButton>(this, "Button_OK");
    Button_OK->setText(QStringLiteral("OK"));
    Button_OK->setDefault(true);
    Button_Cancel = Named<QPushButton>(this, "Button_Cancel");
    Button_Cancel->setText(QStringLiteral("Cancel"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Button_File);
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

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
    layout->addSpacing(4);
    layout->addLayout(buttonRow);
    // The summary and the newest draws keep their lines when empty, so the dialog does not
    // jump on the first reading. A line of the label takes the font's height, a little more
    // than its line spacing. The summary grows, and the dialog with it, when a line wraps:
    // every line of it shows in full.
    const int line = Label_Summary->fontMetrics().lineSpacing();
    Label_Summary->setFixedWidth(Chart->width());
    Label_Summary->setMinimumHeight(6 * Label_Summary->fontMetrics().height());
    Label_Newest->setFixedSize(Chart->width(), 3 * line);
    // Room for the test's two lines from the start, so its figures do not move the chart.
    Label_Test->setFixedSize(Chart->width(), 2 * line);
    // A long file name is shortened in its middle rather than widening the dialog.
    Label_File->setFixedWidth(Chart->width() - Button_File->sizeHint().width() -
                              fileRow->spacing());

    connect(Button_File, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_FileClick(); }); });
    connect(ComboBox_Last, &QComboBox::currentIndexChanged, this, [this] { Weigh(); });
    connect(ComboBox_Balls, &QComboBox::currentIndexChanged, this, [this] { ReadAgain(); });
    connect(ComboBox_Numbers, &QComboBox::activated, this, [this] {
        numbersChosen_ = true;
        ReadAgain();
    });
    for (QRadioButton* mode : {RadioButton_Hot, RadioButton_Cold, RadioButton_Overdue}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                ShowChart();
                TestWeights();
            }
        });
    }
    connect(CheckBox_NewestFirst, &QCheckBox::toggled, this, [this] { ReadAgain(); });
    connect(CheckBox_Columns, &QCheckBox::toggled, this, [this](bool only) {
        SpinBox_From->setEnabled(only);
        SpinBox_To->setEnabled(only);
        ReadAgain();
    });
    connect(SpinBox_From, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(SpinBox_From); });
    connect(SpinBox_To, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(SpinBox_To); });
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

const WeightArray& PastDrawsDialog::Weights() const {
    return counts_.Weights(Mode());
}

int PastDrawsDialog::Balls() const {
    return kKLimit.min + ComboBox_Balls->currentIndex();
}

int PastDrawsDialog::Numbers() const {
    return kNLimit.min + ComboBox_Numbers->currentIndex();
}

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

std::optional<int> PastDrawsDialog::Last() const {
    const int index = ComboBox_Last->currentIndex();
    if (index <= 0) return std::nullopt;
    return kLastChoices[static_cast<std::size_t>(index - 1)];
}

HistoryMode PastDrawsDialog::Mode() const {
    if (RadioButton_Cold->isChecked()) return HistoryMode::Cold;
    if (RadioButton_Overdue->isChecked()) return HistoryMode::Overdue;
    return HistoryMode::Hot;
}

void PastDrawsDialog::Button_FileClick() {
    if (!OpenDialog.Execute(this)) {
        return;
    }
    const QString name = OpenDialog.FileName;
    const QByteArray fileName = DialogFileName(name);
    const std::string path = fileName.toStdString();
    // Nothing of the dialog changes before the file has given its draws. A new file's
    // order is its own, and its game the highest ball it holds.
    std::string bytes = ReadHistoryBytes(path);
    HistoryOptions options = Options();
    options.NewestFirst = false;
    options.N.reset();
    DrawHistory history = ReadBytes(bytes, options);
    // A refused file stays out, its refusal in the words the CLI gives it; one without
    // draws of K balls is kept, so that another K can read it.
    if (history.Refusal != HistoryRefusal::None) {
        ShowErrorText(ShownFileName(QByteArray::fromStdString(BeyondGameText(history, path))));
        return;
    }
    // A history read counts as a file loaded: the next dialog opens beside it.
    RememberFolderOf(fileName);
    Label_Test->Stop();
    bytes_ = std::move(bytes);
    name_ = ShownFileName(fileName.mid(fileName.lastIndexOf('/') + 1));
    history_ = std::move(history);
    read_ = true;
    numbersChosen_ = false;
    {
        const QSignalBlocker quiet(CheckBox_NewestFirst);
        CheckBox_NewestFirst->setChecked(false);
    }
    Label_File->setText(
        Label_File->fontMetrics().elidedText(name_, Qt::ElideMiddle, Label_File->width()));
    Label_File->setToolTip(ShownFileName(fileName));
    Weigh();
}

void PastDrawsDialog::ColumnsChanged(QSpinBox* changed) {
    // From never passes To: the one the user moved pushes the other along.
    if (SpinBox_From->value() > SpinBox_To->value()) {
        QSpinBox* other = changed == SpinBox_From ? SpinBox_To : SpinBox_From;
        const QSignalBlocker quiet(other);
        other->setValue(changed->value());
    }
    ReadAgain();
}

DrawHistory PastDrawsDialog::ReadBytes(const std::string& bytes, HistoryOptions options) {
    DrawHistory history = ReadDrawHistory(bytes, options);
    // "Numbers 1 to" starts at 7, as the window's list does: a smaller game is taken as 1..7,
    // so that the weights OK takes cover the numbers the window will draw.
    if (!options.N && !history.Draws.empty() && history.Highest < kNLimit.min) {
        options.N = kNLimit.min;
        history = ReadDrawHistory(bytes, options);
    }
    return history;
}

void PastDrawsDialog::ReadAgain() {
    if (!read_) return;
    Label_Test->Stop();
    history_ = ReadBytes(bytes_, Options());
    Weigh();
}

void PastDrawsDialog::Weigh() {
    counts_ = WeighHistory(history_, Last());
    const bool drawn = !history_.Draws.empty();
    if (!read_) {
        Label_Summary->clear();
    } else if (history_.Refusal == HistoryRefusal::BallsBeyondGame) {
        Label_Summary->setText(
            QString::fromStdString(BeyondGameText(history_, name_.toStdString())));
    } else if (!drawn) {
        Label_Summary->setText(QString::fromStdString(NoDrawsText(Balls(), name_.toStdString())));
    } else {
        Label_Summary->setText(PastDrawsSummary(history_, counts_));
    }
    Label_Newest->setText(NewestDrawsText(history_));
    if (drawn && !numbersChosen_) {
        const QSignalBlocker quiet(ComboBox_Numbers);
        ComboBox_Numbers->setCurrentIndex(std::clamp(history_.Highest, kNLimit.min, kNLimit.max) -
                                          kNLimit.min);
    }
    ShowChart();
    Button_OK->setEnabled(drawn);
    CheckBox_NewestFirst->setEnabled(!history_.DatedOrder);
    TestWeights();
}

void PastDrawsDialog::SetGame(int K, int N) {
    if (!read_) {
        const QSignalBlocker quiet(ComboBox_Numbers);
        ComboBox_Numbers->setCurrentIndex(std::clamp(N, kNLimit.min, kNLimit.max) - kNLimit.min);
    }
    // A change of K reads the history again, and tests it with the rest.
    const int index = std::clamp(K, kKLimit.min, kKLimit.max) - kKLimit.min;
    if (ComboBox_Balls->currentIndex() != index) {
        ComboBox_Balls->setCurrentIndex(index);
        return;
    }
    TestWeights();
}

void PastDrawsDialog::TestWeights() {
    if (!read_ || history_.Draws.empty()) {
        Label_Test->Clear();
        return;
    }
    Label_Test->Test(history_.Draws, Balls(), Numbers(),
                     {.Mode = Mode(), .Last = Last(), .Fixed = std::nullopt});
}

void PastDrawsDialog::ShowChart() {
    const WeightArray& weights = Weights();
    DrawnChart::Counts bars{};
    std::copy(weights.begin(), weights.end(), bars.begin());
    Chart->SetCounts(bars);
    Chart->SetTips(counts_.Drawn, counts_.Gap, !history_.Draws.empty());
}

}  // namespace ballwise
