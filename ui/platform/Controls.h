// Small control behaviours the main window needs and Qt does not have as such: the panel with
// two bevels, drop-down items of one fixed height, and a log that is only ever appended to.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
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

// Every item of the list's drop-down gets this height in pixels.
void SetItemHeight(QComboBox* list, int height);

// Appends each text as one line of the log. Every line ends in a line break, so an empty text
// is a visible empty line and the next append starts on a line of its own. A last line the
// user typed without a break is ended first.
void AppendLines(QPlainTextEdit* log, const std::vector<std::string>& lines);

}  // namespace ballwise
