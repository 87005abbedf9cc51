// The panel, the fixed item height and the append-only log.
#include "Controls.h"

#include <QComboBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>

namespace ballwise {

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

void DrawBevel(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QRect outer = rect();
    DrawBevel(painter, outer, shadow, light);
    DrawBevel(painter, outer.adjusted(1, 1, -1, -1), light, shadow);
}

void SetItemHeight(QComboBox* list, int height) {
    list->setItemDelegate(new FixedHeightDelegate(height, list));
}

void AppendLines(QPlainTextEdit* log, const std::vector<std::string>& lines) {
    QTextCursor cursor(log->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty()) {
        cursor.insertText(QStringLiteral("\n"));
    }
    for (const std::string& line : lines) {
        cursor.insertText(QString::fromStdString(line) + QLatin1Char('\n'));
    }
    cursor.endEditBlock();
    // Like typing at the end, the newest lines come into view.
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
}

}  // namespace ballwise
