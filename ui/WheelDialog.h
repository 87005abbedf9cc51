// The wheel dialog: lines of the window's K from the numbers in use or from numbers typed in,
// with the promise "Match if If" checked over every case, and the odds of playing them in a
// draw of K from the window's "From". The search runs on a thread of its own with a progress
// bar, so the dialog answers at once; Cancel ends it unseen. It writes no line itself: the
// window takes Lines() when it is accepted.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Wheel.h"
#include "platform/ModalDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ballwise {

class WheelDialog : public TModalDialog {
    Q_OBJECT

  public:
    explicit WheelDialog(QWidget& window);
    // Ends a running search before the dialog goes.
    ~WheelDialog() override;

    // The window's K and N as the dialog opens, and its numbers in use. The lines found for
    // another game are dropped.
    void SetGame(int K, int N, std::vector<int> inUse);

    // The checked lines of the last search for the choices shown; empty while none is done.
    const std::vector<WheelLine>& Lines() const { return lines_; }
    bool Searching() const { return searching_; }

    // The steps of each search: kDefaultWheelEffort unless a test asks for fewer.
    void SetEffort(std::int64_t effort) { effort_ = effort; }

    // Cancel, Escape and closing end a running search unseen.
    void reject() override;

  signals:
    // A search ended and what it found is shown.
    void Searched();

  private:
    QRadioButton* RadioButton_InUse = nullptr;
    QRadioButton* RadioButton_Typed = nullptr;
    QLineEdit* Edit_Numbers = nullptr;
    QComboBox* ComboBox_Match = nullptr;
    QComboBox* ComboBox_If = nullptr;
    QPushButton* Button_Search = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* Label_Summary = nullptr;
    QLabel* Label_Odds = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;

    void CreateControls();
    void LayOut(QLabel* matchLabel, QLabel* ifLabel);
    // The "If" list from "Match" to K, keeping its choice where it can.
    void FillIf();
    // After any change of the choices: the lines found before no longer stand.
    void ChoicesChanged();
    // The numbers the choices name, or a sentence of why there are none to wheel.
    std::vector<int> ChosenNumbers(QString& refusal) const;
    void Search();
    void Stop();
    // What a search gives, worked out on the worker: the lines, their check and their odds.
    struct Found {
        int v = 0;
        WheelGame game;
        std::vector<WheelLine> lines;
        WheelCheck check;
        std::vector<WheelOddsRow> odds;
    };
    void Show(std::uint64_t request, Found found);
    // The heading and tier rows of the odds in one draw of K from N.
    QString OddsText(const std::vector<WheelOddsRow>& odds, std::size_t lines) const;

    int K_ = 6;
    int N_ = 45;
    std::vector<int> inUse_;
    std::int64_t effort_ = kDefaultWheelEffort;
    std::vector<WheelLine> lines_;
    bool searching_ = false;
    std::uint64_t request_ = 0;  // the latest search's; a result of any other is stale
    std::shared_ptr<WheelProgress> progress_;
    QTimer* progressTimer_ = nullptr;
    std::jthread worker_;
};

}  // namespace ballwise
