// Test doubles of the drawing-page tests: a stage with two sides that holds
// objects where they were dropped and draws them as squares, a workbook per
// stage with a drawing board, and mouse events sent to a drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "dc.h"
#include "drawing.h"
#include "drawingboard.h"
#include "drawunits.h"
#include "workbook_testing.h"

// A stage of two sides (0 retained, x <= 0; 1 excavated, x > 0). Each held
// object is a 2 m square around the point where it was placed.
class SidedStage : public TestScenario {
 public:
  using TestScenario::TestScenario;
  struct Held {
    const EngineeringObject *object;
    Point<Length> at;
  };

  EngineeringObject *Clone() const override { return new SidedStage(*this); }
  int SideOf(const EngineeringObject &o) const {
    for (int s = 0; s < 2; ++s)
      for (const Held &h : sides[s])
        if (h.object == &o) return s;
    return -1;
  }
  bool DropObject(const EngineeringObject &o, const Point<Length> &at) override {
    ++drops;
    if (refuse || SideOf(o) >= 0) return false;
    sides[at.X().Value() > 0 ? 1 : 0].push_back({&o, at});
    if (borehole) borehole->uses.push_back(&o);
    return true;
  }
  bool AddObject(const EngineeringObject &o, int side) override {
    if (SideOf(o) >= 0 || side < 0 || side > 1) return false;
    sides[side].push_back({&o, Point<Length>(Length(side ? 2.0 : -2.0), Length(-2.0))});
    return true;
  }
  void MoveObject(const EngineeringObject *o, const Point<Length> &to) override {
    const int first = to.X().Value() > 0 ? 1 : 0;
    for (int s : {first, 1 - first}) {
      auto &v = sides[s];
      auto it = std::find_if(v.begin(), v.end(), [&](const Held &h) { return h.object == o; });
      if (it != v.end()) {
        v.erase(it);
        return;
      }
    }
  }
  bool Remove(const EngineeringObject &o) override {
    bool had = false;
    for (auto &v : sides)
      had |= std::erase_if(v, [&](const Held &h) { return h.object == &o; }) > 0;
    return had;
  }
  // The borehole under every point, when there is one; a dropped object
  // goes into it.
  EngineeringObject *BoreholeAt(const Point<Length> &) const override { return borehole; }
  EngineeringObject *ObjectAt(const Point<Length> &p) const override {
    for (const auto &v : sides)
      for (const Held &h : v)
        if (std::fabs(p.X().Value() - h.at.X().Value()) < 1 && std::fabs(p.Y().Value() - h.at.Y().Value()) < 1)
          return const_cast<EngineeringObject *>(h.object);
    return nullptr;
  }
  std::vector<const EngineeringObject *> Listed() const {
    std::vector<const EngineeringObject *> all;
    for (const auto &v : sides)
      for (const Held &h : v) all.push_back(h.object);
    return all;
  }
  EngineeringObject *NextObject(const EngineeringObject *current) const override {
    const auto all = Listed();
    if (all.empty()) return nullptr;
    auto it = std::find(all.begin(), all.end(), current);
    if (it == all.end() || ++it == all.end()) return const_cast<EngineeringObject *>(all.front());
    return const_cast<EngineeringObject *>(*it);
  }
  EngineeringObject *PreviousObject(const EngineeringObject *current) const override {
    const auto all = Listed();
    if (all.empty()) return nullptr;
    auto it = std::find(all.begin(), all.end(), current);
    if (it == all.end() || it == all.begin()) return const_cast<EngineeringObject *>(all.back());
    return const_cast<EngineeringObject *>(*(it - 1));
  }
  // The wall (x = 0, 12 m down), the ground at the datum, and the squares.
  void Draw(TDC &dc, const TRect &, const std::list<EngineeringObject *> &,
            const EngineeringObject *focus) const override {
    ++draws;
    dc.SelectObject(TPen(TColor::Black, 20));
    dc.MoveTo(0, 0);
    dc.LineTo(0, -1200);
    dc.RestorePen();
    dc.SelectObject(TPen(TColor(128, 96, 0), 5));
    dc.MoveTo(-3000, 0);
    dc.LineTo(3000, 0);
    dc.RestorePen();
    for (const auto &v : sides)
      for (const Held &h : v) {
        const int x = ToLogicalUnits(h.at.X()), y = ToLogicalUnits(h.at.Y());
        dc.SelectObject(TBrush(h.object == focus ? TColor(255, 160, 0) : TColor(90, 140, 220)));
        dc.Rectangle(TRect(x - 100, y + 100, x + 100, y - 100));
        dc.RestoreBrush();
      }
  }
  // Records which side was asked for and where its column lies on the
  // device.
  void DrawBoreholes(TDC &dc, TRect &rect, const std::list<EngineeringObject *> &, const EngineeringObject *,
                     bool retained) override {
    columns.push_back({retained, dc.LPtoDP(rect)});
    dc.SelectObject(TBrush(retained ? TColor(200, 170, 120) : TColor(170, 200, 120)));
    dc.Rectangle(rect);
    dc.RestoreBrush();
  }
  // Puts itself on the clipboard, or fails as a stream to shared memory
  // would.
  void ToClipboard(TClipboard &clipboard) const override {
    if (failClipboard) throw TXOwl("no shared memory");
    TestScenario::ToClipboard(clipboard);
  }

