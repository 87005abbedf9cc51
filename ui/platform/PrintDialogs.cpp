/*
 * Sends a document's pages through one painter, either to the PDF file queued first or, with none
 * queued, to a modal preview.
 */
#include "platform/PrintDialogs.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <deque>

#include "platform/DialogHooks.h"

namespace ballwise {

namespace {

std::deque<QString>& Answers() {
    static std::deque<QString> answers;
    return answers;
}

}  // namespace

void PrintWithPreview(QWidget* parent, const QString& title, const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!Answers().empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Answers().front());
        // Taken off before painting, so a painter that prints again gets the next file.
        Answers().pop_front();
        paint(printer);
        return;
    }
    if (!MayOpenRealDialog(title)) return;
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The preview may ask for its pages repeatedly, so paint must bear repeated calls; the
    // captured reference holds because exec() blocks until the preview closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.exec();
}

void PrintNextTo(const QString& pdfFile) {
    Answers().push_back(pdfFile);
}

void ClearPrintAnswers() {
    Answers().clear();
}

int PendingPrintAnswers() {
    return static_cast<int>(Answers().size());
}

}  // namespace ballwise
