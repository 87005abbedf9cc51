// The main window of Ballwise 2, as wiring and handlers only: it creates its controls where
// the design puts them and connects them, and each handler hands one user action on to the
// weight table, the draws, the weight files, the undo history or a dialog. What it is built
// from lives elsewhere: the chart in ChartView, the small pieces in FormParts, the controls
// and dialogs in platform/.
#include "Unit_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <array>

#include "ChartLayout.h"
#include "ChartTooltip.h"
#include "ChartView.h"
#include "ChartZones.h"
#include "CheckLinesDialog.h"
#include "DrawLimits.h"
#include "FormParts.h"
#include "LinesPage.h"
#include "LogLines.h"
#include "NumberText.h"
#include "PastDrawsDialog.h"
#include "Presets.h"
#include "RandomCombinations.h"
#include "SingleDraw.h"
#include "WeightFile.h"
#include "Wheel.h"
#include "WheelDialog.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/PrintDialogs.h"
#include "platform/TxpWindow.h"

// Turns clicks, keys, chart presses and drops into changes of one shared weight table, and keeps
// the spinners, the chart and the undo history in step with it. A button click or chart press runs
// inside ChangeWeights, which snapshots the weights and the game, runs the handler and records the
// difference; spinner steps go to the history by a road of their own. Changes to the table as a
// whole come back to the screen through its listener, ShowWeights. Construction has a fixed order:
// controls first, then the key filter, then FormCreate, which makes the chart and spinners, and
// the tab order last.
TForm_Set* Form_Set = nullptr;

// Resources of a static library are linked in only when something refers to them; this must
// stand outside any namespace.
static bool InitResources() {
    Q_INIT_RESOURCE(ballwise);
    return true;
}

namespace {

// The frame's background colours, also given to the group box, the panel and the status label,
// whether or not a frame hosts the form.
const ballwise::TxpWinBackgroundSettings kBackground;

}  // namespace

TForm_Set::TForm_Set(QWidget* parent) : QWidget(parent) {
    // A function-local static, so the resources are registered once however many forms are built,
    // and before the icon is read from them a few lines below.
    static const bool resources = InitResources();
    (void)resources;
    // Set before FormCreate runs. A later form takes the pointer over, which is why the destructor
    // clears it only when it still points to the form being destroyed.
    Form_Set = this;
    setObjectName(QStringLiteral("Form_Set"));
    setWindowTitle(ballwise::WindowCaption(QStringLiteral(BALLWISE_HOMEPAGE)));
    setWindowIcon(ballwise::LoadIcon(QStringLiteral(":/icons/ballwise.png")));
    setFont(ballwise::WindowFamilyFont(11));
    // The controls stand at fixed coordinates, so the form has one size; a change of either
    // constant has to go with the positions in CreateControls.
    setFixedSize(kClientWidth, kClientHeight);
    setAcceptDrops(true);
    // Only a form without a parent is a window of its own. Given Qt::Window, a form hosted in a
    // frame would leave it and become a second top-level window.
    if (parent == nullptr) {
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    CreateControls();
    // Key preview: the window sees a key before whichever control has the focus.
    qApp->installEventFilter(this);
    FormCreate();
    // Lets undo and redo put K and N back into the two lists when a recorded step carried a game
    // along with its weights.
    History.SetGameSetter([this](const ballwise::WeightHistory::Game& game) { SetGame(game); });
    // After the chart, which the creation handler makes.
    SetTabOrder();
}

TForm_Set::~TForm_Set() {
    // The filter reads the controls, which go before this object does.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    if (Form_Set == this) {
        Form_Set = nullptr;
    }
}