  std::vector<Held> sides[2];
  struct Column {
    bool retained;
    TRect device;
  };
  mutable std::vector<Column> columns;
  mutable int draws = 0;
  int drops = 0;
  bool refuse = false;
  bool failClipboard = false;
  Part *borehole = nullptr;
};

// A workbook of one stage with the drawing board as its first page: a
// window of its own, or a child of host at the geometry given.
struct BoardBook {
  BoardBook(TDocument &doc, SidedStage &stage, QRect geometry, TWindow *host = nullptr) {
    if (!host) owned = std::make_unique<TestWorkbook>(doc, stage);
    book = owned ? owned.get() : new TestWorkbook(doc, stage, host);
    board = new DrawingBoard(stage, book, nullptr, nullptr);
    book->AddPage(board);
    book->AddPageEntry(0, Workbook::Picture);
    book->Create();
    book->GetHandle()->setGeometry(geometry);
    book->GetHandle()->show();
    book->SetCurrentPage(board);
    QCoreApplication::processEvents();
  }
  QWidget *DrawingWidget() const { return board->GetDrawing()->GetHandle(); }
  // The drawing window's point of a world point.
  QPoint PointOf(double x, double y) const {
    TScreenDC dc;
    TRect r;
    board->SetupDC(dc, r);
    TPoint p(DrawingUnits::FromMetres(x), DrawingUnits::FromMetres(y));
    dc.LPtoDP(&p);
    return QPoint(p.x, p.y);
  }
  std::unique_ptr<TestWorkbook> owned;
  TestWorkbook *book;
  DrawingBoard *board;
};

// A mouse event at a point of w's client area (which may lie outside w,
// as a captured mouse's does).
inline void SendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  if (type == QEvent::MouseButtonPress) held = button;
  QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, mods);
  QApplication::sendEvent(w, &e);
}

// Presses at from, moves in steps to to and releases there (to given in
// the client coordinates of another widget, or of w itself).
inline void DragBetween(QWidget *w, QPoint from, QWidget *target, QPoint to,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPoint end = w->mapFromGlobal(target->mapToGlobal(to));
  SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
  for (int i = 1; i <= 4; ++i)
    SendMouse(w, QEvent::MouseMove, from + (end - from) * i / 4, Qt::NoButton, mods);
  SendMouse(w, QEvent::MouseButtonRelease, end, Qt::LeftButton, mods);
}
