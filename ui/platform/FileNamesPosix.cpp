// What a POSIX system says of a name: its bytes are the name, whatever they are.
#include <QFile>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"

namespace ballwise {

namespace fs = std::filesystem;

QByteArray NameBytes(const QString& name) {
    return QFile::encodeName(name);
}

QString NameText(const QByteArray& name) {
    return QFile::decodeName(name);
}

bool FileExists(const QByteArray& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(name.toStdString(), ec));
}

QByteArray LocalFileName(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    // The encoded path keeps an escape that is no UTF-8 as it is; decoded, it would be lost.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return {};
    const QString host = url.host();
    return host.isEmpty() ? path : "//" + NameBytes(host) + path;
}

QByteArray AbsoluteFileName(const QByteArray& name) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(name.toStdString(), ec);
    if (ec) return name;
    return QByteArray::fromStdString(absolute.lexically_normal().string());
}

}  // namespace ballwise
