// The memo's paste and drops, driven through the keys, the mouse, its menu and drag events.
// These tests run twice: offscreen, and on a virtual X screen where nobody owns the clipboard,
// which is where the editor's own paste used to fail.
#include "platform/TMemo.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "FormFixture.h"
#include "UserEvents.h"

namespace ballwise {
namespace {

// Stands for the program's window under the memo: it takes drags that carry files, and records
// what reaches it.
class DropWindow : public QWidget {
  public:
    DropWindow() {
        setAcceptDrops(true);
        resize(320, 240);
    }

    std::vector<QEvent::Type> seen;
    QPoint enteredAt;
    QList<QUrl> dropped;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        seen.push_back(event->type());
        enteredAt = event->position().toPoint();
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        seen.push_back(event->type());
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        seen.push_back(event->type());
        dropped = event->mimeData()->urls();
        event->acceptProposedAction();
    }
};

class TMemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        memo_ = new TMemo(&window_);
        memo_->setGeometry(20, 30, 240, 160);
        memo_->setPlainText(QStringLiteral("one two"));
        SelectTwo();
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        memo_->setFocus();
    }

    void TearDown() override {
        Clipboard()->clear(QClipboard::Clipboard);
        if (Clipboard()->supportsSelection()) Clipboard()->clear(QClipboard::Selection);
    }

    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

    void SelectTwo() {
        QTextCursor cursor(memo_->document());
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        memo_->setTextCursor(cursor);
    }

    // A viewport point on the boundary before the character at that position.
    QPoint PointAt(int position) const {
        QTextCursor cursor(memo_->document());
        cursor.setPosition(position);
        return memo_->cursorRect(cursor).center();
    }

    QMenu* OpenContextMenu() {
        const QPoint at = PointAt(1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo_->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(memo_->viewport(), &event);
        return memo_->findChild<QMenu*>();
    }

    DropWindow window_;
    TMemo* memo_ = nullptr;
};

