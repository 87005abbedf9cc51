// The window's own frame: painting of caption, border and background, the close button and
// moving by the caption.
#include "platform/TxpWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ballwise {

namespace {

QColor Blend(const QColor& from, const QColor& to, double t) {
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The white gloss of the caption rises from nothing at the top edge to this share at its peak
// and fades out again by kCaptionGlossEnd of the height.
constexpr double kCaptionGloss = 0.3;
constexpr double kCaptionGlossEnd = 0.3;

// Gap between the caption bar's edge and the close button, and between icon, text and button.
constexpr int kCaptionGap = 5;
constexpr int kCaptionTextGap = 4;

}  // namespace

QRegion RoundedTopRegion(QSize size, int radius) {
    const int width = size.width();
    const int height = size.height();
    radius = std::clamp(radius, 0, std::min(width / 2, height));
    QRegion region(0, radius, width, height - radius);
    // A pixel belongs to the shape when its centre lies inside the corner's circle.
    for (int y = 0; y < radius; ++y) {
        const double dy = radius - (y + 0.5);
        const double dx = std::sqrt(static_cast<double>(radius) * radius - dy * dy);
        const int inset = static_cast<int>(std::ceil(radius - dx - 0.5));
        region += QRect(inset, y, width - 2 * inset, 1);
    }
    return region;
}

QColor CaptionRowColor(int row, int height, const QColor& start, const QColor& end) {
    if (height <= 1) return start;
    const double t = static_cast<double>(row) / (height - 1);
    const QColor base = Blend(start, end, t);
    if (t >= kCaptionGlossEnd) return base;
    const double gloss = kCaptionGloss * std::sin(std::numbers::pi * t / kCaptionGlossEnd);
    return Blend(base, Qt::white, gloss);
}

QColor BackgroundRowColor(int row, int height, const QColor& edge, const QColor& centre) {
    if (height <= 1) return centre;
    const double middle = (height - 1) / 2.0;
    return Blend(centre, edge, std::abs(row - middle) / middle);
}

TxpWindow::TxpWindow(QWidget* client, TxpWindowSettings settings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      Client_(client),
      Settings_(std::move(settings)) {
    setMouseTracking(true);
    Client_->setParent(this);
    Client_->move(Settings_.xpCaption.BorderSize, Settings_.xpCaption.Height);
    Client_->show();
    Client_->installEventFilter(this);

    if (!Client_->windowTitle().isEmpty()) setWindowTitle(Client_->windowTitle());
    if (!Client_->windowIcon().isNull()) setWindowIcon(Client_->windowIcon());
    connect(Client_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(Client_, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);

    FitToClient();
}

QRect TxpWindow::CaptionRect() const {
    return QRect(0, 0, width(), Settings_.xpCaption.Height);
}

QRect TxpWindow::ClientRect() const {
    return QRect(QPoint(Settings_.xpCaption.BorderSize, Settings_.xpCaption.Height),
                 Client_->size());
}

QRect TxpWindow::CloseButtonRect() const {
    const int size = Settings_.xpCaption.ButtonSize;
    const int top = std::max(0, (Settings_.xpCaption.Height - size) / 2);
    return QRect(width() - kCaptionGap - size, top, size, size);
}

void TxpWindow::FitToClient() {
    const auto& caption = Settings_.xpCaption;
    const QSize outer = FrameSize(Client_->size(), caption);
    setFixedSize(outer);
    // A mask, not translucency: it cuts the corners away on every platform, with or without a
    // compositor, and painting never has to leave pixels unset.
    setMask(RoundedTopRegion(outer, caption.RoundedCornerRadius));
    update();
}

bool TxpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Client_) {
        if (event->type() == QEvent::Resize) FitToClient();
        // A quick pointer can jump from the button into the client with no move in between.
        if (event->type() == QEvent::Enter) SetCloseHover(false);
    }
    return QWidget::eventFilter(watched, event);
}

void TxpWindow::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            update(CaptionRect());
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void TxpWindow::showEvent(QShowEvent* event) {
    // The show event comes before the platform window appears, so moving here does not flicker.
    // A caller that placed the window itself keeps its place.
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        if (!testAttribute(Qt::WA_Moved)) {
            if (const QScreen* screen = this->screen()) {
                QRect placed = rect();
                placed.moveCenter(screen->availableGeometry().center());
                move(placed.topLeft());
            }
        }
    }
    QWidget::showEvent(event);
}

