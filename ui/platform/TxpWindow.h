// The window's own frame: a frameless top-level widget that draws the XP-style caption bar,
// border, rounded top corners and gradient background around one client widget.
#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "platform/Fonts.h"

class QEvent;
class QCloseEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QShowEvent;

namespace ballwise {

// Caption bar and border. The defaults are the blue look the main window is meant to have.
struct TxpCaptionSettings {
    int Height = 28;
    int BorderSize = 4;
    int ButtonSize = 18;
    int IconMarginLeft = 3;
    int IconMarginTop = 2;
    int RoundedCornerRadius = 14;
    QColor BorderColor{0x04, 0x25, 0xD4};
    QColor BorderInActiveColor{0xA1, 0xB3, 0xDE};
    QColor BtnBorderColor{0xFF, 0xFF, 0xFF};
    QColor ActiveStartColor{0x46, 0x91, 0xEC};
    QColor ActiveEndColor{0x23, 0x6F, 0xD3};
    QColor InActiveStartColor{0x96, 0xB4, 0xEA};
    QColor InActiveEndColor{0x80, 0xA4, 0xE7};
    QString FontName = QString::fromLatin1(kWindowFontFamily);
    int FontHeight = 13;
    QColor FontColor{0xFF, 0xFF, 0xFF};
};

// The outer size of a frame around a client of this size: a border on the left, right and
// bottom, the caption bar on top.
inline QSize FrameSize(QSize client, const TxpCaptionSettings& caption) {
    return client + QSize(2 * caption.BorderSize, caption.Height + caption.BorderSize);
}

// Client-area background: StartColor on the top and bottom edges, EndColor on the centre line.
struct TxpWinBackgroundSettings {
    QColor StartColor{0xD2, 0xDF, 0xF4};
    QColor EndColor{0xE9, 0xEF, 0xF9};
};

struct TxpWindowSettings {
    TxpCaptionSettings xpCaption;
    TxpWinBackgroundSettings WinBackground;
};

// Owns the client and hosts it as a child at (BorderSize, caption Height), so it keeps its own
// coordinates, and sizes itself to fit it exactly; the user cannot resize it. The caption shows
// the window icon and title, which follow the client's own when the client sets them. Closing
// the frame (its close button, or the client's window()->close()) asks the client first.
class TxpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit TxpWindow(QWidget* client, TxpWindowSettings settings = {});

    QWidget* Client() const { return Client_; }
    const TxpWindowSettings& Settings() const { return Settings_; }

    // In frame coordinates.
    QRect CaptionRect() const;
    QRect ClientRect() const;
    QRect CloseButtonRect() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void FitToClient();
    void SetCloseHover(bool hover);
    void PaintCaption(QPainter& painter) const;
    void PaintCloseButton(QPainter& painter) const;
    void PaintBorder(QPainter& painter) const;
    void PaintBackground(QPainter& painter, const QRect& exposed) const;

    QWidget* Client_;
    TxpWindowSettings Settings_;
    bool closeHover_ = false;
    bool closePressed_ = false;
    bool centred_ = false;
    // Set while the caption is dragged by hand, on platforms that offer no system move.
    bool dragging_ = false;
    QPoint dragOffset_;
};

// The window shape: a rectangle whose top corners are cut to quarter circles of the radius.
QRegion RoundedTopRegion(QSize size, int radius);

// Caption colour of one pixel row: start on the first row, end on the last, with a soft
// highlight just below the top edge.
QColor CaptionRowColor(int row, int height, const QColor& start, const QColor& end);

// Background colour of one client row: edge on the first and last rows, centre in the middle.
QColor BackgroundRowColor(int row, int height, const QColor& edge, const QColor& centre);

}  // namespace ballwise