void TForm_Set::CreateControls() {
    Label_numbers = ballwise::Place<QLabel>(this, "Label_numbers", 600, 304, 76, 13);
    ballwise::SetCaption(Label_numbers, QStringLiteral("Numbers in use:"));

    Panel2 = ballwise::Place<ballwise::TPanel>(this, "Panel2", 8, 336, 361, 33);

    Memo1 = ballwise::Place<ballwise::TMemo>(this, "Memo1", 600, 328, 393, 305);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Memo1->setAccessibleName(QStringLiteral("Draw results"));

    GroupBox1 = ballwise::Place<ballwise::TGroupBox>(this, "GroupBox1", 424, 328, 161, 297);
    GroupBox1->setTitle(QStringLiteral("Calculate"));
    Label4 = ballwise::Place<QLabel>(GroupBox1, "Label4", 66, 100, 23, 13);
    ballwise::SetCaption(Label4, QStringLiteral("From"));
    ComboBox_BALLS =
        ballwise::Place<ballwise::TComboBox>(GroupBox1, "ComboBox_BALLS", 8, 99, 49, 22);
    CheckBox_Append = ballwise::Place<QCheckBox>(GroupBox1, "CheckBox_Append", 8, 72, 89, 17);
    CheckBox_Append->setText(QStringLiteral("Append"));
    CheckBox_Append->setChecked(true);
    CheckBox_As_Line = ballwise::Place<QCheckBox>(GroupBox1, "CheckBox_As_Line", 8, 48, 81, 17);
    CheckBox_As_Line->setText(QStringLiteral("As Line"));
    ComboBox_BALLS_FROM =
        ballwise::Place<ballwise::TComboBox>(GroupBox1, "ComboBox_BALLS_FROM", 96, 99, 49, 22);
    GroupBox2 = ballwise::Place<ballwise::TGroupBox>(GroupBox1, "GroupBox2", 8, 144, 145, 97);
    GroupBox2->setTitle(QStringLiteral("Random Combinations"));
    // A control inside a group box is otherwise read by the box's title: this one would be
    // announced as "Calculate", the title of the box around it.
    GroupBox2->setAccessibleName(GroupBox2->title());
    ComboBox_combinations_count = ballwise::Place<ballwise::TComboBox>(
        GroupBox2, "ComboBox_combinations_count", 88, 27, 49, 22);
    CheckBox_sort = ballwise::Place<QCheckBox>(GroupBox2, "CheckBox_sort", 88, 64, 49, 17);
    CheckBox_sort->setText(QStringLiteral("Sort"));
    CheckBox_sort->setChecked(true);
    // Their captions stand beside them or nowhere, so assistive tools get names of their own.
    ComboBox_BALLS->setAccessibleName(QStringLiteral("Balls per combination"));
    ComboBox_BALLS_FROM->setAccessibleName(QStringLiteral("From"));
    ComboBox_combinations_count->setAccessibleName(QStringLiteral("Combinations"));
    for (ballwise::TComboBox* list :
         {ComboBox_BALLS, ComboBox_BALLS_FROM, ComboBox_combinations_count}) {
        list->setEditable(false);
        list->SetItemHeight(16);
        ballwise::SetDropDownManners(list, 8);
    }

    enum class On { Window, Panel2, GroupBox1, GroupBox2 };
    struct ButtonRow {
        QPushButton* TForm_Set::*button;
        On parent;
        const char* name;
        int left, top, width, height;  // a width of 0: as wide as the caption needs
        const char* caption;
        void (TForm_Set::*click)();
    };
    using ballwise::GetPreset;
    using ballwise::PresetId;
    static const std::array<ButtonRow, 19> kButtons{{
        {&TForm_Set::Button_zero, On::Window, "Button_zero", 8, 296, 75, 25,
         GetPreset(PresetId::Zero).caption, &TForm_Set::Button_zeroClick},
        {&TForm_Set::Button_one, On::Window, "Button_one", 96, 296, 75, 25,
         GetPreset(PresetId::One).caption, &TForm_Set::Button_oneClick},
        {&TForm_Set::Button_100, On::Window, "Button_100", 192, 296, 75, 25,
         GetPreset(PresetId::Hundred).caption, &TForm_Set::Button_100Click},
        {&TForm_Set::Button_Exit, On::Window, "Button_Exit", 8, 600, 75, 25, "Exit",
         &TForm_Set::Button_ExitClick},
        {&TForm_Set::Button_Inversion, On::Window, "Button_Inversion", 288, 296, 75, 25,
         GetPreset(PresetId::Invert).caption, &TForm_Set::Button_InversionClick},
        {&TForm_Set::Button_to_memory, On::Panel2, "Button_to_memory", 8, 8, 73, 17, "to Memory",
         &TForm_Set::Button_to_memoryClick},
        {&TForm_Set::Button_get_from_memory, On::Panel2, "Button_get_from_memory", 96, 8, 73, 17,
         "from Memory", &TForm_Set::Button_get_from_memoryClick},
        {&TForm_Set::Button_save, On::Panel2, "Button_save", 184, 8, 75, 17, "Save",
         &TForm_Set::Button_saveClick},
        {&TForm_Set::Button_Load, On::Panel2, "Button_Load", 272, 8, 75, 17, "Load",
         &TForm_Set::Button_LoadClick},
        {&TForm_Set::Button_Step_Up, On::Window, "Button_Step_Up", 384, 296, 75, 25,
         GetPreset(PresetId::StepUp).caption, &TForm_Set::Button_Step_UpClick},
        {&TForm_Set::Button_Step_Down, On::Window, "Button_Step_Down", 464, 296, 75, 25,
         GetPreset(PresetId::StepDown).caption, &TForm_Set::Button_Step_DownClick},
        {&TForm_Set::Button_start, On::GroupBox1, "Button_start", 6, 16, 75, 25, "Start",
         &TForm_Set::Button_startClick},
        {&TForm_Set::Button_Start_2, On::GroupBox2, "Button_Start_2", 6, 24, 75, 25, "Start 2",
         &TForm_Set::Button_Start_2Click},
        {&TForm_Set::Button_RND, On::Window, "Button_RND", 544, 296, 41, 25,
         GetPreset(PresetId::Random).caption, &TForm_Set::Button_RNDClick},
        {&TForm_Set::Button_PastDraws, On::Window, "Button_PastDraws", 8, 384, 75, 25,
         "Past draws...", &TForm_Set::Button_PastDrawsClick},
        {&TForm_Set::Button_CheckLines, On::Window, "Button_CheckLines", 8, 416, 0, 25,
         "Check lines...", &TForm_Set::Button_CheckLinesClick},
        {&TForm_Set::Button_SaveLines, On::Window, "Button_SaveLines", 8, 448, 0, 25,
         "Save lines...", &TForm_Set::Button_SaveLinesClick},
        {&TForm_Set::Button_PrintLines, On::Window, "Button_PrintLines", 8, 480, 0, 25,
         "Print lines...", &TForm_Set::Button_PrintLinesClick},
        {&TForm_Set::Button_Wheel, On::Window, "Button_Wheel", 8, 512, 75, 25, "Wheel...",
         &TForm_Set::Button_WheelClick},
    }};
    for (const ButtonRow& row : kButtons) {
        QWidget* parent = this;
        switch (row.parent) {
            case On::Window:
                break;
            case On::Panel2:
                parent = Panel2;
                break;
            case On::GroupBox1:
                parent = GroupBox1;
                break;
            case On::GroupBox2:
                parent = GroupBox2;
                break;
        }
        auto* button = ballwise::Place<QPushButton>(parent, row.name, row.left, row.top, row.width,
                                                    row.height);
        button->setText(QString::fromLatin1(row.caption));
        if (row.width == 0) button->resize(ballwise::CaptionWidth(*button), row.height);
        // Enter clicks the focused button, as Space does.
        button->setAutoDefault(true);
        const auto click = row.click;
        // Whatever a button does, it is one undo step when it alters a weight.
        connect(button, &QPushButton::clicked, this, [this, click] {
            ChangeWeights(
                [this, click] { ballwise::RunHandler([this, click] { (this->*click)(); }); });
        });
        this->*row.button = button;
    }
    Button_get_from_memory->setEnabled(false);

    SaveDialog1.Filter = QStringLiteral("*.sa|*.sa|*.*|*");
    SaveDialog1.DefaultExt = QStringLiteral("sa");
    SaveDialog1.OverwritePrompt = true;
    SaveLinesDialog1.Filter = QStringLiteral("Lines|*.txt|*.*|*");
    SaveLinesDialog1.DefaultExt = QStringLiteral("txt");
    SaveLinesDialog1.OverwritePrompt = true;
}

