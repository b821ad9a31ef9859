// The workspace's main window: the start-up sequence of the client (splash
// box by the setting, the posted start-up command), the arrangements
// applied to real child windows, desktop drops, the tool bar of the active
// child, the right click, closing, tooltips, and a screenshot of the frame
// with a document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "aboutdlg.h"
#include "smallctl.h"
#include "ideapp.h"
#include "mdi.h"
#include "qvnmdi.h"
#include "ui_support.h"
#include "workspace_test.h"

BASTRA_DECLARE_MODULE(AppTestDLL)

// Rectangles in the failure lines as (left, top, width x height).
static std::string Describe(const QRect &r) {
  return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ", " + std::to_string(r.width()) + " x " +
         std::to_string(r.height()) + ")";
}
static void PrintTo(const QRect &r, std::ostream *os) { *os << Describe(r); }

namespace {

class FrameApp : public IDEApp {
 public:
  FrameApp()
      : IDEApp("Bastra", "QZD", "QZT", "frame_mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\Test", "bastra.hlp",
               AppTestDLL::Instance()) {}
  bool IsWorkbookTemplate(TDocTemplate *) override { return false; }
  bool FirstStart() override { return false; }
  void SetTemplateFlag(long) override {}
  void ClearTemplateFlag(long) override {}
  TDialog *GetStartupWizard() override {
    ++wizards;
    return nullptr;
  }
  TPrintout *CreatePrintout() override { return new TPrintout("Report"); }
  // The preview as the child windows see it while it runs.
  void RunPreview(TPrinter &, TPrintout &, TWindow *) override {
    if (TMDIChild *c = GetMDIClient()->GetActiveMDIChild()) seenMaxWidth = c->SubWindow()->maximumWidth();
  }
  int seenMaxWidth = -1;
  TMenuDescr CreateMenuDescr() override { return TMenuDescr::Load(*AppTestDLL::Instance(), 100, 1, 0, 0, 0, 1, 0); }
  bool CanClose() override { return allowClose; }
  int wizards = 0;
  bool allowClose = true;
};

// A view's window: a pane painted in one colour, which answers the tool
// bar request with its bar (may be null).
class Pane : public TWindow {
 public:
  explicit Pane(TControlBar *bar = nullptr, QColor colour = Qt::white) : TWindow(nullptr), colour_(colour) {
    SetMessage(ZURARAMsg::GetToolbar, [bar](std::uintptr_t, std::intptr_t) -> long {
      return reinterpret_cast<long>(bar);
    });
    SetMessage(ZURARAMsg::UpdateMenu, [this](std::uintptr_t, std::intptr_t) -> long {
      ++menuUpdates;
      return 0;
    });
  }
  void Paint(QPainter &p, bool, const QRect &) override {
    p.fillRect(GetClientRect(), colour_);
    p.drawText(GetClientRect().adjusted(8, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop, "D 1, Stage 1, Soil 1");
  }
  int menuUpdates = 0;

 private:
  QColor colour_;
};

// A document whose one view shows a pane.
class PaneView : public TView {
 public:
  explicit PaneView(TDocument &doc) : TView(doc), pane_(new Pane(nullptr, QColor(255, 255, 224))) {}
  TWindow *GetWindow() override { return pane_; }  // the child window owns it
  const char *GetViewName() const override { return "Pane"; }

