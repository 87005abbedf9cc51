// The wheel dialog: its controls, the search on its worker and what it shows when done.
#include "WheelDialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "DrawLimits.h"
#include "FormParts.h"
#include "WheelText.h"

namespace ballwise {

namespace {

// The bar's steps; the search's own steps are far too many for its range.
constexpr int kProgressSteps = 1000;
// How often the bar follows the search.
constexpr int kProgressEveryMs = 50;

// Converts the plain strings that the wheel text functions return; fromStdString reads them as
// UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Builds the controls only. Both lists stay empty and K_ and N_ get no game here, so SetGame has
// to run before a search can mean anything.
WheelDialog::WheelDialog(QWidget& window) : TModalDialog(&window) {
    setObjectName(QStringLiteral("WheelDialog"));
    setWindowTitle(QStringLiteral("Wheel"));
    TakeWindowLook(*this, window);
    CreateControls();
}

// Joins the worker while the members it reports to still exist. The timer that Stop touches is a
// child object, which the base class deletes only later.
WheelDialog::~WheelDialog() {
    Stop();
}

void WheelDialog::CreateControls() {
    RadioButton_InUse = Named<QRadioButton>(this, "RadioButton_InUse");
    RadioButton_InUse->setChecked(true);
    RadioButton_Typed = Named<QRadioButton>(this, "RadioButton_Typed");
    RadioButton_Typed->setText(QStringLiteral("These numbers:"));
    Edit_Numbers = Named<QLineEdit>(this, "Edit_Numbers");
    Edit_Numbers->setPlaceholderText(QStringLiteral("3,7,9-15,40-44"));
    Edit_Numbers->setAccessibleName(QStringLiteral("Numbers to wheel"));

    auto* matchLabel = Named<QLabel>(this, "Label_Match");
    matchLabel->setText(QStringLiteral("Match"));
    ComboBox_Match = Named<QComboBox>(this, "ComboBox_Match");
    ComboBox_Match->setAccessibleName(QStringLiteral("Match"));
    matchLabel->setBuddy(ComboBox_Match);
    auto* ifLabel = Named<QLabel>(this, "Label_If");
    ifLabel->setText(QStringLiteral("If"));
    ComboBox_If = Named<QComboBox>(this, "ComboBox_If");
    ComboBox_If->setAccessibleName(QStringLiteral("If"));
    ifLabel->setBuddy(ComboBox_If);

    Button_Search = Named<QPushButton>(this, "Button_Search");
    Button_Search->setText(QStringLiteral("Search"));
    ProgressBar = Named<QProgressBar>(this, "ProgressBar");
    ProgressBar->setRange(0, kProgressSteps);
    ProgressBar->setAccessibleName(QStringLiteral("Search progress"));
    Label_Summary = Named<QLabel>(this, "Label_Summary");
    Label_Summary->setTextFormat(Qt::PlainText);
    Label_Summary->setWordWrap(true);
    Label_Summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Odds = Named<QLabel>(this, "Label_Odds");
    Label_Odds->setTextFormat(Qt::PlainText);
    Label_Odds->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // OddsText lines up its columns by padding with spaces, which works only in a font of one
    // character width.
    Label_Odds->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label_Odds->setAccessibleName(QStringLiteral("Odds"));

    Button_OK = Named<QPushButton>(this, "Button_OK");
    Button_OK->setText(QStringLiteral("OK"));
    Button_OK->setEnabled(false);
    Button_Cancel = Named<QPushButton>(this, "Button_Cancel");
    Button_Cancel->setText(QStringLiteral("Cancel"));
    LayOut(matchLabel, ifLabel);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressEveryMs);
    // Polled on the dialog's thread, so the worker only counts and touches no widget. Half the
    // effort done gives 0.5 * 1000 = 500; the cap keeps a count that runs past the effort from
    // going beyond the end of the bar.
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (!progress_ || effort_ <= 0) return;
        const double done = static_cast<double>(progress_->Done.load()) / effort_;
        ProgressBar->setValue(static_cast<int>(std::min(1.0, done) * kProgressSteps));
    });
    connect(RadioButton_InUse, &QRadioButton::toggled, this, [this] { ChoicesChanged(); });
    // textEdited comes from the user's typing and not from setText. ChoicesChanged is called
    // outright because setChecked signals nothing when the button is already on, and each
    // keystroke must still drop the old result.
    connect(Edit_Numbers, &QLineEdit::textEdited, this, [this] {
        RadioButton_Typed->setChecked(true);
        ChoicesChanged();
    });
    // FillIf goes first, since the lowest value of the second list is the one chosen here. It
    // blocks that list's signals, so ChoicesChanged runs once, with both lists settled.
    connect(ComboBox_Match, &QComboBox::currentIndexChanged, this, [this] {
        FillIf();
        ChoicesChanged();
    });
    connect(ComboBox_If, &QComboBox::currentIndexChanged, this, [this] { ChoicesChanged(); });
    connect(Button_Search, &QPushButton::clicked, this, [this] { Search(); });
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Cancel and Escape both end here, so no search outlives a dismissed dialog. Accepting needs no
// such stop: the OK button is enabled only in Show, after the worker has been joined.
void WheelDialog::reject() {
    Stop();
    TModalDialog::reject();
}

