#include "FormParts.h"

#include <QComboBox>
#include <QDropEvent>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "DrawLimits.h"
#include "platform/FileNames.h"
#include "platform/TxpWindow.h"

namespace ballwise {

QString WindowCaption(const QString& homepage) {
    QString caption = QStringLiteral("Ballwise 2");
    if (!homepage.isEmpty()) caption += QStringLiteral("    ") + homepage;
    return caption;
}

// The icon is a PNG, which Qt reads by itself. Told so, the reader does not first ask every
// installed image plugin whether it reads PNG, which would load each of them (and libjpeg with
// one) at start-up, only to hear no.
QIcon LoadIcon(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

void TakeWindowLook(QWidget& dialog, const QWidget& window) {
    dialog.setFont(window.font());
    QPalette colours = dialog.palette();
    colours.setColor(QPalette::Window, TxpWinBackgroundSettings{}.StartColor);
    dialog.setPalette(colours);
}

void SetColor(QWidget* control, QColor color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// Added in one go, the list's model announces one insertion instead of one per item, which
// the 200 counts notice.
void FillList(QComboBox* list, const DrawLimit& limit) {
    QStringList items;
    items.reserve(limit.max - limit.min + 1);
    for (int value = limit.min; value <= limit.max; ++value) {
        items.append(QString::number(value));
    }
    list->addItems(items);
    list->setCurrentIndex(limit.start - limit.min);
}

int ListValue(const QComboBox* list) {
    return list->currentText().toInt();
}

QByteArray DraggedWeightFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1) return {};
    const QByteArray path = LocalFileName(urls.front());
    std::error_code ec;
    if (!path.toLower().endsWith(".sa") || std::filesystem::is_directory(path.toStdString(), ec)) {
        return {};
    }
    return path;
}

QByteArray AcceptWeightFileDrag(QDropEvent* event) {
    const QByteArray path = (event->possibleActions() & Qt::CopyAction)
                                ? DraggedWeightFile(*event->mimeData())
                                : QByteArray();
    if (path.isEmpty()) {
        event->ignore();
        return path;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return path;
}

}  // namespace ballwise