 private:
  Pane *pane_;
};

void SetSplash(const std::string &appKey, bool on) {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\Startup");
  std::uint8_t b = on ? 1 : 0;
  ASSERT_EQ(key.SetValue("SplashScreen", REG_BINARY, &b, 1), ERROR_SUCCESS);
}

class FrameTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    SetSplash(host.RegistryKey(), false);
  }
  void TearDown() override {
    app.reset();
    WorkspaceTest::TearDown();
  }
  // The application with its main window built, the posted start-up
  // command run.
  void Start() {
    app = std::make_unique<FrameApp>();
    app->InitMainWindow();
    frame()->GetHandle()->resize(1000, 700);
    ASSERT_TRUE(WaitUntil([this] { return app->wizards > 0; })) << "the start-up command";
  }
  QVNMDIFrame *frame() const { return dynamic_cast<QVNMDIFrame *>(app->GetMainWindow()); }
  QVNMDIClient *client() const { return app->GetMDIClient(); }
  QVNMDIChild *Child(TWindow *pane, bool stockyard = false) {
    auto *c = new QVNMDIChild(*client(), "Child", pane);
    c->SetStockyard(stockyard);
    c->Create();
    c->ShowWindow(SW_SHOW);
    return c;
  }
  // The cascades that new children ask for have run: every child has its
  // place, the newest on top.
  static void WaitForTheCascades(const std::vector<QVNMDIChild *> &children) {
    ASSERT_TRUE(WaitUntil([&] {
      return children.back()->GetClient()->GetActiveMDIChild() == children.back() &&
             std::none_of(children.begin(), children.end(), [](QVNMDIChild *c) { return c->GetFrameRect().IsEmpty(); });
    }));
  }

  std::unique_ptr<FrameApp> app;
};

TEST_F(FrameTest, StartupPostsItsCommandWithOrWithoutTheSplashBox) {
  for (bool splash : {false, true}) {
    SCOPED_TRACE(splash ? "splash on" : "splash off");
    SetSplash(host.RegistryKey(), splash);
    int splashes = 0;
    // A splash box ends itself after a while; here it is ended at once.
    std::function<void()> closeSplash = [&] {
      if (auto *s = dynamic_cast<SplashDlg *>(TWindow::FromWidget(QApplication::activeModalWidget()))) {
        ++splashes;
        s->Destroy(IDCANCEL);
      }
    };
    if (splash) Soon(closeSplash);
    app.reset();
    app = std::make_unique<FrameApp>();
    app->InitMainWindow();
    EXPECT_EQ(app->wizards, 0) << "the start-up command waits for the event loop";
    WaitMs(20);
    EXPECT_EQ(splashes, splash ? 1 : 0);
    EXPECT_EQ(app->wizards, 1);
    EXPECT_TRUE(client()->AcceptsFiles());
  }
}

TEST_F(FrameTest, ArrangementsKeepTheLeftThirdForStockyards) {
  Start();
  QVNMDIChild *yard = Child(new Pane, true);
  std::vector<QVNMDIChild *> others = {Child(new Pane), Child(new Pane), Child(new Pane)};
  WaitMs(20);  // the cascades the new children asked for
  const TRect area = client()->GetAdjustedClientRect();
  ASSERT_GT(area.Width(), 300);
  const int L = area.Width() / 3;
  MDIArrange::Metrics m = client()->GetMetrics();
  const int stepX = m.captionButtonWidth + m.sizeFrameWidth;
  const int stepY = m.captionHeight + m.sizeFrameHeight - m.borderHeight;
  // Every new child cascaded them all: three others, k = 2.
  auto expectCascade = [&] {
    EXPECT_EQ(yard->GetFrameRect(), TRect(0, 0, L, area.Height()));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(others[i]->GetFrameRect(),
                TRect(L + i * stepX, i * stepY, L + i * stepX + area.Width() - L - 2 * stepX, area.Height()));
    }
  };
  expectCascade();

  // The window menu's Tile, from the frame: two rows and two columns.
  ASSERT_TRUE(frame()->RouteCommand(CM_TILECHILDREN));
  EXPECT_EQ(yard->GetFrameRect(), TRect(0, 0, L, area.Height()));
  const int cellW = (area.Width() - L) / 2, cellH = area.Height() / 2;
  EXPECT_EQ(others[0]->GetFrameRect(), TRect(L, 0, L + cellW, cellH));
  EXPECT_EQ(others[1]->GetFrameRect(), TRect(L, cellH, L + cellW, 2 * cellH));
  EXPECT_EQ(others[2]->GetFrameRect(), TRect(L + cellW, 0, L + 2 * cellW, cellH));

  ASSERT_TRUE(frame()->RouteCommand(CM_CASCADECHILDREN));
  expectCascade();
}