void WheelDialog::LayOut(QLabel* matchLabel, QLabel* ifLabel) {
    auto* typedRow = new QHBoxLayout;
    typedRow->addWidget(RadioButton_Typed);
    typedRow->addWidget(Edit_Numbers, 1);
    auto* promiseRow = new QHBoxLayout;
    promiseRow->addWidget(matchLabel);
    promiseRow->addWidget(ComboBox_Match);
    promiseRow->addSpacing(16);
    promiseRow->addWidget(ifLabel);
    promiseRow->addWidget(ComboBox_If);
    promiseRow->addStretch(1);
    promiseRow->addWidget(Button_Search);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Button_OK);
    buttonRow->addWidget(Button_Cancel);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to its layout's size hint and cannot be resized by hand, hence the fixed
    // label sizes below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(RadioButton_InUse);
    layout->addLayout(typedRow);
    layout->addSpacing(4);
    layout->addLayout(promiseRow);
    layout->addWidget(ProgressBar);
    layout->addWidget(Label_Summary);
    layout->addWidget(Label_Odds);
    layout->addSpacing(4);
    layout->addLayout(buttonRow);
    // Room for the summary's lines and the whole table from the start, so that a result does
    // not make the dialog jump.
    const int width = 60 * Label_Odds->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The odds table's columns take 12 + 2 + 14 + 2 + 20 = 50 characters, which leaves ten of the
    // 60 spare.
    Label_Summary->setFixedWidth(width);
    Label_Summary->setMinimumHeight(3 * Label_Summary->fontMetrics().height());
    // The title and the heading take two of these lines, leaving kKLimit.max - 1 for the rows of
    // odds.
    Label_Odds->setFixedSize(width, (kKLimit.max + 1) * Label_Odds->fontMetrics().lineSpacing());
}

// Takes over a new game and the numbers in use, and refills both lists while keeping the user's
// choices where they still fit. It ends in ChoicesChanged, so a call with unchanged values also
// discards any lines found. K must be at least 2, or the clamp below has no valid range.
void WheelDialog::SetGame(int K, int N, std::vector<int> inUse) {
    if (K != K_ || N != N_ || inUse != inUse_) {
        Stop();
        lines_.clear();
    }
    K_ = K;
    N_ = N;
    inUse_ = std::move(inUse);
    const bool tooMany = inUse_.size() > static_cast<std::size_t>(kMaxWheelNumbers);
    RadioButton_InUse->setText(tooMany
                                   ? QStringLiteral("%1 numbers in use: a wheel takes %2 at most")
                                         .arg(inUse_.size())
                                         .arg(kMaxWheelNumbers)
                                   : QStringLiteral("The %1 numbers in use").arg(inUse_.size()));
    RadioButton_InUse->setEnabled(!tooMany);
    if (tooMany) RadioButton_Typed->setChecked(true);
    {
        // Clearing and refilling would signal passing selections, and each would run FillIf and
        // ChoicesChanged on a half-built list. With the signals held back, both have to be called
        // by hand afterwards.
        const QSignalBlocker blocker(ComboBox_Match);
        const int match = ComboBox_Match->count() > 0 ? ComboBox_Match->currentText().toInt() : 3;
        ComboBox_Match->clear();
        for (int t = 2; t <= K_; ++t) ComboBox_Match->addItem(QString::number(t));
        // The list starts at 2, so the index is the value less 2. With 6 chosen and K now 5, the
        // clamp gives 5 at index 3; the first fill asks for 3, at index 1.
        ComboBox_Match->setCurrentIndex(std::clamp(match, 2, K_) - 2);
    }
    FillIf();
    ChoicesChanged();
    if (tooMany) Edit_Numbers->setFocus();
}

