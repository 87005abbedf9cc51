// What Windows says of a name: names there are UTF-16, which the window holds as UTF-8, the
// bytes the core's file unit takes, whatever the process's code page.
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"

namespace ballwise {

namespace fs = std::filesystem;

namespace {

fs::path SystemPath(const QByteArray& name) {
    return fs::path(QString::fromUtf8(name).toStdWString());
}

}  // namespace

QByteArray NameBytes(const QString& name) {
    return name.toUtf8();
}

QString NameText(const QByteArray& name) {
    return QString::fromUtf8(name);
}

bool FileExists(const QByteArray& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(SystemPath(name), ec));
}

QByteArray LocalFileName(const QUrl& url) {
    // The URL's path of a drive's file is "/C:/…"; the local name drops that first slash,
    // and a share's host comes back as "//server".
    if (!url.isLocalFile()) return {};
    return url.toLocalFile().toUtf8();
}

QByteArray AbsoluteFileName(const QByteArray& name) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(SystemPath(name), ec);
    if (ec) return name;
    // With "/" between the parts, as Qt and the open dialog write them.
    return QString::fromStdWString(absolute.lexically_normal().generic_wstring()).toUtf8();
}

}  // namespace ballwise