void TForm_Set::SetTabOrder() {
    // Within each parent in its own order; a parent's children follow the parent. The chart
    // comes last of the design's controls, so their order stays as it is before it; the
    // spinners stay out, as the chart is the keyboard's way to every weight. The controls
    // added since follow the chart, in their order on the screen.
    const std::array<QWidget*, 27> chain{
        Button_zero,
        Button_one,
        Button_100,
        Button_Exit,
        Button_Inversion,
        Button_to_memory,
        Button_get_from_memory,
        Button_save,
        Button_Load,
        Button_Step_Up,
        Button_Step_Down,
        Memo1,
        ComboBox_BALLS,
        CheckBox_Append,
        CheckBox_As_Line,
        Button_start,
        ComboBox_BALLS_FROM,
        Button_Start_2,
        ComboBox_combinations_count,
        CheckBox_sort,
        Button_RND,
        Button_PastDraws,
        Chart,
        Button_CheckLines,
        Button_SaveLines,
        Button_PrintLines,
        Button_Wheel,
    };
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
}

void TForm_Set::SetClock(ballwise::RandomSource::Clock clock) {
    Random.SetClock(std::move(clock));
}

void TForm_Set::SetHistoryClock(ballwise::WeightHistory::Clock clock) {
    History.SetClock(std::move(clock));
}