// Offers the values from the match up to K_, so the second number is never below the first. With
// match 3, K_ 6 and 5 chosen before, the list holds 3 to 6 and index 5 - 3 = 2 is selected. A
// choice now below the match moves up to it.
void WheelDialog::FillIf() {
    const QSignalBlocker blocker(ComboBox_If);
    const int match = ComboBox_Match->currentText().toInt();
    const int chosen = ComboBox_If->count() > 0 ? ComboBox_If->currentText().toInt() : match;
    ComboBox_If->clear();
    for (int p = match; p <= K_; ++p) ComboBox_If->addItem(QString::number(p));
    ComboBox_If->setCurrentIndex(std::clamp(chosen, match, K_) - match);
}

// Returns the numbers to wheel, or an empty vector with the reason in refusal. Callers test for
// emptiness alone, so a new way of failing must also fill in refusal, or the summary goes blank.
std::vector<int> WheelDialog::ChosenNumbers(QString& refusal) const {
    std::vector<int> numbers = inUse_;
    if (RadioButton_Typed->isChecked()) {
        const NumberList list =
            ReadNumberList(Edit_Numbers->text().remove(QLatin1Char(' ')).toStdString());
        if (list.Refusal == WheelRefusal::ListUnreadable) {
            refusal = QStringLiteral("Type the numbers as 1-12 or 3,7,9-15,40-44.");
            return {};
        }
        if (list.Refusal == WheelRefusal::NumberOutOfRange) {
            refusal =
                QStringLiteral("%1 is not a number in 1..%2.").arg(list.Offending).arg(kNumbers);
            return {};
        }
        numbers = list.Numbers;
    }
    // Only the count of numbers is judged here, so the match and if values are fixed at 2 and the
    // lists are not read.
    const WheelGame game{K_, 2, 2};
    switch (CheckWheelRequest(game, numbers.size())) {
        case WheelRefusal::TooFewNumbers:
            refusal = QStringLiteral(
                          "%1 numbers are too few for lines of %2: a wheel takes %3 or "
                          "more.")
                          .arg(numbers.size())
                          .arg(K_)
                          .arg(K_ + 1);
            return {};
        case WheelRefusal::TooManyNumbers:
            refusal = QStringLiteral("%1 numbers are too many: a wheel takes %2 at most.")
                          .arg(numbers.size())
                          .arg(kMaxWheelNumbers);
            return {};
        default:
            return numbers;
    }
}

// Every change of input ends here: a running search is cancelled and earlier lines are dropped, so
// OK can never hand over lines found for other choices.
void WheelDialog::ChoicesChanged() {
    Stop();
    lines_.clear();
    Button_OK->setEnabled(false);
    ProgressBar->setValue(0);
    Label_Odds->clear();
    QString refusal;
    const std::vector<int> numbers = ChosenNumbers(refusal);
    Button_Search->setEnabled(!numbers.empty());
    Label_Summary->setText(numbers.empty()
                               ? refusal
                               : QStringLiteral("Search for lines of %1 from %2 numbers.")
                                     .arg(K_)
                                     .arg(numbers.size()));
}

