// The window's log: a plain text editor whose paste takes only the clipboard's text, and which
// leaves every drop to the window it sits on. How it looks, wraps, scrolls and types stays the
// editor's own.
#pragma once

#include <QClipboard>
#include <QPlainTextEdit>

namespace ballwise {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* parent = nullptr);

    // Inserts the text of that clipboard at the cursor, over the selection. Empty text, or a
    // clipboard without text, inserts nothing and keeps the selection; a read-only memo takes
    // nothing.
    void PasteText(QClipboard::Mode mode);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace ballwise
