// The panel, the fixed item height and the append-only log.
#include "Controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/Accessibility.h"
#include "platform/WindowPosition.h"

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

// Lets a wheel turn through to the control's parent while the control lacks the focus.
class WheelOnlyWithFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// A list as assistive tools read it: its own name, its chosen item as its value, and the
// drop-down to open. Qt's own reading of a list on Linux gives the chosen item as the name too,
// leaving the name to a label beside the list, which two of the window's lists lack.
class AccessibleList : public QAccessibleWidget {
  public:
    explicit AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return List()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            List()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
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

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2 - 1;
    // An etched line: light one pixel down and right of the shadow.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(QRect(1, top + 1, width() - 2, height() - top - 2));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(QRect(0, top, width() - 2, height() - top - 2));
    if (!title().isEmpty()) {
        const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
}

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->resize(label->sizeHint());
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    ReadAccessiblyAs<TComboBox, AccessibleList>();
}

void TComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    heightGiven_ = false;
    // Once the drop-down exists, it takes the new height at once.
    if (findChild<QAbstractItemView*>() != nullptr) GiveItemHeight();
}

void TComboBox::GiveItemHeight() {
    if (heightGiven_ || itemHeight_ <= 0) return;
    setItemDelegate(new FixedHeightDelegate(itemHeight_, this));
    heightGiven_ = true;
}

void TComboBox::showPopup() {
    GiveItemHeight();
    // Qt places the drop-down from where it believes the window to be.
    RefreshWindowPosition(*this);
    QComboBox::showPopup();
}

void SetDropDownManners(QComboBox* list, int visibleRows) {
    list->setMaxVisibleItems(visibleRows);
    // Qt's lists take the focus from a passing wheel, and would then answer it.
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(new WheelOnlyWithFocus(list));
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
