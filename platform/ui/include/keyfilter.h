// Application-wide key filters: procedures that see every key press of the
// program before the widget with the focus does, in the order they were
// installed. The tabbed dialogs use one to move between their tab strip,
// pages and buttons, and to switch tabs with Ctrl+Page Up/Down.
#pragma once

#include <functional>

class QWidget;

// focus: the widget with the focus; key: the Qt key code; modifiers: the
// Qt keyboard modifiers. Answers true to consume the key.
using TKeyFilterProc = std::function<bool(QWidget *focus, int key, unsigned modifiers)>;

// Installs a filter; answers its handle (never 0). Needs a QApplication.
int InstallKeyFilter(TKeyFilterProc proc);
// Removes the filter of a handle; nothing for 0 or an unknown handle.
void RemoveKeyFilter(int handle);
// The number of filters installed.
int KeyFilterCount();