TEST_F(TMemoTest, EveryPasteTakesTheClipboardTextAndNothingElse) {
    struct Content {
        const char* name;
        std::function<void()> put;
        bool hasText;
    };
    const std::vector<Content> contents{
        {"text", [] { Clipboard()->setText(QStringLiteral("pasted")); }, true},
        {"empty text", [] { Clipboard()->setText(QString()); }, false},
        {"data without any format", [] { Clipboard()->setMimeData(new QMimeData); }, false},
        {"an image and no text",
         [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
             Clipboard()->setMimeData(data);
         },
         false},
        {"nothing", [] { Clipboard()->clear(); }, false},
    };
    struct Door {
        const char* name;
        std::function<void(bool hasText)> paste;
    };
    const std::vector<Door> doors{
        {"Ctrl+V", [this](bool) { QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [this](bool) { QTest::keyClick(memo_, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the menu's Paste",
         [this](bool hasText) {
             QMenu* menu = OpenContextMenu();
             ASSERT_NE(menu, nullptr);
             auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
             ASSERT_NE(paste, nullptr);
             EXPECT_EQ(paste->isEnabled(), hasText);
             paste->trigger();
             menu->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"paste()", [this](bool) { memo_->paste(); }},
    };
    for (const Content& content : contents) {
        for (const Door& door : doors) {
            SCOPED_TRACE(std::string(content.name) + " through " + door.name);
            memo_->setPlainText(QStringLiteral("one two"));
            SelectTwo();
            content.put();
            door.paste(content.hasText);
            if (content.hasText) {
                EXPECT_EQ(memo_->toPlainText(), QStringLiteral("one pasted"));
                EXPECT_EQ(memo_->textCursor().position(), 10);
            } else {
                EXPECT_EQ(memo_->toPlainText(), QStringLiteral("one two"));
                EXPECT_EQ(memo_->textCursor().selectedText(), QStringLiteral("two"));
            }
        }
    }
}

// Where the platform keeps a selection, the middle button pastes it at the point clicked, and
// Ctrl+Shift+Insert over the selected text. Without one, the middle button pastes nothing, not
// even the clipboard.
TEST_F(TMemoTest, TheSelectionIsPastedWhereThePlatformKeepsOne) {
    const bool kept = Clipboard()->supportsSelection();
    // Only some platforms' key bindings make Ctrl+Shift+Insert a paste key.
    const bool pasteKey =
        QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)
            .matches(QKeySequence::Paste);
    struct Row {
        const char* name;
        bool selectionHasText;
        std::function<void()> paste;
        QString expected;
    };
    const QPoint beforeOne = PointAt(0);
    const std::vector<Row> rows{
        {"middle click", true,
         [&] { QTest::mouseClick(memo_->viewport(), Qt::MiddleButton, {}, beforeOne); },
         kept ? QStringLiteral("selone two") : QStringLiteral("one two")},
        {"middle click on an empty selection", false,
         [&] { QTest::mouseClick(memo_->viewport(), Qt::MiddleButton, {}, beforeOne); },
         QStringLiteral("one two")},
        {"Ctrl+Shift+Insert", true,
         [this] {
             QTest::keyClick(memo_, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
         },
         !pasteKey ? QStringLiteral("one two")
         : kept    ? QStringLiteral("one sel")
                   : QStringLiteral("one clip")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        memo_->setPlainText(QStringLiteral("one two"));
        SelectTwo();
        Clipboard()->setText(QStringLiteral("clip"));
        if (kept) {
            if (row.selectionHasText) {
                Clipboard()->setText(QStringLiteral("sel"), QClipboard::Selection);
            } else {
                Clipboard()->clear(QClipboard::Selection);
            }
        }
        row.paste();
        EXPECT_EQ(memo_->toPlainText(), row.expected);
    }
}

TEST_F(TMemoTest, AReadOnlyMemoTakesNoPaste) {
    memo_->setReadOnly(true);
    Clipboard()->setText(QStringLiteral("pasted"));
    if (Clipboard()->supportsSelection()) {
        Clipboard()->setText(QStringLiteral("sel"), QClipboard::Selection);
    }
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo_, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(memo_->viewport(), Qt::MiddleButton, {}, PointAt(0));
    memo_->paste();
    QMenu* menu = OpenContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("edit-paste")), nullptr);
    menu->close();
    EXPECT_EQ(memo_->toPlainText(), QStringLiteral("one two"));
}

// Drag events arrive at the widget under the pointer, which is the memo's viewport.
TEST_F(TMemoTest, ATextDragIsRefusedAtEntryAndNeverDropped) {
    window_.setAcceptDrops(false);
    QMimeData data;
    data.setText(QStringLiteral("dragged"));
    const DragOutcome got =
        DragAndDrop(memo_->viewport(), PointAt(2), data, Qt::CopyAction | Qt::MoveAction);
    EXPECT_FALSE(got.enterAccepted);
    EXPECT_FALSE(got.moveAccepted);
    EXPECT_FALSE(got.dropAccepted);
    EXPECT_EQ(memo_->toPlainText(), QStringLiteral("one two"));
}

// A file manager offers a file both as its address and as text; the memo takes neither, and
// the window below gets the drag at the same place.
TEST_F(TMemoTest, AFileDragPassesToTheWindow) {
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/weights.sa"));
    QMimeData data;
    data.setUrls({file});
    data.setText(file.toString());
    const QPoint at = PointAt(2);
    const DragOutcome got = DragAndDrop(memo_->viewport(), at, data, Qt::CopyAction);
    EXPECT_TRUE(got.enterAccepted);
    EXPECT_EQ(window_.enteredAt, memo_->viewport()->mapTo(&window_, at));
    EXPECT_TRUE(got.moveAccepted);
    EXPECT_TRUE(got.dropAccepted);
    EXPECT_EQ(window_.seen,
              (std::vector<QEvent::Type>{QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}));
    EXPECT_EQ(window_.dropped, QList<QUrl>{file});
    EXPECT_EQ(memo_->toPlainText(), QStringLiteral("one two"));
}

// The program's log, pasted into by every door fifty times with nothing on either clipboard.
// On a fresh X screen nobody owns them, which is what used to kill the program at once.
TEST(LogPaste, FiftyPastesWithNoClipboardOwnerInsertNothing) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    ASSERT_FALSE(clipboard->ownsClipboard());
    ASSERT_TRUE(clipboard->text(QClipboard::Clipboard).isEmpty());
    if (clipboard->supportsSelection()) {
        clipboard->clear(QClipboard::Selection);
        ASSERT_FALSE(clipboard->ownsSelection());
        ASSERT_TRUE(clipboard->text(QClipboard::Selection).isEmpty());
    }
    auto form = std::make_unique<TForm_Set>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TMemo* log = FormControls(*form).Memo1;
    log->setPlainText(QStringLiteral("kept"));
    log->setFocus();
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(log, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(log, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(log, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(log->viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
        log->paste();
    }
    EXPECT_EQ(log->toPlainText(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace ballwise
