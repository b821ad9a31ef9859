#include "keyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>
#include <memory>

#include "barrier.h"

namespace {

class KeyFilterObject : public QObject {
 public:
  std::map<int, TKeyFilterProc> procs;
  int next = 1;

  bool eventFilter(QObject *receiver, QEvent *e) override {
    const bool press = e->type() == QEvent::KeyPress, override = e->type() == QEvent::ShortcutOverride;
    if ((!press && !override) || procs.empty()) return false;
    // A key travels from the focus widget up through its parents; it is
    // filtered once, at the focus widget.
    QWidget *focus = QApplication::focusWidget();
    if (receiver != focus) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    // A key the filters took before the shortcuts saw it: its press is
    // swallowed.
    if (press && swallow == k->key()) {
      swallow = 0;
      return true;
    }
    swallow = 0;
    // Shortcuts (mnemonics of labels and buttons) come after the filters:
    // the filters run at the override, and a key they take is no shortcut.
    if (override && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) return false;
    bool consumed = false;
    std::map<int, TKeyFilterProc> copy = procs;  // a filter may remove itself
    for (auto &p : copy) {
      CallHandler(focus ? focus->window() : nullptr,
                  [&] { consumed = p.second(focus, k->key(), static_cast<unsigned>(k->modifiers())); });
      if (consumed) {
        if (override) {
          k->accept();
          swallow = k->key();
        }
        return true;
      }
    }
    return false;
  }
  int swallow = 0;
};

KeyFilterObject *Filters(bool make) {
  static std::unique_ptr<KeyFilterObject> filters;
  if (!filters && make && QCoreApplication::instance()) {
    filters = std::make_unique<KeyFilterObject>();
    QCoreApplication::instance()->installEventFilter(filters.get());
  }
  return filters.get();
}

}  // namespace

int InstallKeyFilter(TKeyFilterProc proc) {
  KeyFilterObject *f = Filters(true);
  if (!f) return 0;
  int handle = f->next++;
  f->procs[handle] = std::move(proc);
  return handle;
}

void RemoveKeyFilter(int handle) {
  if (KeyFilterObject *f = Filters(false)) f->procs.erase(handle);
}

int KeyFilterCount() {
  KeyFilterObject *f = Filters(false);
  return f ? static_cast<int>(f->procs.size()) : 0;
}
