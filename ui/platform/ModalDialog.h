// A modal dialog of the program's own, with a hook that works it instead of the user, so a
// headless test can drive its controls without a modal loop that no one would end.
#pragma once

#include <QDialog>
#include <functional>

namespace ballwise {

class TModalDialog : public QDialog {
    Q_OBJECT

  public:
    // Works the dialog's controls as a user would, and ends the run the user's way: OK,
    // Cancel, Escape or closing it.
    using Driver = std::function<void(QDialog& dialog)>;

    explicit TModalDialog(QWidget* parent = nullptr);

    // Runs the dialog modally, its client area centred over the window of its parent as that
    // window stands now. True when it was accepted.
    bool Execute();

    // Test hook: each call queues a driver for the next run of any such dialog. That run
    // shows the dialog without a modal loop and hands it to the driver; a run the driver
    // leaves open is cancelled. With none queued, strict mode (platform/DialogHooks.h) makes
    // a run a cancel.
    static void DriveNextWith(Driver driver);
    static void ClearDrivers();
    static int PendingDrivers();

  private:
    void CentreOverWindow();
};

}  // namespace ballwise
