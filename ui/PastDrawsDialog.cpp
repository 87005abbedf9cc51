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
#include "HistoryFile.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "platform/TxpWindow.h"

namespace ballwise {

namespace {

// "Last" offers all draws first, then these counts.
constexpr std::array<int, 7> kLastChoices{10, 20, 50, 100, 200, 500, 1000};

QString DateText(const std::optional<DrawDate>& date) {
    return QString::asprintf("%04d-%02d-%02d", date->Year, date->Month, date->Day);
}

template <typename Control>
Control* Named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace

QString PastDrawsSummary(const DrawHistory& history, const HistoryWeights& weights) {
    const auto draws = static_cast<qsizetype>(history.Draws.size());
    QString text = QString::number(draws) + QStringLiteral(" draws");
    if (history.DatedOrder) {
        text += QStringLiteral(" from ") + DateText(history.Draws.front().Date) +
                QStringLiteral(" to ") + DateText(history.Draws.back().Date);
    }
    text +=
        QStringLiteral(", numbers 1..") + QString::number(history.Highest) + QStringLiteral(", ");
    if (weights.Used >= draws) return text + QStringLiteral("all used");
    return text + QStringLiteral("last ") + QString::number(weights.Used) + QStringLiteral(" used");
}

PastDrawsDialog::PastDrawsDialog(QWidget& window) : TModalDialog(&window) {
    setObjectName(QStringLiteral("PastDrawsDialog"));
    setWindowTitle(QStringLiteral("Past draws"));
    // A window does not take its parent's font or colours by itself.
    setFont(window.font());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, TxpWinBackgroundSettings{}.StartColor);
    setPalette(colours);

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
    layout->addLayout(modeRow);
    layout->addLayout(lastRow);
    layout->addLayout(columnsRow);
    layout->addSpacing(6);
    layout->addWidget(Label_Summary);
    layout->addWidget(Label_Test);
    layout->addWidget(Chart);
    layout->addSpacing(4);
    layout->addLayout(buttonRow);
    // The summary keeps its line when it is empty, so the dialog does not jump on the first
    // reading.
    Label_Summary->setMinimumHeight(Label_Summary->fontMetrics().height());
    Label_Summary->setMaximumWidth(Chart->width());
    // Room for the test's two lines from the start, so its figures do not move the chart.
    Label_Test->setFixedSize(Chart->width(), 2 * Label_Test->fontMetrics().lineSpacing());
    // A long file name is shortened in its middle rather than widening the dialog.
    Label_File->setFixedWidth(Chart->width() - Button_File->sizeHint().width() -
                              fileRow->spacing());

    connect(Button_File, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_FileClick(); }); });
    connect(ComboBox_Last, &QComboBox::currentIndexChanged, this, [this] { Weigh(); });
    for (QRadioButton* mode : {RadioButton_Hot, RadioButton_Cold, RadioButton_Overdue}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            if (on) TestWeights();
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

HistoryOptions PastDrawsDialog::Options() const {
    HistoryOptions options;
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
    // Nothing of the dialog changes before the file has given its draws.
    std::string bytes = ReadHistoryBytes(path);
    DrawHistory history = ReadDrawHistory(bytes, Options());
    RequireDraws(history, path);
    // A history read counts as a file loaded: the next dialog opens beside it.
    RememberFolderOf(name);
    Label_Test->Stop();
    bytes_ = std::move(bytes);
    history_ = std::move(history);
    read_ = true;
    Label_File->setText(Label_File->fontMetrics().elidedText(
        ShownFileName(fileName.mid(fileName.lastIndexOf('/') + 1)), Qt::ElideMiddle,
        Label_File->width()));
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

void PastDrawsDialog::ReadAgain() {
    if (!read_) return;
    Label_Test->Stop();
    history_ = ReadDrawHistory(bytes_, Options());
    Weigh();
}

void PastDrawsDialog::Weigh() {
    counts_ = WeighHistory(history_, Last());
    const bool drawn = !history_.Draws.empty();
    if (!read_) {
        Label_Summary->clear();
    } else if (!drawn) {
        Label_Summary->setText(QStringLiteral("No draws found in columns %1 to %2")
                                   .arg(SpinBox_From->value())
                                   .arg(SpinBox_To->value()));
    } else {
        Label_Summary->setText(PastDrawsSummary(history_, counts_));
    }
    Chart->SetCounts(counts_.Drawn);
    Button_OK->setEnabled(drawn);
    CheckBox_NewestFirst->setEnabled(!history_.DatedOrder);
    TestWeights();
}

void PastDrawsDialog::SetGame(int K, int N) {
    K_ = K;
    N_ = N;
    TestWeights();
}

void PastDrawsDialog::TestWeights() {
    if (!read_ || history_.Draws.empty()) {
        Label_Test->Clear();
        return;
    }
    Label_Test->Test(history_.Draws, K_, N_,
                     {.Mode = Mode(), .Last = Last(), .Fixed = std::nullopt});
}

}  // namespace ballwise
