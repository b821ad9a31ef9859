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
    if (e->type() != QEvent::KeyPress || procs.empty()) return false;
    // A key travels from the focus widget up through its parents; it is
    // filtered once, at the focus widget.
    QWidget *focus = QApplication::focusWidget();
    if (receiver != focus) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    bool consumed = false;
    std::map<int, TKeyFilterProc> copy = procs;  // a filter may remove itself
    for (auto &p : copy) {
      CallHandler(focus ? focus->window() : nullptr,
                  [&] { consumed = p.second(focus, k->key(), static_cast<unsigned>(k->modifiers())); });
      if (consumed) return true;
    }
    return false;
  }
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
