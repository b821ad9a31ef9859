// What the workspace's documents and scenarios need of the running
// application: its name (the caption of their message boxes), its registry
// key, the window that owns their message boxes and the progress display of
// a calculation. The workspace application implements it and installs
// itself; without one, boxes have no owner and progress goes nowhere.
#pragma once

#include <string>

class QWidget;

class IDEHost {
 public:
  virtual ~IDEHost() = default;
  virtual std::string AppName() const = 0;
  // The application's key below HKEY_LOCAL_MACHINE.
  virtual std::string RegistryKey() const = 0;
  // The owner of message boxes; may be null.
  virtual QWidget *MainWidget() const = 0;
  // Shows how far a calculation has come (0 to 100) and what runs now.
  virtual void UpdateProgress(int percent, const std::string &text) = 0;

  // The host installed, or null.
  static IDEHost *Current();
  // Installs a host (not owned) and returns the one it replaces.
  static IDEHost *SetCurrent(IDEHost *host);
};