void TForm_Set::FormCreate() {
    // The lists are filled with consecutive values from the limit's minimum; SetGame counts on
    // this when it turns a value into an index.
    ballwise::FillList(ComboBox_BALLS, ballwise::kKLimit);
    ballwise::FillList(ComboBox_BALLS_FROM, ballwise::kNLimit);
    Table = ballwise::WeightTable();
    // From here on a notification from the table runs ShowWeights, which uses the chart and every
    // spinner without a null check. Nothing may change the table as a whole until both creation
    // calls below are done.
    Table.SetListener([this] { ShowWeights(); });
    CreateChart();
    // Each spinner takes its starting position from the table, so the table is reset before this.
    CreateSpinners();
    // Both dialogs offer the same file types. The save dialog's filter is set in CreateControls,
    // which has already run.
    OpenDialog1.Filter = SaveDialog1.Filter;
    ballwise::FillList(ComboBox_combinations_count, ballwise::kCLimit);
    ballwise::SetColor(GroupBox1, kBackground.StartColor);
    // Read back from the group box, so the panel matches the colour it was just given; the two
    // lines cannot be swapped.
    ballwise::SetColor(Panel2, GroupBox1->palette().color(QPalette::Window));
    ballwise::SetColor(Label_numbers, kBackground.EndColor);
    DrawChart();
}

void TForm_Set::CreateChart() {
    Chart = new ballwise::ChartView(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    // One press can write several numbers, and ChangeWeights around it makes them a single undo
    // step.
    Chart->SetOnPress([this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
        ChangeWeights(
            [&] { ballwise::RunHandler([&] { FormMouseDown(button, shift, at.x(), at.y()); }); });
    });
    Chart->setAccessibleName(QStringLiteral("Weights chart"));
    // A key's weight takes the road of a spinner step: the spinner follows, the chart is
    // redrawn, and steps of one number close together are one undo step.
    Chart->SetOnWeightRequest(
        [this](int n, int weight) { Spinners[static_cast<std::size_t>(n)]->StepTo(weight); });
    // The weights and both lists are read when the text is asked for, so the tip follows the
    // present state without being told of changes.
    Chart->SetTipText([this](int n) {
        return ballwise::ChanceTooltip(Table.Weights(), n, ballwise::ListValue(ComboBox_BALLS),
                                       ballwise::ListValue(ComboBox_BALLS_FROM));
    });
}

void TForm_Set::CreateSpinners() {
    // Numbers count from 1 and are used as the index directly, hence the array's extra entry 0,
    // which stays null and must not be used.
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        auto* spinner = new ballwise::TUpDown(this);
        spinner->setObjectName(QStringLiteral("Spinners%1").arg(n));
        spinner->setAccessibleName(QStringLiteral("Weight of %1").arg(n));
        spinner->resize(17, 25);
        // The tag ties the spinner to its number; SpinnerClick and the history learn from it which
        // weight was stepped.
        spinner->SetTag(n);
        spinner->move(ballwise::kChartLayout.SpinnerLeft(n), ballwise::kChartLayout.spinnerTop);
        spinner->SetOnClick([this](ballwise::TUpDown* sender) {
            // Taken before SpinnerClick writes the table, as the history needs the weights from
            // before the step. ChangeWeights is not used here, because RecordSpinnerStep joins
            // quick steps of one number: 10 to 11 to 12 can be undone straight back to 10.
            const ballwise::WeightArray before = Table.Weights();
            ballwise::RunHandler([this, sender] { SpinnerClick(sender); });
            History.RecordSpinnerStep(sender->Tag(), before);
        });
        // The bounds come before the position, and SpinnerClick relies on them when it narrows the
        // position to a byte.
        spinner->SetMin(0);
        spinner->SetMax(ballwise::kMaxWeight);
        spinner->SetPosition(Table.Weight(n));
        Spinners[static_cast<std::size_t>(n)] = spinner;
    }
}

