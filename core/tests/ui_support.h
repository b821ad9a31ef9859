// Helpers of corelib's UI tests: a prompter that answers without a
// display, a wait that runs the event loop, and running code as soon as a
// modal loop has started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "prompter.h"
#include "uiconst.h"

class FakePrompter : public TPrompter {
 public:
  FakePrompter() { old_ = SetPrompter(this); }
  ~FakePrompter() override { SetPrompter(old_); }
  int MessageBox(const TMessageRequest &r) override {
    boxes.push_back(r);
    return answer;
  }
  void Beep(unsigned type) override { beeps.push_back(type); }
  bool OpenUrl(const std::string &url) override {
    urls.push_back(url);
    return openResult;
  }
  std::vector<TMessageRequest> boxes;
  std::vector<unsigned> beeps;
  std::vector<std::string> urls;
  int answer = IDOK;
  bool openResult = true;

 private:
  TPrompter *old_;
};

inline void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

inline void Soon(std::function<void()> f) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(f)); }