// Arrange Icons lays minimised windows side by side along the bottom, right
// of the stockyard column, whole and apart.
TEST_F(FrameTest, ArrangeIconsLaysMinimisedWindowsSideBySide) {
  Start();
  std::vector<QVNMDIChild *> others = {Child(new Pane), Child(new Pane)};
  WaitMs(20);
  for (QVNMDIChild *c : others) c->Minimize();
  WaitMs(20);
  ASSERT_TRUE(frame()->RouteCommand(CM_ARRANGEICONS));
  WaitMs(20);
  const TRect area = client()->GetAdjustedClientRect();
  const QRect inside(0, 0, area.Width(), area.Height());
  std::vector<QRect> icons;
  for (QVNMDIChild *c : others) {
    ASSERT_TRUE(c->IsIconic());
    icons.push_back(c->SubWindow()->geometry());
    EXPECT_TRUE(inside.contains(icons.back())) << "whole inside the client";
    EXPECT_GE(icons.back().left(), area.Width() / 3) << "right of the stockyard column";
    EXPECT_EQ(icons.back().bottom(), inside.bottom()) << "along the bottom";
  }
  EXPECT_FALSE(icons[0].intersects(icons[1]));
}

// A window minimised by itself (its own button, not Window > Arrange Icons)
// takes the next free place of the icon row that Arrange Icons lays out:
// right of the stockyard column, beside the icons already there, never on
// one of them. A window restored leaves the other icons where they stand,
// and minimised again it takes the place it left.
TEST_F(FrameTest, AMinimisedWindowTakesTheNextFreePlaceOfTheIconRow) {
  Start();
  QVNMDIChild *yard = Child(new Pane, true);
  std::vector<QVNMDIChild *> others = {Child(new Pane), Child(new Pane), Child(new Pane)};
  WaitForTheCascades({yard, others[0], others[1], others[2]});
  const TRect area = client()->GetAdjustedClientRect();
  const QRect inside(0, 0, area.Width(), area.Height());
  auto icon = [](QVNMDIChild *c) { return c->SubWindow()->geometry(); };
  std::vector<QRect> icons;
  for (QVNMDIChild *c : others) {
    c->Minimize();
    ASSERT_TRUE(WaitUntil([c] { return c->IsIconic(); }));
    SCOPED_TRACE(icons.size());
    icons.push_back(icon(c));
    EXPECT_TRUE(inside.contains(icons.back())) << "whole inside the client";
    EXPECT_GE(icons.back().left(), area.Width() / 3) << "right of the stockyard column";
    for (std::size_t k = 0; k + 1 < icons.size(); ++k) {
      EXPECT_FALSE(icons.back().intersects(icons[k])) << "over icon " << k;
      EXPECT_EQ(icon(others[k]), icons[k]) << "icon " << k << " stays";
    }
    // Minimised in order along one row, they stand where Arrange Icons
    // puts them.
    if (icons.size() == 2) {
      ASSERT_TRUE(frame()->RouteCommand(CM_ARRANGEICONS));
      EXPECT_EQ(icon(others[0]), icons[0]);
      EXPECT_EQ(icon(others[1]), icons[1]);
    }
  }
  EXPECT_FALSE(yard->IsIconic());
  // The first two share the bottom row; the third is beside them when the
  // row holds three, else in a row of its own above.
  EXPECT_EQ(icons[0].bottom(), inside.bottom());
  EXPECT_EQ(icons[1].top(), icons[0].top());
  EXPECT_LT(icons[0].right(), icons[1].left());
  EXPECT_TRUE(icons[2].top() == icons[0].top() || icons[2].bottom() < icons[0].top());

  for (std::size_t k : {0u, 1u}) {
    SCOPED_TRACE(k);
    others[k]->Restore();
    ASSERT_TRUE(WaitUntil([&] { return !others[k]->IsIconic(); }));
    for (std::size_t j = 0; j < others.size(); ++j)
      if (j != k) EXPECT_EQ(icon(others[j]), icons[j]) << "icon " << j << " stays";
    others[k]->Minimize();
    ASSERT_TRUE(WaitUntil([&] { return others[k]->IsIconic(); }));
    EXPECT_EQ(icon(others[k]), icons[k]) << "the place it left";
  }
  // A minimised window closed leaves the other icons where they stand.
  QPointer<QMdiSubWindow> closed = others[0]->SubWindow();
  others[0]->Destroy(0);
  ASSERT_TRUE(WaitUntil([&] { return closed.isNull(); })) << "its frame goes when the loop runs";
  EXPECT_EQ(icon(others[1]), icons[1]);
  EXPECT_EQ(icon(others[2]), icons[2]);
}

