// The text of a PDF as pdftotext lays it out: each row of a page a row of text, the pages cut
// by form feeds.
#pragma once

#include <QString>

QString PdfText(const QString& pdf);
