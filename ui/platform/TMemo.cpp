// Paste and drops of the memo. The editor's own paste hands the clipboard's mime data to its
// insert, which reads the formats first; with no clipboard owner on X11, or data with no formats
// at all, that read kills the program. So every door into a paste here reads the text alone,
// through QClipboard::text, and the mime data is never opened.
#include "platform/TMemo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace ballwise {
namespace {

// The editor's paste key for the selection, where the platform keeps one.
bool PastesSelection(const QKeyEvent* event) {
    return QGuiApplication::clipboard()->supportsSelection() && event->key() == Qt::Key_Insert &&
           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::PasteText(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty()) return;
    insertPlainText(text);
    ensureCursorVisible();
}

// The editor asks this before its own paste and drops, with data it would then read. Nothing
// here is taken as mime data; the paste reads the text by itself.
bool TMemo::canInsertFromMimeData(const QMimeData*) const {
    return false;
}

// Only the editor's plain paste() still arrives here, which means the clipboard: its text is
// taken, not the data handed over.
void TMemo::insertFromMimeData(const QMimeData*) {
    PasteText(QClipboard::Clipboard);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        PasteText(PastesSelection(event) ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The middle button pastes the selection at the point clicked, where the platform keeps one.
// With the left button still down it ends a selecting drag instead, which the editor handles.
void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !event->buttons().testFlag(Qt::LeftButton) &&
        !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        PasteText(QClipboard::Selection);
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

// The editor's own menu, with its Paste rewired to the text and enabled, as before, only while
// the clipboard holds some.
void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (menu == nullptr) return;
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { PasteText(QClipboard::Clipboard); });
        paste->setEnabled(!QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Every drag is refused at entry, text included, so the memo never inserts a drop. Qt then
// offers the same drag to the parent widgets in turn, and the window's own drag handlers decide
// what a drop on the memo does.
void TMemo::dragEnterEvent(QDragEnterEvent* event) {
    event->ignore();
}

void TMemo::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void TMemo::dropEvent(QDropEvent* event) {
    event->ignore();
}

}  // namespace ballwise