void WheelDialog::Search() {
    QString refusal;
    std::vector<int> numbers = ChosenNumbers(refusal);
    if (numbers.empty()) return;
    // Has to come before the new request number and progress object are made, because Stop
    // advances the one and resets the other.
    Stop();
    const WheelGame game{K_, ComboBox_Match->currentText().toInt(),
                         ComboBox_If->currentText().toInt()};
    const std::uint64_t request = ++request_;
    searching_ = true;
    lines_.clear();
    Button_OK->setEnabled(false);
    Button_Search->setEnabled(false);
    ProgressBar->setValue(0);
    Label_Odds->clear();
    Label_Summary->setText(QStringLiteral("Searching…"));
    progress_ = std::make_shared<WheelProgress>();
    progressTimer_->start();
    // The worker gets copies of all it needs and reads no member that the dialog may change
    // meanwhile. Sharing ownership of the progress object keeps it alive after Stop lets go of it.
    worker_ = std::jthread([this, request, numbers = std::move(numbers), game, progress = progress_,
                            effort = effort_, K = K_, N = N_] {
        std::optional<std::vector<WheelLine>> lines =
            SearchWheel(numbers, game, effort, progress.get());
        if (!lines) return;
        Found found{static_cast<int>(numbers.size()), game, std::move(*lines), {}, {}};
        // The check and the odds are also worked out on the worker, to keep the window responsive.
        // Neither is given the progress object, so Stop waits for them to finish.
        found.check = CheckWheel(found.lines, numbers, game.T, game.P);
        found.odds = WheelOdds(found.lines, K, N);
        // Queued to the dialog's thread; Stop joins this thread before the dialog can go,
        // and a call still queued then goes with it.
        QMetaObject::invokeMethod(
            this,
            [this, request, found = std::move(found)]() mutable {
                Show(request, std::move(found));
            },
            Qt::QueuedConnection);
    });
}

// Cancels and joins the worker, and is harmless when none runs. Advancing request_ disowns a
// result already queued: a search numbered 2 is ignored once the counter reads 3. Cancel must be
// set before the join, or the join would wait out the whole search. The worker posts its result
// without waiting for this thread, so joining here cannot deadlock.
void WheelDialog::Stop() {
    ++request_;
    searching_ = false;
    if (progressTimer_) progressTimer_->stop();
    if (progress_) progress_->Cancel = true;
    if (worker_.joinable()) worker_.join();
    progress_.reset();
}

void WheelDialog::Show(std::uint64_t request, Found found) {
    if (request != request_) return;
    // The worker has already posted its result, so this join is short. It also stops the timer,
    // which could otherwise move the bar again after it is set to full.
    Stop();
    Button_Search->setEnabled(true);
    ProgressBar->setValue(kProgressSteps);
    if (!found.check.Holds) {
        // A bug of the search; its lines are never offered.
        Label_Summary->setText(QStringLiteral("The lines found miss a case: none are offered."));
    } else {
        lines_ = std::move(found.lines);
        Label_Summary->setText(
            Text(WheelSummaryLine(lines_.size(), found.v, found.game, found.check.Cases)));
        Label_Odds->setText(OddsText(found.odds, lines_.size()));
        Button_OK->setEnabled(true);
        Button_OK->setDefault(true);
    }
    // Sent whether or not the check held, but not for a result that was stopped or overtaken.
    emit Searched();
}

QString WheelDialog::OddsText(const std::vector<WheelOddsRow>& odds, std::size_t lines) const {
    QString text = QStringLiteral("Odds in one draw of %1 from %2:\n").arg(K_).arg(N_);
    text += QStringLiteral("%1  %2  %3")
                .arg(QStringLiteral("a line holds"), -12)
                .arg(QStringLiteral("this wheel"), 14)
                .arg(QStringLiteral("%1 lines at random").arg(lines), 20);
    for (const WheelOddsRow& row : odds) {
        // No line can match more than K_ numbers, so that row shows the bare number where the
        // others say "or more".
        const QString tier = row.Match == K_ ? QString::number(row.Match)
                                             : QStringLiteral("%1 or more").arg(row.Match);
        text += QStringLiteral("\n%1  %2  %3")
                    .arg(tier, -12)
                    .arg(Text(OneInText(row.Wheel)), 14)
                    .arg(Text(OneInText(row.Random)), 20);
    }
    return text;
}

}  // namespace ballwise
