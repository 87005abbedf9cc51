/*
 * Takes the log's lines out of its editor and writes them to a text file.
 */
#include "LogLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "Error.h"
#include "FileAccess.h"

namespace ballwise {

QStringList ShownLines(const QPlainTextEdit& log) {
    QStringList lines;
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    // Text ending in a line end leaves an empty last block: "a", line end gives "a" and "". Only
    // that one goes, so an empty log gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::string LinesFileText(const QStringList& lines) {
    std::string text;
    for (const QString& line : lines) {
        text += line.toStdString();
        text += '\n';
    }
    return text;
}

void SaveLinesFile(const QByteArray& path, const QStringList& lines) {
    const std::string name = path.toStdString();
    // A failed write is thrown with the file's name.
    ThrowIfSaveFailed(SaveBytes(name, LinesFileText(lines)), name);
}

QString GameText(int K, int N) {
    return QStringLiteral("%1 from %2").arg(K).arg(N);
}

}  // namespace ballwise
