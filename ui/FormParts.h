// The small pieces the main window is made of that need nothing of the window itself: its
// caption, its icon, how a control is placed and coloured, the lists' values, and which weight
// file a drag carries.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QLatin1String>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QDropEvent;
class QIcon;
class QMimeData;
class QTableView;

namespace ballwise {

struct DrawLimit;

// "Ballwise 2", with the home page after four spaces when the build has one.
QString WindowCaption(const QString& homepage);

// The PNG icon at path.
QIcon LoadIcon(const QString& path);

// A new control of parent, under its object name, at its place in parent's client.
template <typename Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A new control of parent under its object name, for a dialog whose layout places it.
template <typename Control>
Control* Named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// The width at which a button's caption just fits between its frame's margins.
int CaptionWidth(const QAbstractButton& button);

// A dialog of the window in the window's font and background colour, which a window does not
// take from its parent by itself.
void TakeWindowLook(QWidget& dialog, const QWidget& window);

// A table to read, not to edit: whole rows selected, no row numbers, rows of one text line,
// and Tab leaving it for the next control while the arrows move within it.
void MakeReadOnlyTable(QTableView& table);

// A background of this colour, painted by the control itself.
void SetColor(QWidget* control, QColor color);

// Every whole number of the range, with its start value selected.
void FillList(QComboBox* list, const DrawLimit& limit);
// The number a list shows.
int ListValue(const QComboBox* list);

// The weight file a drag carries, as bytes: one local file whose name ends in ".sa", in any
// case, and that is no folder. Empty for anything else.
QByteArray DraggedWeightFile(const QMimeData& data);

// Accepts a drag of one weight file as a copy, and gives its name; refuses anything else
// and gives an empty name. Copy, never move: a file manager that was told "moved" may
// delete its file.
QByteArray AcceptWeightFileDrag(QDropEvent* event);

}  // namespace ballwise
