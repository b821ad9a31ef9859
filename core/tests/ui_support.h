// Helpers of corelib's UI tests: a prompter that answers without a
// display, waits that run the event loop, and running code as soon as a
// modal loop has started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "prompter.h"
#include "uiconst.h"

using FakePrompter = TScriptedPrompter;

inline void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop, the events already waiting first, until done()
// holds or deadlineMs have passed; whether done() held. For what windows do
// once the event loop runs: under load it takes longer than any fixed wait
// would allow.
inline bool WaitUntil(const std::function<bool()> &done, int deadlineMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  do {
    WaitMs(1);
    if (done()) return true;
  } while (!clock.hasExpired(deadlineMs));
  return false;
}

inline void Soon(std::function<void()> f) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(f)); }
