// Test helpers: the scripted prompter and a wait that runs the event loop.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include "prompter.h"
#include "uiconst.h"

using FakePrompter = TScriptedPrompter;

// Runs the event loop for ms milliseconds.
inline void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
