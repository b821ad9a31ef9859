// A prompter for tests: records every message box, beep and opened
// address, and answers message boxes with a scripted button.
#pragma once

#include <string>
#include <vector>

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

// Runs the event loop for ms milliseconds.
inline void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