void TxpWindow::closeEvent(QCloseEvent* event) {
    // The client would never learn of the close otherwise: only the top-level window gets it.
    QCloseEvent forwarded;
    QCoreApplication::sendEvent(Client_, &forwarded);
    if (forwarded.isAccepted()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TxpWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintBackground(painter, event->rect());
    if (event->rect().intersects(CaptionRect())) {
        PaintCaption(painter);
        PaintCloseButton(painter);
    }
    PaintBorder(painter);
}

void TxpWindow::PaintBackground(QPainter& painter, const QRect& exposed) const {
    // Painted under the client: a child that does not fill its own background shows this.
    const QRect client = ClientRect();
    const QRect area = client & exposed;
    const auto& background = Settings_.WinBackground;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        painter.fillRect(area.left(), y, area.width(), 1,
                         BackgroundRowColor(y - client.top(), client.height(),
                                            background.StartColor, background.EndColor));
    }
}

void TxpWindow::PaintCaption(QPainter& painter) const {
    const auto& caption = Settings_.xpCaption;
    const bool active = isActiveWindow();
    const QColor& start = active ? caption.ActiveStartColor : caption.InActiveStartColor;
    const QColor& end = active ? caption.ActiveEndColor : caption.InActiveEndColor;
    for (int y = 0; y < caption.Height; ++y) {
        painter.fillRect(0, y, width(), 1, CaptionRowColor(y, caption.Height, start, end));
    }

    int textLeft = caption.IconMarginLeft;
    const QIcon icon = windowIcon();
    if (!icon.isNull()) {
        const int side = std::max(1, caption.Height - 2 * caption.IconMarginTop);
        icon.paint(&painter, QRect(caption.IconMarginLeft, caption.IconMarginTop, side, side));
        textLeft += side + kCaptionTextGap;
    }

    const QRect textRect(textLeft, 0, CloseButtonRect().left() - kCaptionTextGap - textLeft,
                         caption.Height);
    if (textRect.width() <= 0 || windowTitle().isEmpty()) return;
    // Named like the window font, so it falls back to the same substitutes.
    QFont font(caption.FontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(caption.FontHeight);
    font.setBold(true);
    painter.setFont(font);
    const QString text =
        QFontMetrics(font).elidedText(windowTitle(), Qt::ElideRight, textRect.width());
    // A dark shadow one pixel down and right keeps white text readable on the light gloss.
    painter.setPen(end.darker(160));
    painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(caption.FontColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TxpWindow::PaintCloseButton(QPainter& painter) const {
    const QRect button = CloseButtonRect();
    QColor top(0xE8, 0x84, 0x62);
    QColor bottom(0xC4, 0x42, 0x1E);
    if (closePressed_ && closeHover_) {
        std::swap(top, bottom);
        top = top.darker(115);
    } else if (closeHover_) {
        top = top.lighter(115);
        bottom = bottom.lighter(125);
    }
    if (!isActiveWindow()) {
        top = Blend(top, Settings_.xpCaption.InActiveStartColor, 0.6);
        bottom = Blend(bottom, Settings_.xpCaption.InActiveEndColor, 0.6);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    const QRectF frame = QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Settings_.xpCaption.BtnBorderColor, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 3, 3);

    const double margin = button.width() * 0.3;
    const QRectF cross = QRectF(button).adjusted(margin, margin, -margin, -margin);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void TxpWindow::PaintBorder(QPainter& painter) const {
    const auto& caption = Settings_.xpCaption;
    const QColor& color = isActiveWindow() ? caption.BorderColor : caption.BorderInActiveColor;
    const int border = caption.BorderSize;
    const int below = height() - caption.Height;
    painter.fillRect(0, caption.Height, border, below, color);
    painter.fillRect(width() - border, caption.Height, border, below, color);
    painter.fillRect(0, height() - border, width(), border, color);
}

void TxpWindow::SetCloseHover(bool hover) {
    if (hover == closeHover_) return;
    closeHover_ = hover;
    update(CloseButtonRect());
}

void TxpWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (CloseButtonRect().contains(at)) {
        closePressed_ = true;
        SetCloseHover(true);
        update(CloseButtonRect());
    } else if (CaptionRect().contains(at)) {
        // The platform's own move keeps window snapping and multi-screen rules; without one,
        // the caption is dragged by hand.
        QWindow* handle = windowHandle();
        if (!handle || !handle->startSystemMove()) {
            dragging_ = true;
            dragOffset_ = event->globalPosition().toPoint() - pos();
        }
    }
    event->accept();
}

void TxpWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
    SetCloseHover(CloseButtonRect().contains(event->position().toPoint()));
    event->accept();
}

void TxpWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    if (closePressed_) {
        closePressed_ = false;
        update(CloseButtonRect());
        if (CloseButtonRect().contains(event->position().toPoint())) close();
    }
    event->accept();
}

void TxpWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // The window cannot be maximised, so a double click on the caption has nothing to do.
    event->accept();
}

void TxpWindow::leaveEvent(QEvent* event) {
    SetCloseHover(false);
    QWidget::leaveEvent(event);
}

}  // namespace ballwise
