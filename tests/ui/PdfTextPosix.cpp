/*
 * Runs pdftotext with its output sent to stdout, waits up to 20 seconds for it, and returns that
 * output decoded as UTF-8.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "PdfText.h"

QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(20000)) << "pdftotext did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