// The frame resized, larger or smaller, with a window maximised or not:
// the icons stay in the icon row at the client's new lower edge, right of
// the stockyard column and side by side in the order they had, where the
// toolkit would lay them all out again from the lower left corner.
TEST_F(FrameTest, TheIconsKeepTheirRowWhenTheFrameIsResized) {
  Start();
  QVNMDIChild *yard = Child(new Pane, true);
  std::vector<QVNMDIChild *> others = {Child(new Pane), Child(new Pane), Child(new Pane)};
  WaitForTheCascades({yard, others[0], others[1], others[2]});
  auto icon = [](QVNMDIChild *c) { return c->SubWindow()->geometry(); };
  for (QVNMDIChild *c : {others[1], others[0]}) {
    c->Minimize();
    ASSERT_TRUE(WaitUntil([c] { return c->IsIconic(); }));
  }
  ASSERT_LT(icon(others[1]).left(), icon(others[0]).left());
  // While a window is maximised, the toolkit lays the icons out again a
  // while after the client's size changed, on a timer of the client's area.
  struct Timers : QObject {
    int seen = 0;
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::Timer) ++seen;
      return false;
    }
  } timers;
  client()->Area()->installEventFilter(&timers);
  const struct {
    int width, height;
    bool maximised;
  } cases[] = {{1200, 800, false}, {800, 600, false}, {1100, 750, true}, {900, 650, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.maximised ? " maximised" : ""));
    QMdiSubWindow *big = others[2]->SubWindow();
    if (c.maximised) {
      big->showMaximized();
      ASSERT_TRUE(WaitUntil([big] { return big->isMaximized(); }));
    }
    const QSize before = client()->Area()->viewport()->size();
    const int timersBefore = timers.seen;
    frame()->GetHandle()->resize(c.width, c.height);
    ASSERT_TRUE(WaitUntil([&] { return client()->Area()->viewport()->size() != before; })) << "the client's new size";
    if (c.maximised) {
      ASSERT_TRUE(WaitUntil([&] { return timers.seen > timersBefore; })) << "past the toolkit's delayed layout";
      others[2]->Restore();
      ASSERT_TRUE(WaitUntil([big] { return !big->isMaximized(); }));
    }
    const TRect area = client()->GetAdjustedClientRect();
    const QRect first = icon(others[1]), second = icon(others[0]);
    EXPECT_EQ(first.bottom(), area.Height() - 1) << "at the lower edge";
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GE(first.left(), area.Width() / 3) << "right of the stockyard column";
    EXPECT_LT(first.right(), second.left()) << "in the order they had, side by side";
    EXPECT_TRUE(others[0]->IsIconic() && others[1]->IsIconic());
  }
  EXPECT_FALSE(yard->IsIconic());
}

