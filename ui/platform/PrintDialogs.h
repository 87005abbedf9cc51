// Printing with the platform's print dialog behind a preview, with a hook that prints the
// next run to a PDF file instead, so a headless test sees the pages a printer would get.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace ballwise {

// Paints every page of a document on the printer it is given, from its first page.
using PagePainter = std::function<void(QPrinter& printer)>;

// Shows the pages in a preview whose print button opens the print dialog. With a queued
// answer, prints to that PDF file without either; with none, strict mode
// (platform/DialogHooks.h) makes a run a cancel.
void PrintWithPreview(QWidget* parent, const QString& title, const PagePainter& paint);

// Test hook: each call queues one PDF file the next run prints to.
void PrintNextTo(const QString& pdfFile);
void ClearPrintAnswers();
int PendingPrintAnswers();

}  // namespace ballwise
