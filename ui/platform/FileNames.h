// File names as the system has them: bytes, valid UTF-8 or not. Qt holds names as text and
// turns each byte that is no UTF-8 into U+FFFD, so the window keeps the bytes of a name from
// where it comes in (the command line, a drop, a dialog) to where the file is opened, and
// gives Qt a name only to show it.
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

namespace ballwise {

// Bytes as the user sees them: valid UTF-8 as it is, every other byte as "\xE9". For a name,
// and for a message that holds one.
QString ShownFileName(const QByteArray& name);

// The bytes of the local file a URL names, its percent escapes kept as the bytes they stand
// for; empty for a URL that names no local file.
QByteArray LocalFileName(const QUrl& url);

// The bytes of a name chosen in a file dialog. Qt lists a folder's entries with U+FFFD for
// the bytes that are no UTF-8; a name that does not exist as written is looked up among its
// folder's entries, and taken when exactly one of them shows as it does.
QByteArray DialogFileName(const QString& name);

// A name's bytes from its text, and its text from its bytes, as the system's calls take them:
// the locale's encoding on POSIX, UTF-8 for Windows' UTF-16 names.
QByteArray NameBytes(const QString& name);
QString NameText(const QByteArray& name);

// Whether anything, a dangling link included, has this name.
bool FileExists(const QByteArray& name);

// An absolute name, as the open dialog gives it, for a name relative to the working folder.
QByteArray AbsoluteFileName(const QByteArray& name);

}  // namespace ballwise