// One icon more than a row holds makes two rows of icons, whether the
// windows were minimised one by one (the last one a row up) or Window >
// Arrange Icons set them out (the top row full); the frame made taller or
// shorter, each icon keeps its row and its place along it, the rows at the
// client's new lower edge.
TEST_F(FrameTest, RowsOfIconsKeepTheirOrderWhenTheFrameIsResized) {
  for (const bool arrange : {false, true}) {
    SCOPED_TRACE(arrange ? "arranged" : "minimised one by one");
    app.reset();
    Start();
    std::vector<QVNMDIChild *> windows;
    for (int i = 0; i < 8; ++i) windows.push_back(Child(new Pane));
    WaitForTheCascades(windows);
    // Minimised one by one until the icons no longer fit in one row.
    std::vector<QVNMDIChild *> icons;
    for (QVNMDIChild *c : windows) {
      c->Minimize();
      ASSERT_TRUE(WaitUntil([c] { return c->IsIconic(); }));
      icons.push_back(c);
      if (c->SubWindow()->y() != icons.front()->SubWindow()->y()) break;
    }
    if (arrange) ASSERT_TRUE(frame()->RouteCommand(CM_ARRANGEICONS));
    // The icons by rows, from the top, each row from the left.
    auto rows = [&] {
      std::map<int, std::map<int, std::size_t>> at;
      for (std::size_t i = 0; i < icons.size(); ++i) {
        const QRect g = icons[i]->SubWindow()->geometry();
        at[g.top()][g.left()] = i;
      }
      std::vector<std::vector<std::size_t>> out;
      for (const auto &[top, row] : at) {
        out.emplace_back();
        for (const auto &[left, i] : row) out.back().push_back(i);
      }
      return out;
    };
    const std::vector<std::vector<std::size_t>> before = rows();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ((arrange ? before[1] : before[0]).size(), 1u) << "one icon in a row of its own";
    const int width = frame()->GetHandle()->width();
    for (const int height : {800, 600}) {
      SCOPED_TRACE(height);
      const QSize was = client()->Area()->viewport()->size();
      frame()->GetHandle()->resize(width, height);
      ASSERT_TRUE(WaitUntil([&] { return client()->Area()->viewport()->size() != was; })) << "the client's new size";
      EXPECT_EQ(rows(), before);
      EXPECT_EQ(icons[before[1][0]]->SubWindow()->geometry().bottom(), client()->GetAdjustedClientRect().Height() - 1)
          << "at the lower edge";
    }
  }
}

