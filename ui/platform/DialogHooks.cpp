// The one switch that every dialog's hook consults before a real dialog opens.
#include "platform/DialogHooks.h"

#include <utility>

namespace ballwise {

namespace {

UnansweredDialogHandler& Handler() {
    static UnansweredDialogHandler handler;
    return handler;
}

}  // namespace

UnansweredDialogHandler SetStrictDialogs(UnansweredDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

bool MayOpenRealDialog(const QString& dialog) {
    if (!Handler()) {
        return true;
    }
    Handler()(dialog);
    return false;
}

}  // namespace ballwise
