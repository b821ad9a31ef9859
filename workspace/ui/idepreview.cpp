/*
 * Prints from the preview by having the running application make a new printout, which is deleted
 * when the command ends, and passing it to PrintReport, the overridable printing step.
 */
#include "idepreview.h"

#include "ideapp.h"
#include "qvnprintout.h"

IDEPreviewWindow::IDEPreviewWindow(TWindow *parent, TPrinter *printer, TPrintout *printout, TWindow *dataWindow,
                                   const char *title, TWindow *client)
    : PreviewWindow(parent, printer, printout, dataWindow, title), client_(client) {}

IDEPreviewWindow::~IDEPreviewWindow() = default;

void IDEPreviewWindow::CmFilePrint() {
  // A preview without a printout fails this test too, since dynamic_cast of null gives null.
  if (!dynamic_cast<QVNPrintout *>(Printout())) return;
  auto *app = dynamic_cast<IDEApp *>(TApplication::Current());
  if (!app || !Printer()) return;
  std::unique_ptr<TPrintout> fresh(app->CreatePrintout());
  if (!fresh) return;
  app->OfferDocumentPdfFile(*Printer());
  if (!PrintReport(*Printer(), *fresh)) Printer()->TellError(this, windowTitle().toStdString());
}

bool IDEPreviewWindow::PrintReport(TPrinter &printer, TPrintout &printout) { return printer.Print(this, printout, true); }