// A stockyard tiled in a wide frame keeps its width when it comes back
// from its icon, wider than a third of the client once the frame is made
// narrower. Whether the narrower client has room for an icon beside the
// stockyard (which reaches past the new lower edge) or only for one row of
// icons below it, every icon stands whole inside the client and clear of
// the stockyard, the rows wrapped in the order Window > Arrange Icons lays
// them out: Arrange Icons afterwards leaves them where they are.
TEST_F(FrameTest, IconsStayInsideTheClientAndClearOfAWideStockyardWhenTheFrameNarrows) {
  const struct {
    const char *what;
    QSize tiled;
    int narrowedWidth;
    double rowsBelow;  // the frame's new height: the tiled one plus this many icon rows
  } cases[] = {
      {"beside the stockyard", {1600, 900}, 900, -6},
      {"below the stockyard", {1600, 700}, 640, 1.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    app.reset();
    Start();
    auto resize = [this](const QSize &size) {
      const QSize was = client()->Area()->viewport()->size();
      frame()->GetHandle()->resize(size);
      ASSERT_TRUE(WaitUntil([&] { return client()->Area()->viewport()->size() != was; })) << "the client's new size";
    };
    resize(c.tiled);
    QVNMDIChild *yard = Child(new Pane, true);
    const std::vector<QVNMDIChild *> others = {Child(new Pane), Child(new Pane), Child(new Pane)};
    WaitForTheCascades({yard, others[0], others[1], others[2]});
    ASSERT_TRUE(frame()->RouteCommand(CM_TILECHILDREN));
    for (QVNMDIChild *w : {yard, others[0], others[1], others[2]}) {
      w->Minimize();
      ASSERT_TRUE(WaitUntil([w] { return w->IsIconic(); }));
    }
    yard->Restore();
    ASSERT_TRUE(WaitUntil([yard] { return !yard->IsIconic(); }));
    const QRect stockyard = yard->SubWindow()->geometry();
    const int rowHeight = client()->GetMetrics().iconSpacingY;
    resize(QSize(c.narrowedWidth, c.tiled.height() + static_cast<int>(c.rowsBelow * rowHeight)));
    ASSERT_GT(stockyard.width(), client()->GetAdjustedClientRect().Width() / 3) << "wider than a third";

    auto icons = [&] {
      std::vector<QRect> out;
      for (QVNMDIChild *w : others) out.push_back(w->SubWindow()->geometry());
      return out;
    };
    auto expectClear = [&](const std::vector<QRect> &at) {
      const TRect area = client()->GetAdjustedClientRect();
      const QRect inside(0, 0, area.Width(), area.Height());
      SCOPED_TRACE("icons " + testing::PrintToString(at) + " in the client " + Describe(inside) +
                   " beside the stockyard " + Describe(stockyard));
      for (std::size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(others[i]->IsIconic());
        EXPECT_TRUE(inside.contains(at[i])) << "whole inside the client";
        EXPECT_FALSE(at[i].intersects(stockyard)) << "clear of the stockyard";
        for (std::size_t k = 0; k < i; ++k) EXPECT_FALSE(at[i].intersects(at[k])) << "over icon " << k;
      }
    };
    const std::vector<QRect> narrowed = icons();
    {
      SCOPED_TRACE("the frame narrowed");
      expectClear(narrowed);
    }
    ASSERT_TRUE(frame()->RouteCommand(CM_ARRANGEICONS));
    {
      SCOPED_TRACE("arranged");
      expectClear(icons());
      EXPECT_EQ(icons(), narrowed) << "the rows wrapped as Arrange Icons lays them out";
    }
    EXPECT_EQ(yard->SubWindow()->geometry(), stockyard);
  }
}

TEST_F(FrameTest, FilesDroppedOnTheClientOpenAsDocuments) {
  Start();
  auto manager = std::make_unique<QVNDocManager>(TDocManager::dmMDI);
  manager->AddTemplate(std::make_unique<TDocViewTemplate<TestDoc, RecordingView>>("Documents", "*.qzd", "", "QZD",
                                                                                   0, std::map<std::string, std::string>{}));
  app->SetDocManager(std::move(manager));
  for (const char *name : {"b.qzd", "a.qzd"}) {
    TestDoc d;
    d.Add(new Part("P"));
    d.SetDocPath(Path(name).c_str());
    ASSERT_TRUE(d.Commit(true));
  }
  Spit(Path("c.txt"), "not a document");

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("b.qzd"))),
                QUrl::fromLocalFile(QString::fromStdString(Path("c.txt"))),
                QUrl::fromLocalFile(QString::fromStdString(Path("a.qzd")))});
  QWidget *viewport = client()->Area()->viewport();
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drop);

  std::vector<std::string> opened;
  for (TDocument *d : app->GetDocManager()->GetDocuments())
    opened.push_back(static_cast<TFileDocument *>(d)->GetDocPath());
  EXPECT_EQ(opened, (std::vector<std::string>{Path("a.qzd"), Path("b.qzd")}));
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(FrameTest, TheActiveChildsToolbarComesBackWhereTheUserLeftIt) {
  Start();
  auto *bar = new TDockableControlBar(frame());
  bar->AddButton(24331, QPixmap(), "New");
  auto *paneA = new Pane(bar);
  QVNMDIChild *a = Child(paneA);
  THarbor &harbor = *app->GetHarbor();
  EXPECT_TRUE(harbor.IsDocked(*bar)) << "the new child is active at once";
  QVNMDIChild *b = Child(new Pane);
  WaitMs(50);
  ASSERT_EQ(a->GetToolbar(), bar);
  EXPECT_EQ(b->GetToolbar(), nullptr);
  EXPECT_EQ(client()->GetActiveMDIChild(), b) << "the cascade brought the newest to the top";
  EXPECT_FALSE(harbor.IsDocked(*bar));

  client()->ActivateChild(a);
  EXPECT_TRUE(harbor.IsDocked(*bar));
  EXPECT_EQ(harbor.GetLocation(*bar), alTop) << "first docked at the top";
  EXPECT_FALSE(frame()->MainWindow()->toolBarBreak(bar->ToolBar())) << "on the desktop bar's line";
  EXPECT_GT(paneA->menuUpdates, 0);

  struct Move {
    const char *what;
    TAbsLocation where;
    TPoint point;
  };
  for (const Move &m : {Move{"floating", alNone, TPoint(140, 150)}, Move{"left edge", alLeft, TPoint()}}) {
    SCOPED_TRACE(m.what);
    harbor.Insert(*bar, m.where, &m.point);  // the user moves it
    client()->ActivateChild(b);
    EXPECT_FALSE(harbor.IsDocked(*bar)) << "only the active child's bar is docked";
    EXPECT_EQ(a->GetDockLocation(), m.where);
    client()->ActivateChild(a);
    EXPECT_TRUE(harbor.IsDocked(*bar));
    EXPECT_EQ(harbor.GetLocation(*bar), m.where);
    if (m.where == alNone) EXPECT_EQ(harbor.GetFloatingPosition(*bar), m.point);
  }

  // With View > Toolbar off the child's bar stays out.
  app->CmViewToolbar();
  EXPECT_FALSE(harbor.IsDocked(*bar));
  EXPECT_FALSE(harbor.IsDocked(*app->GetToolbar()));
  app->CmViewToolbar();
  EXPECT_TRUE(harbor.IsDocked(*bar));
  EXPECT_TRUE(harbor.IsDocked(*app->GetToolbar()));
}

