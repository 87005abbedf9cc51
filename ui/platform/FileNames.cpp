// Names kept as bytes, and shown with escapes where they are no UTF-8; what the system says
// of a name is in FileNamesPosix.cpp and FileNamesWindows.cpp.
#include "FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace ballwise {
namespace {

namespace fs = std::filesystem;

// The length of the valid UTF-8 sequence at the start of bytes, or 0 for none: no overlong
// forms, no surrogates, nothing above U+10FFFF.
qsizetype Utf8Sequence(const unsigned char* bytes, qsizetype left) {
    // Reads the first byte unchecked, so left must be at least 1; the loop in ShownFileName
    // ensures it.
    const unsigned char lead = bytes[0];
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of characters below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte's range depends on the lead: after E0, a byte below A0 would spell
        // a value under U+0800, and after ED, one above 9F would give a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any further byte is read, so a sequence cut off by the end of the name counts
    // as none.
    if (left < length) return 0;
    if (bytes[1] < low || bytes[1] > high) return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) return 0;
    }
    return length;
}

}  // namespace

QString ShownFileName(const QByteArray& name) {
    QString shown;
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.constData());
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = Utf8Sequence(bytes + at, name.size() - at);
        if (length == 0) {
            // Just one byte is passed over, so valid text after it is still decoded: in "a", E9,
            // "b" the E9 asks for three bytes, finds two, becomes "\xE9", and "b" follows as
            // itself.
            shown += QStringLiteral("\\x") +
                     QStringLiteral("%1").arg(bytes[at], 2, 16, QLatin1Char('0')).toUpper();
            ++at;
        } else {
            shown += QString::fromUtf8(name.constData() + at, length);
            at += length;
        }
    }
    return shown;
}

QByteArray DialogFileName(const QString& name) {
    const QByteArray written = NameBytes(name);
    if (!name.contains(QChar::ReplacementCharacter) || FileExists(written)) return written;
    const QFileInfo info(name);
    const QByteArray folder = DialogFileName(info.path());
    const QString wanted = info.fileName();
    std::optional<std::string> found;
    int matches = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.toStdString(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (NameText(QByteArray::fromStdString(entry)) == wanted) {
            found = entry;
            ++matches;
        }
    }
    if (matches != 1) return written;
    return (folder.endsWith('/') ? folder : folder + '/') + QByteArray::fromStdString(*found);
}

}  // namespace ballwise