bool TForm_Set::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    // Shift, Ctrl or Alt held with Escape leaves the key to the focused control. Other modifiers
    // are not looked at, so Escape closes the window with them too.
    if (key == Qt::Key_Escape &&
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        window()->close();
        return true;
    }
    return false;
}

void TForm_Set::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers shift, int X, int Y) {
    // The mouse button plays no part; only the point and the Ctrl and Shift keys decide which
    // numbers get which weight. A point that yields no writes changes nothing and merely redraws
    // the chart.
    const ballwise::ZoneWrites writes = ballwise::ChartZoneWrites(
        X, Y, shift.testFlag(Qt::ControlModifier), shift.testFlag(Qt::ShiftModifier));
    for (const ballwise::ZoneWrite& write : writes) {
        Table.SetWeight(write.number, write.weight);
        // The spinner is set along with the table, so its next step starts from the weight just
        // written. The chart is redrawn once, after the last write.
        Spinners[static_cast<std::size_t>(write.number)]->SetPosition(write.weight);
    }
    DrawChart();
}

void TForm_Set::SpinnerClick(ballwise::TUpDown* sender) {
    Table.SetWeight(sender->Tag(), static_cast<std::uint8_t>(sender->Position()));
    DrawChart();
}

// The table's listener, for changes such as a preset, a load or an undo. It rereads every number,
// so it need not know which ones changed.
void TForm_Set::ShowWeights() {
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        Spinners[static_cast<std::size_t>(n)]->SetPosition(Table.Weight(n));
    }
    DrawChart();
}

void TForm_Set::DrawChart() {
    Chart->ShowWeights(Table.Weights());
}

void TForm_Set::ChangeWeights(const std::function<void()>& change) {
    // A change made inside another, a load run from a button, is part of the outer step.
    if (changingWeights_) {
        change();
        return;
    }
    changingWeights_ = true;
    const ballwise::WeightArray before = Table.Weights();
    // Picking a value in the lists makes no step by itself. The game is read afresh for each
    // change, so one picked by hand earlier counts as the state before and not as part of this
    // step.
    const ballwise::WeightHistory::Game gameBefore = Game();
    // A change that took a new game with the weights, as the past draws' OK does, gives
    // the game back with them.
    const auto record = [&] {
        const ballwise::WeightHistory::Game gameAfter = Game();
        // Say the lists held K 6 and N 49. If they still do afterwards, only the weights are
        // recorded; if the past draws' OK made them 5 and 50, both games go in, so undo returns to
        // 6 and 49 and redo to 5 and 50.
        if (gameAfter == gameBefore) {
            History.Record(before);
        } else {
            History.RecordWithGame(before, gameBefore, gameAfter);
        }
    };
    try {
        change();
    } catch (...) {
        // Cleared on the failure path as well. Left set, it would make every later change look
        // nested, and none would be recorded again.
        changingWeights_ = false;
        // What was written before the failure is on the screen, so it can be undone too.
        record();
        throw;
    }
    changingWeights_ = false;
    record();
}

ballwise::WeightHistory::Game TForm_Set::Game() const {
    // The unqualified call compiles because the argument's type lives in ballwise, so the compiler
    // looks for ListValue there.
    return {ListValue(ComboBox_BALLS), ListValue(ComboBox_BALLS_FROM)};
}

void TForm_Set::SetGame(const ballwise::WeightHistory::Game& game) {
    // The list's first entry is the minimum, so the index is the distance from it: with a minimum
    // of 1, K = 6 selects index 5. Both values have to lie within the limits the lists were filled
    // with, or no entry matches.
    ComboBox_BALLS->setCurrentIndex(game.K - ballwise::kKLimit.min);
    ComboBox_BALLS_FROM->setCurrentIndex(game.N - ballwise::kNLimit.min);
}

