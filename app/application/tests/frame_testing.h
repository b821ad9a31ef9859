// The running program's frame for the application's window tests: offscreen,
// 1100 x 800, without its splash box or start-up wizard; and the same frame
// with a new document, its stockyard and a stage that can be calculated.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "bastraapp.h"
#include "bastradoc.h"
#include "bastrastockyard.h"
#include "stagetest.h"
#include "ui_support.h"
#include "workspace_test.h"

// The first visible window of type T, or null (a window that covers its
// parent as a child is found too).
template <class T>
T *Shown() {
  for (QWidget *t : QApplication::allWidgets())
    if (t->isVisible()) {
      if (auto *w = dynamic_cast<T *>(t)) return w;
      if (auto *w = dynamic_cast<T *>(TWindow::FromWidget(t))) return w;
    }
  return nullptr;
}

// Runs act once a window of type T shows (polled from the event loop that
// shows it); a window that never shows is a failure, reported by the caller.
// The poll, which ends by itself after 3 s or with its owner.
template <class T>
QPointer<QTimer> WhenShown(QObject *owner, std::function<void(T &)> act, bool *ran) {
  auto *timer = new QTimer(owner);
  auto left = std::make_shared<int>(300);
  QObject::connect(timer, &QTimer::timeout, [timer, act, ran, left] {
    if (T *w = Shown<T>()) {
      timer->stop();
      timer->deleteLater();
      *ran = true;
      act(*w);
    } else if (--*left <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
  return timer;
}

class TestBastraApp : public BastraApp {
 public:
  using BastraApp::BastraApp;
  TDialog *GetStartupWizard() override { return nullptr; }
  // Each printout the print command printed, after it printed.
  bool PrintPrintout(TPrinter &printer, TPrintout &printout) override {
    const bool done = BastraApp::PrintPrintout(printer, printout);
    if (done && onPrint) onPrint(printout);
    return done;
  }
  // Each printout the preview showed, once the preview has closed.
  void RunPreview(TPrinter &printer, TPrintout &printout, TWindow *dataWindow) override {
    BastraApp::RunPreview(printer, printout, dataWindow);
    if (onPreview) onPreview(printout);
  }
  std::function<void(TPrintout &)> onPrint, onPreview;
};

class FrameTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Startup");
    std::uint8_t off = 0;
    ASSERT_EQ(key.SetValue("SplashScreen", REG_BINARY, &off, 1), ERROR_SUCCESS);
    app = std::make_unique<TestBastraApp>();
    app->InitMainWindow();
    app->GetMainWindow()->GetHandle()->resize(1100, 800);
    WaitMs(30);
  }
  void TearDown() override {
    app.reset();
    WorkspaceTest::TearDown();
  }

  std::unique_ptr<TestBastraApp> app;
};

class FrameDocumentTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    doc = static_cast<BastraDoc *>(app->GetDocManager()->CreateDoc(app->GetDocManager()->GetTemplates().front(),
                                                                    nullptr, nullptr, dtNewDoc));
    ASSERT_NE(doc, nullptr);
    yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
    ASSERT_NE(yard, nullptr);
  }

  // A stage that can be calculated: a 4 m excavation (30 m by 12 m in plan,
  // for base stability) beside a 10 m wall in sand (long-term), or in stiff
  // clay (short-term), with props every 1.5 m from 0.5 m down; the soil,
  // layer, borehole, ground, excavation, wall and props in the document.
  Stage *NewStage(const std::string &name = "Stage 1", bool shortTerm = false, int props = 0) {
    using namespace stagetest;
    Soil *soil = shortTerm ? static_cast<Soil *>(StiffClay()) : new Sand("Sand 1");
    Layer *layer = nullptr;
    if (shortTerm)
      layer = new UndrainedLayer("Layer 1", M(20), Angle(0.0), Layer::Ratio(1.0), soil);
    else
      layer = NewLayer(20, soil);
    auto *borehole = new Borehole("Borehole 1");
    borehole->AddLayer(layer);
    auto *ground = NewGround();
    auto *excavation = NewExcavation(4);
    excavation->PlanLength(M(30));
    excavation->PlanBreadth(M(12));
    auto *wall = NewWall(10);
    const std::initializer_list<EngineeringObject *> objects{soil, layer, borehole, ground, excavation, wall};
    for (EngineeringObject *o : objects) doc->Add(o);
    auto *stage = new Stage(name, shortTerm);
    stage->Add(ground, 0);
    stage->Add(static_cast<Excavation *>(excavation));
    stage->Add(wall, 0);
    stage->DropObject(*borehole, Point<Length>(M(1), M(0)));
    for (int i = 0; i < props; ++i) {
      auto *prop = NewProp(0.5 + 1.5 * i, "Prop " + std::to_string(i + 1));
      doc->Add(prop);
      stage->Add(static_cast<Prop *>(prop));
    }
    stage->ClearMessages();
    doc->Add(stage);
    return stage;
  }

  // 60 kPa undrained strength at the surface, 6 kPa more every metre.
  static Clay *StiffClay() {
    auto *clay = new Clay("Clay 1");
    clay->Strength(CohesiveSoil::Pressure(60e3), CohesiveSoil::Weight_t(6e3), stagetest::M(0));
    return clay;
  }

  BastraDoc *doc = nullptr;
  BastraStockyard *yard = nullptr;
};
