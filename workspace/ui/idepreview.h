// The workspace's print preview: the core library's preview frame whose
// Print command prints not the previewed printout but a new report that
// the application makes at that moment (so that the report shows the
// document as it is now).
#pragma once

#include <memory>

#include "preview.h"

class IDEPreviewWindow : public PreviewWindow {
 public:
  // All arguments go to the preview frame; client (owned, may be null) is
  // the window the pages are laid out in.
  IDEPreviewWindow(TWindow *parent, TPrinter *printer, TPrintout *printout, TWindow *dataWindow, const char *title,
                   TWindow *client);
  ~IDEPreviewWindow() override;

  // Only for a previewed report printout: the application's new printout,
  // printed with the print dialog over the preview, then deleted
  // whatever became of it; a print that failed is told over the preview.
  void CmFilePrint() override;

 protected:
  // Prints with the print dialog over the preview; false when nothing was
  // printed.
  virtual bool PrintReport(TPrinter &printer, TPrintout &printout);

 private:
  std::unique_ptr<TWindow> client_;
};