void TForm_Set::ApplyPreset(ballwise::PresetId id) {
    // Nothing is redrawn or recorded here: the table's listener updates the screen and the
    // ChangeWeights around the click makes the undo step. The random source goes to every preset,
    // whether or not it draws from it.
    ballwise::GetPreset(id).apply(Table, Random);
}

void TForm_Set::Button_zeroClick() {
    ApplyPreset(ballwise::PresetId::Zero);
}

void TForm_Set::Button_oneClick() {
    ApplyPreset(ballwise::PresetId::One);
}

void TForm_Set::Button_100Click() {
    ApplyPreset(ballwise::PresetId::Hundred);
}

void TForm_Set::Button_InversionClick() {
    ApplyPreset(ballwise::PresetId::Invert);
}

void TForm_Set::Button_Step_UpClick() {
    ApplyPreset(ballwise::PresetId::StepUp);
}

void TForm_Set::Button_Step_DownClick() {
    ApplyPreset(ballwise::PresetId::StepDown);
}

void TForm_Set::Button_RNDClick() {
    ApplyPreset(ballwise::PresetId::Random);
}

void TForm_Set::Button_to_memoryClick() {
    Table.CopyToMemory();
    // Stays enabled for the rest of the run, since the slot is not emptied again.
    Button_get_from_memory->setEnabled(true);
}

void TForm_Set::Button_get_from_memoryClick() {
    Table.CopyFromMemory();
}

void TForm_Set::Button_ExitClick() {
    window()->close();
}

void TForm_Set::Button_startClick() {
    const int K = ballwise::ListValue(ComboBox_BALLS);
    const int N = ballwise::ListValue(ComboBox_BALLS_FROM);
    const bool asLine = CheckBox_As_Line->isChecked();
    // Drawn before the log is touched, so a draw that throws leaves the old log and the status
    // label as they were.
    const ballwise::SingleDrawResult result =
        ballwise::SingleDraw(Pool, Table.Weights(), K, N, asLine, Random);
    if (!CheckBox_Append->isChecked()) {
        Memo1->clear();
    }
    ballwise::AppendLines(Memo1, result.OutputLines);
    ballwise::SetCaption(Label_numbers, QString::fromStdString(result.StatusText));
}

// Several combinations in one run, from the same pool, weights and random source as
// Button_startClick. The status label is not written here and goes on showing the last single
// draw's text.
void TForm_Set::Button_Start_2Click() {
    if (!CheckBox_Append->isChecked()) {
        Memo1->clear();
    }
    const int K = ballwise::ListValue(ComboBox_BALLS);
    const int N = ballwise::ListValue(ComboBox_BALLS_FROM);
    const int C = ballwise::ListValue(ComboBox_combinations_count);
    const ballwise::RandomCombinationsResult result =
        ballwise::RandomCombinations(Pool, Table.Weights(), K, N, C, CheckBox_As_Line->isChecked(),
                                     CheckBox_sort->isChecked(), Random);
    ballwise::AppendLines(Memo1, result.OutputLines);
}

void TForm_Set::Button_saveClick() {
    // Cancelling ends the handler with no weight changed, so the click adds no undo step.
    if (!SaveDialog1.Execute(window())) {
        return;
    }
    // The name travels as raw bytes, with no conversion to text on the way, so a name that is not
    // valid in the system's encoding still reaches the file.
    ballwise::SaveToFile(SaveDialog1.FileBytes().toStdString(), Table.Weights());
    // Reached only when the write did not throw, so a failed save does not change the remembered
    // folder. LoadWeightFile keeps the same order.
    ballwise::RememberFolderOf(SaveDialog1.FileBytes());
}

void TForm_Set::Button_LoadClick() {
    if (!OpenDialog1.Execute(window())) {
        return;
    }
    LoadWeightFile(OpenDialog1.FileBytes());
}

void TForm_Set::LoadWeightFile(const QByteArray& path) {
    // Writes straight to the table and makes no undo step itself; the button's click or
    // LoadWeightFileSoon supplies the ChangeWeights around it.
    ballwise::LoadFromFile(path.toStdString(), Table);
    ballwise::RememberFolderOf(path);
}

void TForm_Set::LoadWeightFileSoon(const QByteArray& path) {
    // The queued call runs after this method has returned, so the outer lambda holds its own copy
    // of the path; the inner ones may use references because they run at once. With the form as
    // the context object, Qt drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            ChangeWeights([this, &path] { ballwise::RunHandler([&] { LoadWeightFile(path); }); });
        },
        Qt::QueuedConnection);
}

