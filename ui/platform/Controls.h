// Small control behaviours the main window needs and Qt does not have as such: the panel with
// two bevels, the group box framed through its caption, labels that take their text's size,
// drop-down lists with items of one fixed height and a limited drop, and the lines added to
// the end of the log.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPaintEvent;
class QPlainTextEdit;

namespace ballwise {

// A panel whose outer bevel is lowered and inner bevel raised, one pixel each.
class TPanel : public QWidget {
  public:
    explicit TPanel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame's top line runs through the middle of the caption, which stands 8 pixels in on the
// box's own colour, so children placed just under the caption sit inside the frame.
class TGroupBox : public QGroupBox {
  public:
    explicit TGroupBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Sets the caption and sizes the label to it; the top-left corner stays.
void SetCaption(QLabel* label, const QString& caption);

// A selection-only drop-down list whose items all have one height. Qt builds a list's
// drop-down on first use, and handing it the height would build it at once: half a megabyte
// for three lists before anyone opens one. So the height reaches the drop-down as it opens.
class TComboBox : public QComboBox {
  public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Every item of the drop-down gets this height in pixels.
    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }

    void showPopup() override;

  private:
    void GiveItemHeight();

    int itemHeight_ = 0;
    bool heightGiven_ = false;
};

// The list drops down at most visibleRows high, scrolling through the rest, and only a list
// that has the focus answers the wheel: one turned over it on the way elsewhere passes by.
void SetDropDownManners(QComboBox* list, int visibleRows);

// Appends each text as one line of the log. Every line ends in a line break, so an empty text
// is a visible empty line and the next append starts on a line of its own. A last line the
// user typed without a break is ended first.
void AppendLines(QPlainTextEdit* log, const std::vector<std::string>& lines);

}  // namespace ballwise
