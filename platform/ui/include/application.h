// The application: one per process, over QApplication. It runs the message
// loop, holds the main window and ends the route of every command.
#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QCursor>

#include "window.h"

class QTimer;

// The QApplication of the program: its notify is the last barrier, so an
// exception that escaped a handler is shown and goes no further.
class TQtApplication : public QApplication {
 public:
  TQtApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};

class TApplication : public TEventHandler {
 public:
  // name: the application's name (message-box captions); module: the
  // program's resource module (may be null). Makes a TQtApplication when
  // the process has no QApplication yet.
  TApplication(const std::string &name, TModule *module, int *argc = nullptr, char **argv = nullptr);
  ~TApplication() override;
  TApplication(const TApplication &) = delete;
  TApplication &operator=(const TApplication &) = delete;

  static TApplication *Current();

  const std::string &GetName() const { return name_; }
  TModule *GetModule() const { return module_; }
  TWindow *GetMainWindow() const { return mainWindow_.get(); }
  // Takes ownership of the main window.
  void SetMainWindow(TWindow *window);

  // Makes the main window; derived classes create their frame here.
  virtual void InitMainWindow();
  // InitMainWindow, creates and shows the main window and runs the
  // message loop until the main window is gone; answers the loop's result.
  virtual int Run();
  // Whether the application may end: the main window's answer.
  virtual bool CanClose();
  // Looks at every event of the process before its receiver does; true
  // consumes it. Runs through the barrier.
  virtual bool ProcessAppMsg(QObject *receiver, QEvent *event);
  // Called before a command is routed; true when the application dealt
  // with it instead (context help takes commands so).
  virtual bool InterceptCommand(int id);
  // Updates the tool bars of the main window from their enablers; runs
  // while the program is idle.
  virtual void IdleAction();

  int MessageBox(QWidget *owner, const std::string &text, const char *caption, unsigned type);

 private:
  class Filter;
  std::string name_;
  TModule *module_;
  std::unique_ptr<TWindow> mainWindow_;
  std::unique_ptr<QApplication> ownQt_;
  std::unique_ptr<Filter> filter_;
  QTimer *idle_ = nullptr;
};

// The wait cursor over the program's windows for as long as the guard
// lives: while the program works and the user must wait for it.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};
