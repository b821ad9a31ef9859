// The progress gauge of a long calculation: a bar of its own at the bottom
// of the main window, holding a gauge from 0 to 100 (step 1, 200 pixels
// wide) and a message area. While it exists the application's status bar
// is hidden; it comes back afterwards only when it had been visible.
#pragma once

#include <memory>
#include <string>

class IDEApp;
class QLabel;
class QProgressBar;
class QWidget;

// What the application holds while progress is shown.
class ProgressIndicator {
 public:
  virtual ~ProgressIndicator() = default;
  virtual void Set(unsigned value) = 0;
  virtual void Step() = 0;
  virtual void AddMessage(const std::string &text) = 0;
};

class ZURARAProgressIndicator : public ProgressIndicator {
 public:
  explicit ZURARAProgressIndicator(IDEApp *app);
  ~ZURARAProgressIndicator() override;
  ZURARAProgressIndicator(const ZURARAProgressIndicator &) = delete;
  ZURARAProgressIndicator &operator=(const ZURARAProgressIndicator &) = delete;

  // Sets the gauge (at most 100) and repaints it at once.
  void Set(unsigned value) override;
  // Advances the gauge by its step (not beyond 100) and repaints.
  void Step() override;
  void AddMessage(const std::string &text) override;

  unsigned Value() const { return value_; }
  const std::string &Message() const { return message_; }
  // The bar's widget, or null without a main window.
  QWidget *Bar() const { return bar_; }
  // The gauge (200 pixels wide, half a caption high), or null.
  QProgressBar *Gauge() const { return gauge_; }

 private:
  void Repaint();

  IDEApp *app_;
  bool statusBarWasVisible_ = false;
  unsigned value_ = 0;
  std::string message_;
  QWidget *bar_ = nullptr;  // owned; deleted by the destructor
  QProgressBar *gauge_ = nullptr;
  QLabel *label_ = nullptr;
};