TEST_F(FrameTest, ARightClickActivatesTheChildFirst) {
  Start();
  auto *paneA = new Pane;
  QVNMDIChild *a = Child(paneA);
  QVNMDIChild *b = Child(new Pane);
  client()->ActivateChild(b);
  ASSERT_EQ(client()->GetActiveMDIChild(), b);
  TMDIChild *activeWhenSeen = nullptr;
  struct Seer : QObject {
    std::function<void()> f;
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::MouseButtonPress) f();
      return false;
    }
  } seer;
  seer.f = [&] { activeWhenSeen = client()->GetActiveMDIChild(); };
  paneA->GetHandle()->installEventFilter(&seer);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(paneA->GetHandle(), &press);
  EXPECT_EQ(activeWhenSeen, a) << "active before the pane handles the click";
}

TEST_F(FrameTest, ChildrenGrowWithoutLimitOnlyWhileAPreviewRuns) {
  Start();
  QVNMDIChild *c = Child(new Pane);
  client()->ActivateChild(c);
  const int before = c->SubWindow()->maximumWidth();
  EXPECT_EQ(c->SubWindow()->minimumWidth(), 0);
  app->CmFilePrintPreview();
  EXPECT_EQ(app->seenMaxWidth, 32000);
  EXPECT_EQ(c->SubWindow()->maximumWidth(), before);
}

TEST_F(FrameTest, TheLogoSitsInTheMiddleOfTheFramesClientArea) {
  Start();
  LogoWindow *logo = client()->GetLogoWindow();
  ASSERT_NE(logo, nullptr) << "the test program has a logo";
  client()->EvMoveLogo();
  QWidget *f = frame()->GetHandle();
  QWidget *l = logo->GetHandle();
  EXPECT_EQ(l->size(), QSize(40, 20));
  // The frame's client area, centred, in the client's own coordinates.
  QPoint expected = client()->Area()->viewport()->mapFrom(f, QPoint((f->width() - 40) / 2, (f->height() - 20) / 2));
  EXPECT_EQ(l->pos(), expected);
}

TEST_F(FrameTest, ClosingAsksTheApplicationBeforeStockyardsGo) {
  Start();
  QVNMDIChild *yard = Child(new Pane, true);
  Child(new Pane);
  app->allowClose = false;
  frame()->EvClose();
  EXPECT_TRUE(yard->IsWindow());
  EXPECT_TRUE(frame()->IsWindow());
  EXPECT_EQ(client()->GetMDIChildren().size(), 2u);

  app->allowClose = true;
  bool yardGoneFirst = false;
  QObject::connect(yard->SubWindow(), &QObject::destroyed, [&] { yardGoneFirst = frame()->IsWindow(); });
  frame()->EvClose();
  EXPECT_FALSE(yard->IsWindow());
  EXPECT_FALSE(frame()->IsWindow());
  WaitMs(10);  // the widgets go when the loop runs
  EXPECT_TRUE(yardGoneFirst || !yard->SubWindow());
}

std::vector<std::string> MenuTitles(QMenuBar *bar) {
  std::vector<std::string> titles;
  for (QAction *a : bar->actions()) titles.push_back(a->text().toStdString());
  return titles;
}

