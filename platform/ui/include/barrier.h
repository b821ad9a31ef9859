// The one barrier through which every handler of a window, dialog, control
// or command is called. An exception that reaches it is shown in an error
// message box with its text, owned by the window concerned and captioned
// with the application's name, and goes no further: no exception leaves a
// Qt event handler.
#pragma once

#include <exception>
#include <functional>
#include <string>

class QWidget;

// Runs the handler; false when it threw (the message has then been shown).
bool CallHandler(QWidget *owner, const std::function<void()> &handler);

// A place that shows an exception itself and then passes it on marks it,
// so that the barrier it reaches does not show it a second time.
void MarkExceptionShown(const std::exception &e);

// The caption of the barrier's message boxes: the application's name.
std::string BarrierCaption();
void SetBarrierCaption(const std::string &caption);
