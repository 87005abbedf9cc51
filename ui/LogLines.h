// The lines of the log as it shows them, and the text file "Save lines..." keeps them in,
// which check and "Check lines..." read back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

class QPlainTextEdit;

namespace ballwise {

// Every line of the log in order, blank ones too; the empty line after its last line end is
// none of them.
QStringList ShownLines(const QPlainTextEdit& log);

// The lines as UTF-8, each ended by a line feed.
std::string LinesFileText(const QStringList& lines);

// Writes the lines to the file at path, keeping what the file is, so a failed save loses
// nothing of the old one. Throws BallwiseError.
void SaveLinesFile(const QByteArray& path, const QStringList& lines);

// The game as a player says it: "6 from 49".
QString GameText(int K, int N);

}  // namespace ballwise
