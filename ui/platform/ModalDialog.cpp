// Modal dialogs of our own and their test hook.
#include "platform/ModalDialog.h"

#include <QLayout>
#include <QRect>
#include <deque>
#include <utility>

#include "platform/DialogHooks.h"
#include "platform/WindowPosition.h"

namespace ballwise {

namespace {

// One queue for all dialogs, whatever their class: drivers are used in the order they were queued.
std::deque<TModalDialog::Driver>& Drivers() {
    static std::deque<TModalDialog::Driver> drivers;
    return drivers;
}

}  // namespace

TModalDialog::TModalDialog(QWidget* parent) : QDialog(parent) {}

void TModalDialog::CentreOverWindow() {
    QWidget* parent = parentWidget();
    if (parent == nullptr) return;
    QWidget* window = parent->window();
    // The size the layout gives it, which it has only once shown unless asked now.
    ensurePolished();
    if (layout() != nullptr) layout()->activate();
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(CurrentGlobalPos(*window, window->rect().center()));
    setGeometry(placed);
}

bool TModalDialog::Execute() {
    // A dialog object can run twice; a driver that merely hides it would otherwise leave the
    // Accepted of the run before.
    setResult(Rejected);
    CentreOverWindow();
    if (!Drivers().empty()) {
        // Taken off the queue before it runs, so a driver that opens another dialog hands that one
        // the next driver, not itself again.
        const Driver driver = std::move(Drivers().front());
        Drivers().pop_front();
        show();
        driver(*this);
        // Accepting or rejecting hides the dialog, so one still visible was left open by its
        // driver.
        if (isVisible()) {
            reject();
        }
        return result() == Accepted;
    }
    // Reached only with no driver queued, so strict mode's handler never hears of a driven run.
    if (!MayOpenRealDialog(windowTitle())) {
        return false;
    }
    return exec() == Accepted;
}

void TModalDialog::DriveNextWith(Driver driver) {
    Drivers().push_back(std::move(driver));
}

void TModalDialog::ClearDrivers() {
    Drivers().clear();
}

int TModalDialog::PendingDrivers() {
    return static_cast<int>(Drivers().size());
}

}  // namespace ballwise