TEST_F(FrameTest, TheActiveChildsMenuMergesIntoTheFrames) {
  Start();
  QMenuBar *bar = frame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(MenuTitles(bar), (std::vector<std::string>{"&File", "&Window"}));
  QVNMDIChild *withMenu = Child(new Pane);
  withMenu->SetMenuDescr(TMenuDescr::Load(*AppTestDLL::Instance(), 101, 0, 1, 0, 0, 0, 0));
  QVNMDIChild *plain = Child(new Pane);
  client()->ActivateChild(withMenu);
  EXPECT_EQ(MenuTitles(bar), (std::vector<std::string>{"&File", "&Edit", "&Window"}));
  client()->ActivateChild(plain);
  EXPECT_EQ(MenuTitles(bar), (std::vector<std::string>{"&File", "&Window"}));
}

TEST_F(FrameTest, StatusBarGadgetsAndItsSwitch) {
  Start();
  app->SetStatusText("Ready");
  app->SetWindowHint("12.5, 3.0");
  app->SetDebugHint("Soil 1");
  EXPECT_EQ(app->GetStatusBar()->GetText(), "Ready");
  EXPECT_EQ(app->GetWindowHint(), "12.5, 3.0");
  EXPECT_EQ(app->GetDebugHint(), "Soil 1");
  app->SetWindowHint(nullptr);
  EXPECT_EQ(app->GetWindowHint(), "");

  // The progress gauge hides a visible status bar and brings it back.
  ASSERT_TRUE(app->GetStatusBar()->IsWindowVisible());
  app->ShowProgressBar(true);
  EXPECT_FALSE(app->GetStatusBar()->IsWindowVisible());
  app->ShowProgressBar(false);
  EXPECT_TRUE(app->GetStatusBar()->IsWindowVisible());
  // Hidden by its switch, it stays hidden after a gauge.
  ASSERT_TRUE(frame()->RouteCommand(IDW_STATUSBAR));
  EXPECT_FALSE(app->HideStatusBar());
  app->ShowProgressBar(true);
  app->ShowProgressBar(false);
  EXPECT_FALSE(app->GetStatusBar()->IsWindowVisible());
}

TEST_F(FrameTest, ToolTipsAreTheTextAfterTheNewlineOfTheCommandString) {
  Start();
  struct Case {
    int id;
    std::string tip;
  };
  for (const Case &c : {Case{24331, "New document"}, Case{24332, ""}, Case{24333, ""}, Case{12345, ""}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(frame()->TooltipText(c.id), c.tip);
  }
  QToolBar *desktop = app->GetToolbar()->ToolBar();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->actions().front()->toolTip().toStdString(), "New document");
}

TEST_F(FrameTest, ScreenshotOfTheFrameWithADocument) {
  Start();
  auto manager = std::make_unique<QVNDocManager>(TDocManager::dmMDI);
  manager->AddTemplate(std::make_unique<TDocViewTemplate<TestDoc, PaneView>>("Documents", "*.qzd", "", "QZD", 0,
                                                                             std::map<std::string, std::string>{}));
  app->SetDocManager(std::move(manager));
  ASSERT_NE(app->GetDocManager()->CmFileNew(), nullptr);
  WaitMs(30);
  ASSERT_EQ(client()->GetMDIChildren().size(), 1u) << "the new view got a child window";
  EXPECT_TRUE(app->HasActiveView());

  QImage shot = frame()->GetHandle()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), frame()->GetHandle()->size());
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  std::filesystem::path out = tmp ? std::filesystem::path(tmp).parent_path() : std::filesystem::current_path();
  EXPECT_TRUE(shot.save(QString::fromStdString((out / "idelib_frame.png").string())));
  // The document's pane shows its colour inside the client.
  QMdiSubWindow *sub = client()->GetMDIChildren().front()->SubWindow();
  QWidget *pane = sub->widget();
  ASSERT_NE(pane, nullptr);
  QPoint inside = pane->mapTo(frame()->GetHandle(), pane->rect().center());
  EXPECT_EQ(QColor(shot.pixel(inside)), QColor(255, 255, 224));
}

}  // namespace
