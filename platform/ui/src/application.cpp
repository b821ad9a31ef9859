/*
 * Puts the program's application object on top of Qt: it creates a QApplication when the process
 * has none, watches events through a filter and runs the main window's event loop. Event delivery,
 * the filter and the idle timer pass through CallHandler, so an exception becomes a message
 * instead of unwinding into Qt. Teardown keeps a fixed order, because the timer and the filter
 * point back to the application object and the window needs Qt.
 */
#include "application.h"

#include <QTimer>

#include <clocale>
#include <QWidget>

#include "barrier.h"
#include "prompter.h"
#include "uiconst.h"

namespace {
TApplication *current = nullptr;
// QApplication keeps references to argc and argv for its whole life, so these are static and not
// local.
int dummyArgc = 1;
char dummyName[] = "bastra";
char *dummyArgv[] = {dummyName, nullptr};
}  // namespace

TQtApplication::TQtApplication(int &argc, char **argv) : QApplication(argc, argv) {
  // QApplication takes the user's locale for the C library, which would
  // turn the point of every "%g" number and every strtod read into the
  // user's decimal separator. Messages, profiles and data files of the
  // program always use a point, so numbers stay in the C convention.
  std::setlocale(LC_NUMERIC, "C");
}

bool TQtApplication::notify(QObject *receiver, QEvent *event) {
  bool result = false;
  // Worked out before delivery, since handling the event may delete the receiver.
  QWidget *owner = receiver && receiver->isWidgetType() ? static_cast<QWidget *>(receiver)->window() : nullptr;
  CallHandler(owner, [&] { result = QApplication::notify(receiver, event); });
  return result;
}

class TApplication::Filter : public QObject {
 public:
  explicit Filter(TApplication *app) : app_(app) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    bool consumed = false;
    // If ProcessAppMsg throws, consumed stays false and the event goes on to its receiver.
    CallHandler(nullptr, [&] { consumed = app_->ProcessAppMsg(o, e); });
    return consumed;
  }

 private:
  TApplication *app_;
};

TApplication::TApplication(const std::string &name, TModule *module, int *argc, char **argv)
    : name_(name), module_(module) {
  // Qt allows one QApplication in a process; one made earlier is used as it is and not owned.
  if (!QApplication::instance()) {
    if (argc && argv) ownQt_ = std::make_unique<TQtApplication>(*argc, argv);
    else ownQt_ = std::make_unique<TQtApplication>(dummyArgc, dummyArgv);
  }
  current = this;
  SetBarrierCaption(name);
  filter_ = std::make_unique<Filter>(this);
  qApp->installEventFilter(filter_.get());
  idle_ = new QTimer();
  idle_->setInterval(250);
  QObject::connect(idle_, &QTimer::timeout, [this] { CallHandler(nullptr, [this] { IdleAction(); }); });
  idle_->start();
}

TApplication::~TApplication() {
  // The timer's lambda holds this, so the timer goes first.
  delete idle_;
  if (qApp) qApp->removeEventFilter(filter_.get());
  // Widgets must be destroyed while a QApplication still exists, so the window is not left to
  // member destruction.
  mainWindow_.reset();
  if (current == this) current = nullptr;
  SetBarrierCaption({});
}

TApplication *TApplication::Current() { return current; }

void TApplication::SetMainWindow(TWindow *window) { mainWindow_.reset(window); }

void TApplication::InitMainWindow() {}

// Returns 1 when InitMainWindow leaves no window or Create fails, otherwise the event loop's exit
// code.
int TApplication::Run() {
  InitMainWindow();
  if (!mainWindow_) return 1;
  if (!mainWindow_->Create()) return 1;
  QWidget *w = mainWindow_->GetHandle();
  w->show();
  QObject::connect(w, &QObject::destroyed, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

bool TApplication::ProcessAppMsg(QObject *, QEvent *) { return false; }

bool TApplication::InterceptCommand(int) { return false; }

void TApplication::IdleAction() {
  if (mainWindow_ && mainWindow_->IsWindow()) mainWindow_->UpdateCommandUI();
}

int TApplication::MessageBox(QWidget *owner, const std::string &text, const char *caption, unsigned type) {
  return ShowMessageBox(owner, text, caption ? std::string(caption) : name_, type);
}