void TForm_Set::FormDragOver(QDragMoveEvent* event) {
    // Only the accepting or refusing matters while the drag is moving; the path that comes back is
    // used on the drop.
    ballwise::AcceptWeightFileDrag(event);
}

void TForm_Set::FormDragDrop(QDropEvent* event) {
    // An empty path means that the drop holds no weight file to take, and nothing is queued.
    const QByteArray path = ballwise::AcceptWeightFileDrag(event);
    if (!path.isEmpty()) LoadWeightFileSoon(path);
}

void TForm_Set::dragEnterEvent(QDragEnterEvent* event) {
    // An enter event is a kind of move event in Qt, so one handler answers both.
    FormDragOver(event);
}

void TForm_Set::dragMoveEvent(QDragMoveEvent* event) {
    FormDragOver(event);
}

void TForm_Set::dropEvent(QDropEvent* event) {
    FormDragDrop(event);
}

void TForm_Set::Button_PastDrawsClick() {
    if (PastDraws == nullptr) {
        PastDraws = new ballwise::PastDrawsDialog(*this);
    }
    // Done on every opening, not just the first, as the lists may have changed since the dialog
    // was last shown.
    PastDraws->SetGame(ballwise::ListValue(ComboBox_BALLS),
                       ballwise::ListValue(ComboBox_BALLS_FROM));
    // Cancelling leaves both the lists and the weights alone. On OK the two writes run inside the
    // button's ChangeWeights, which sees the game differ and records it with the weights.
    if (PastDraws->Execute()) {
        // The game the draws were read for comes with their weights, in the same step.
        SetGame({PastDraws->Balls(), PastDraws->Numbers()});
        ApplyWeightSet(PastDraws->Weights());
    }
}

void TForm_Set::Button_CheckLinesClick() {
    ballwise::CheckSources sources;
    sources.K = ballwise::ListValue(ComboBox_BALLS);
    sources.N = ballwise::ListValue(ComboBox_BALLS_FROM);
    sources.logLines = ballwise::ShownLines(*Memo1);
    if (PastDraws != nullptr && PastDraws->HasRead()) {
        sources.pastDraws =
            ballwise::ResultsSource{PastDraws->ReadName(), {}, PastDraws->ReadCells()};
        sources.pastDrawsOptions = PastDraws->Options();
    }
    ballwise::CheckLinesDialog dialog(*this, std::move(sources));
    dialog.Execute();
}

void TForm_Set::Button_SaveLinesClick() {
    if (!SaveLinesDialog1.Execute(window())) {
        return;
    }
    ballwise::SaveLinesFile(SaveLinesDialog1.FileBytes(), ballwise::ShownLines(*Memo1));
    ballwise::RememberFolderOf(SaveLinesDialog1.FileBytes());
}

void TForm_Set::Button_PrintLinesClick() {
    const QStringList lines = ballwise::ShownLines(*Memo1);
    const QString heading = ballwise::LinesHeading(QDateTime::currentDateTime());
    const QString game = ballwise::GameText(ballwise::ListValue(ComboBox_BALLS),
                                            ballwise::ListValue(ComboBox_BALLS_FROM));
    ballwise::PrintWithPreview(window(), QStringLiteral("Print lines"), [&](QPrinter& printer) {
        ballwise::PaintLinesPages(printer, heading, game, lines);
    });
}

void TForm_Set::Button_WheelClick() {
    if (Wheel == nullptr) {
        Wheel = new ballwise::WheelDialog(*this);
    }
    const int N = ballwise::ListValue(ComboBox_BALLS_FROM);
    Wheel->SetGame(ballwise::ListValue(ComboBox_BALLS), N,
                   ballwise::WheelNumbersInUse(Table.Weights(), N));
    if (!Wheel->Execute()) {
        return;
    }
    // Into the log as "Start 2" writes its combinations.
    if (!CheckBox_Append->isChecked()) {
        Memo1->clear();
    }
    std::vector<std::string> lines;
    for (const ballwise::WheelLine& line : Wheel->Lines()) {
        std::array<std::uint8_t, ballwise::kKLimit.max> numbers{};
        for (std::size_t i = 0; i < line.size() && i < numbers.size(); ++i) {
            numbers[i] = static_cast<std::uint8_t>(line[i]);
        }
        lines.push_back(ballwise::NumbersToText(numbers, static_cast<int>(line.size()), " "));
    }
    ballwise::AppendLines(Memo1, lines);
}

