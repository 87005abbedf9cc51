// The main window: every control, the objects the program owns, and the handlers that wire
// the buttons to the weight table, the draws and the weight files.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "Pool.h"
#include "Presets.h"
#include "RandomSource.h"
#include "WeightHistory.h"
#include "WeightTable.h"
#include "platform/Controls.h"
#include "platform/FileDialogs.h"
#include "platform/TMemo.h"
#include "platform/TUpDown.h"

class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace ballwise {
class ChartView;
class PastDrawsDialog;
class WheelDialog;
}  // namespace ballwise

// Not necessarily the top-level window: a frame may host it as its client, so it closes and
// centres window(), and paints no background of its own.
class TForm_Set : public QWidget {
    Q_OBJECT

  public:
    explicit TForm_Set(QWidget* parent = nullptr);
    ~TForm_Set() override;

    static constexpr int kClientWidth = 1005;
    static constexpr int kClientHeight = 639;

    // What the window shows and holds, for those that watch it: the weights of the table,
    // its memory slot, whether a step can be undone or redone, and the file dialogs' state.
    std::uint8_t Weight(int n) const { return Table.Weight(n); }
    const ballwise::WeightArray& Weights() const { return Table.Weights(); }
    const ballwise::WeightArray& MemoryWeights() const { return Table.MemoryWeights(); }
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }
    const ballwise::TOpenDialog& OpenDialog() const { return OpenDialog1; }
    const ballwise::TSaveDialog& SaveDialog() const { return SaveDialog1; }
    const ballwise::TSaveDialog& SaveLinesDialog() const { return SaveLinesDialog1; }

    // Replaces the system clock, so that a draw can be replayed.
    void SetClock(ballwise::RandomSource::Clock clock);
    // Replaces the steady clock of undo, so that joining spinner steps can be timed.
    void SetHistoryClock(ballwise::WeightHistory::Clock clock);

    void FormCreate();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // A press on the chart, at client point (X, Y).
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void SpinnerClick(ballwise::TUpDown* sender);

    void ShowWeights();
    void DrawChart();

    // Runs a change of the weights that comes from outside a control, a load or a whole new
    // set, and makes it one undo step when it alters a weight. The buttons, the chart and the
    // spinners record their own steps; a change inside another is part of the outer one.
    void ChangeWeights(const std::function<void()>& change);

    void Button_zeroClick();
    void Button_oneClick();
    void Button_100Click();
    void Button_InversionClick();
    void Button_Step_UpClick();
    void Button_Step_DownClick();
    void Button_RNDClick();
    void Button_to_memoryClick();
    void Button_get_from_memoryClick();
    void Button_ExitClick();
    void Button_startClick();
    void Button_Start_2Click();
    void Button_saveClick();
    void Button_LoadClick();
    void Button_PastDrawsClick();
    void Button_CheckLinesClick();
    void Button_SaveLinesClick();
    void Button_PrintLinesClick();
    void Button_WheelClick();

    // Writes a whole set of weights as one change, as the past-draws dialog's OK does.
    void ApplyWeightSet(const ballwise::WeightArray& weights);

    // K and N as the lists hold them, and both set at once.
    ballwise::WeightHistory::Game Game() const;
    void SetGame(const ballwise::WeightHistory::Game& game);

    // The one road from a weight file to the table: "Load", a file named at start and a drop
    // all take it, with the name's bytes as the system has them. Throws BallwiseError, as a
    // handler may.
    void LoadWeightFile(const QByteArray& path);
    // Loads once the events already waiting have run, its error shown as a handler's is, so
    // that the window is up first and a drag's source is not held by a message box.
    void LoadWeightFileSoon(const QByteArray& path);

    // Drags from outside: a weight file is taken and loaded when dropped, anything else is
    // refused at entry. Public, so that a control that takes drops of its own, the log, can
    // hand them on.
    void FormDragOver(QDragMoveEvent* event);
    void FormDragDrop(QDropEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void SetTabOrder();
    void CentreWindow();
    void ApplyPreset(ballwise::PresetId id);
    void CreateChart();
    void CreateSpinners();
    bool DesktopKey(QWidget* target, const QKeyEvent& key);

    // The controls and the objects the window owns, under the names of its design; each
    // control's object name is its member's name.
    QLabel* Label_numbers = nullptr;
    QPushButton* Button_zero = nullptr;
    QPushButton* Button_one = nullptr;
    QPushButton* Button_100 = nullptr;
    QPushButton* Button_Exit = nullptr;
    QPushButton* Button_Inversion = nullptr;
    ballwise::TPanel* Panel2 = nullptr;
    QPushButton* Button_to_memory = nullptr;
    QPushButton* Button_get_from_memory = nullptr;
    QPushButton* Button_save = nullptr;
    QPushButton* Button_Load = nullptr;
    QPushButton* Button_Step_Up = nullptr;
    QPushButton* Button_Step_Down = nullptr;
    ballwise::TMemo* Memo1 = nullptr;
    ballwise::TGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    ballwise::TComboBox* ComboBox_BALLS = nullptr;
    QCheckBox* CheckBox_Append = nullptr;
    QCheckBox* CheckBox_As_Line = nullptr;
    QPushButton* Button_start = nullptr;
    ballwise::TComboBox* ComboBox_BALLS_FROM = nullptr;
    ballwise::TGroupBox* GroupBox2 = nullptr;
    QPushButton* Button_Start_2 = nullptr;
    ballwise::TComboBox* ComboBox_combinations_count = nullptr;
    QCheckBox* CheckBox_sort = nullptr;
    QPushButton* Button_RND = nullptr;
    QPushButton* Button_PastDraws = nullptr;
    // The player's round after the draw: the log's lines checked, kept and printed.
    QPushButton* Button_CheckLines = nullptr;
    QPushButton* Button_SaveLines = nullptr;
    QPushButton* Button_PrintLines = nullptr;
    QPushButton* Button_Wheel = nullptr;
    // The weight chart above the spinners: its picture, presses and tooltip.
    ballwise::ChartView* Chart = nullptr;
    ballwise::TOpenDialog OpenDialog1;
    ballwise::TSaveDialog SaveDialog1;
    ballwise::TSaveDialog SaveLinesDialog1;
    // Built when first opened, so that start-up pays nothing for it; kept for the run with
    // the file it read. A child of the form.
    ballwise::PastDrawsDialog* PastDraws = nullptr;
    ballwise::WheelDialog* Wheel = nullptr;
    // Indexed by number; entry 0 stays empty.
    std::array<ballwise::TUpDown*, ballwise::kNumbers + 1> Spinners{};

    ballwise::WeightTable Table;
    ballwise::RandomSource Random;
    ballwise::WeightedPool Pool;
    // Undo and redo of the weights; declared after the table it writes.
    ballwise::WeightHistory History{Table};

    bool centred_ = false;
    bool changingWeights_ = false;
};

// The one main window of the program, set before its creation handler runs.
extern TForm_Set* Form_Set;
