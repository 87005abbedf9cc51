// Strict mode of the dialog hooks. Tests answer the modal dialogs through each dialog's own
// hook; in strict mode a dialog that finds no answer waiting reports itself and gives up
// instead of opening a real modal loop that no one would close. Only tests arm it.
#pragma once

#include <QString>
#include <functional>

namespace ballwise {

// Told which dialog would have opened for real: its title, and a message box's text.
using UnansweredDialogHandler = std::function<void(const QString& dialog)>;

// A handler arms strict mode; an empty one disarms it. Returns the handler it replaces.
UnansweredDialogHandler SetStrictDialogs(UnansweredDialogHandler handler);

// Every dialog asks this just before it would open for real. In strict mode it tells the
// handler and answers false, and the dialog then returns as if cancelled.
bool MayOpenRealDialog(const QString& dialog);

}  // namespace ballwise