void TForm_Set::ApplyWeightSet(const ballwise::WeightArray& weights) {
    // The listener brings the set to the spinners and the chart. To be undoable, the call has to
    // come from within ChangeWeights.
    Table.SetWeights(weights);
}

bool TForm_Set::eventFilter(QObject* watched, QEvent* event) {
    // The filter hangs on the application and sees the events of every object, including the
    // window objects that get a key before the widgets do; the widget test also makes the cast
    // below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // isAncestorOf looks only within one window, so a dialog keeps its keys even when it is a
        // child of the form: Escape there does not close the program.
        if (target == window() || window()->isAncestorOf(target)) {
            auto* key = static_cast<QKeyEvent*>(event);
            // FormKeyDown is asked only when DesktopKey did not take the key. Returning true stops
            // the event before the focused control gets it.
            return DesktopKey(target, *key) || FormKeyDown(key->key(), key->modifiers());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The keys a desktop program answers wherever the focus is. The log keeps the undo keys for
// its own text, as any text box does.
bool TForm_Set::DesktopKey(QWidget* target, const QKeyEvent& key) {
    constexpr Qt::KeyboardModifiers kModifiers =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Masks out the keypad flag, which Qt sets for the keypad's Enter. Without the mask that key
    // would count as held with a modifier and could not click a button.
    const Qt::KeyboardModifiers held = key.modifiers() & kModifiers;
    const int code = key.key();
    // Enter and Space click a button only on their own; with a modifier they do nothing.
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space) {
        // True swallows the key, so Ctrl+Enter on a button does nothing. On any other control the
        // result is false and the key goes through, so the log still gets its Shift+Enter.
        return held != Qt::NoModifier && qobject_cast<QPushButton*>(target) != nullptr;
    }
    // In a scrolling text box the target may also be an inner widget such as the viewport, so
    // descendants count as the log too.
    const bool inLog = target == Memo1 || Memo1->isAncestorOf(target);
    const bool undo = held == Qt::ControlModifier && code == Qt::Key_Z;
    const bool redo = (held == Qt::ControlModifier && code == Qt::Key_Y) ||
                      (held == (Qt::ControlModifier | Qt::ShiftModifier) && code == Qt::Key_Z);
    if (undo || redo) {
        if (inLog) {
            undo ? Memo1->undo() : Memo1->redo();
        } else {
            undo ? History.Undo() : History.Redo();
        }
        // Taken even when there is nothing to undo. In the log this also keeps the text box from
        // handling the same key a second time.
        return true;
    }
    // An exact match: Ctrl+S saves, while Ctrl+Shift+S is not taken.
    if (held != Qt::ControlModifier) return false;
    switch (code) {
        case Qt::Key_S:
            // A click, not a direct call of the handler, so the shortcut passes through the same
            // ChangeWeights and RunHandler as the mouse does.
            Button_save->click();
            return true;
        case Qt::Key_O:
            Button_Load->click();
            return true;
        case Qt::Key_Q:
            Button_Exit->click();
            return true;
        default:
            return false;
    }
}

void TForm_Set::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred on the first showing only; hiding and showing the window again leaves it where the
    // user moved it.
    if (centred_) {
        return;
    }
    centred_ = true;
    CentreWindow();
    // The desktop's frame is known only once the window is on the screen; centre it again
    // then, frame included.
    QTimer::singleShot(0, this, &TForm_Set::CentreWindow);
}

void TForm_Set::CentreWindow() {
    QWidget* top = window();
    // Without a screen the window stays where it is.
    if (const QScreen* screen = top->screen()) {
        QRect frame = top->frameGeometry();
        // The available area leaves out taskbars and docks. A frame of 1000 by 700 in an area of
        // 1920 by 1040 at the origin lands at (460, 170).
        frame.moveCenter(screen->availableGeometry().center());
        // Moving a top-level window places its outer frame, so the frame's corner is the right one
        // to pass, not that of the client area.
        top->move(frame.topLeft());
    }
}
