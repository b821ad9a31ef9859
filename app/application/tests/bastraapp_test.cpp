// The application object: what it hands the workspace, its main menu, its
// standards and documents, its answers about templates and the first
// start; and the running program: the frame's title, a new document's
// stockyard on the screen, documents named on the command line, the icon
// of a workbook still minimised after Window > Cascade and Tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bastraapp.h"
#include "bastradoc.h"
#include "bastramodule.h"
#include "bastraprintout.h"
#include "bastradrawingboard.h"
#include "bastrastockyard.h"
#include "bastraworkbook.h"
#include "category.h"
#include "bastratemplates.h"
#include "bs8002.h"
#include "ciria104.h"
#include "designstandard.h"
#include "edocs.h"
#include "eurocode7.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "qvndocmanager.h"
#include "qvnmdi.h"
#include "resource.h"
#include "stage.h"
#include "ui_support.h"
#include "workspace_test.h"

namespace {

// An environment variable set for a while.
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

// The program without its start-up wizard (it would wait for the user).
class TestBastraApp : public BastraApp {
 public:
  using BastraApp::BastraApp;
  TDialog *GetStartupWizard() override {
    ++wizards;
    return nullptr;
  }
  int wizards = 0;
};

class BastraAppTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Startup");
    std::uint8_t off = 0;
    ASSERT_EQ(key.SetValue("SplashScreen", REG_BINARY, &off, 1), ERROR_SUCCESS);
  }
  void TearDown() override {
    app.reset();
    WorkspaceTest::TearDown();
  }
  // The program with the command line given, its frame built and the
  // posted start-up command run.
  void Start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "bastra32");
    argv_.clear();
    args_ = std::move(args);
    for (std::string &a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(args_.size());
    app = std::make_unique<TestBastraApp>(&argc_, argv_.data());
    app->InitMainWindow();
    app->GetMainWindow()->GetHandle()->resize(1000, 700);
    WaitMs(30);
  }
  std::vector<std::string> OpenPaths() const {
    std::vector<std::string> paths;
    for (TDocument *d : app->GetDocManager()->GetDocuments())
      if (auto *f = dynamic_cast<TFileDocument *>(d)) paths.push_back(f->GetDocPath());
    return paths;
  }
  std::string SaveDocument(const std::string &file) {
    BastraDoc doc;
    doc.SetDocPath(Path(file).c_str());
    EXPECT_TRUE(doc.SaveByType("QZD"));
    return Path(file);
  }
  // Whether the child frame of the document's first view shows the
  // program's stockyard icon (bitmap 4), in its caption as it paints now.
  ::testing::AssertionResult ShowsTheStockyardIcon(TDocument &doc) const {
    auto *child = dynamic_cast<TMDIChild *>(dynamic_cast<BastraStockyard *>(doc.GetViews().front())->GetParentO());
    if (!child) return ::testing::AssertionFailure() << "no child frame";
    const QImage expected = LoadBitmapResource(*app->GetModule(), TResId(4)).toImage();
    const QIcon icon = child->GetHandle()->windowIcon();
    if (icon.isNull()) return ::testing::AssertionFailure() << "no icon";
    const QImage shown = icon.pixmap(expected.size()).toImage().convertToFormat(expected.format());
    if (shown != expected) return ::testing::AssertionFailure() << "another icon than the program's";
    // A new window takes its place once the event loop runs.
    if (!WaitUntil([child] { return child->GetHandle()->width() >= 80; }))
      return ::testing::AssertionFailure() << "no room for a caption";
    if (!CaptionShows(*child->GetHandle(), icon))
      return ::testing::AssertionFailure() << "the caption paints another icon";
    return ::testing::AssertionSuccess();
  }
  // Whether the frame's title bar, painted now, holds the icon: some square
  // of its left end, of a size a caption's icon takes, carries every opaque
  // pixel of the icon as drawn in that square.
  static bool CaptionShows(QWidget &frame, const QIcon &icon) {
    const int bar = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
    const QImage caption = frame.grab(QRect(0, 0, 80, bar + 8))
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    for (int size = 10; size <= bar + 4; ++size) {
      QImage mark(size, size, QImage::Format_ARGB32);
      mark.fill(Qt::transparent);
      {
        QPainter painter(&mark);
        icon.paint(&painter, mark.rect());
      }
      for (int y = 0; y + size <= caption.height(); ++y)
        for (int x = 0; x + size <= caption.width(); ++x) {
          bool same = true;
          for (int j = 0; same && j < size; ++j)
            for (int i = 0; same && i < size; ++i) {
              const QRgb m = mark.pixel(i, j);
              same = qAlpha(m) < 255 || caption.pixel(x + i, y + j) == m;
            }
          if (same) return true;
        }
    }
    return false;
  }

  // Whether the screen shows, where the minimised frame stands, what the
  // frame paints, and that is its caption with its icon: the pixels the
  // main window last put on the screen, inside the frame's outline, are
  // those of the frame painted now.
  ::testing::AssertionResult ScreenShowsTheCaption(QMdiSubWindow &icon) const {
    if (!CaptionShows(icon, icon.windowIcon())) return ::testing::AssertionFailure() << "it paints no caption";
    QWidget *main = app->GetMainWindow()->GetHandle();
    const QPoint at = icon.mapTo(main, QPoint(0, 0));
    const QImage shown = main->screen()
                             ->grabWindow(main->winId(), at.x(), at.y(), icon.width(), icon.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = icon.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size()) return ::testing::AssertionFailure() << "not on the screen";
    const QRegion outline = icon.mask().isEmpty() ? QRegion(icon.rect()) : icon.mask();
    // Shades of a gradient may come out a step apart between the two.
    auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
             std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    int other = 0;
    for (const QRect &r : outline)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) other += !near(shown.pixel(x, y), painted.pixel(x, y));
    if (other > 0) return ::testing::AssertionFailure() << other << " pixels of the screen show something else";
    return ::testing::AssertionSuccess();
  }

  // The frame's popup with that title, as it is about to show.
  QMenu *ShownPopup(const QString &title) const {
    auto *frame = dynamic_cast<TDecoratedMDIFrame *>(app->GetMainWindow());
    if (!frame) return nullptr;
    for (QAction *a : frame->GetMenuBar()->actions())
      if (a->menu() && a->text() == title) {
        emit a->menu()->aboutToShow();
        return a->menu();
      }
    return nullptr;
  }
  // The texts of a menu's items, a separator as "-".
  static std::vector<std::string> Texts(const QMenu &menu) {
    std::vector<std::string> texts;
    for (QAction *a : menu.actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
  }

  std::unique_ptr<TestBastraApp> app;

 private:
  std::vector<std::string> args_;
  std::vector<char *> argv_;
  int argc_ = 0;
};

TEST_F(BastraAppTest, HandsTheWorkspaceTheProgramsNamesAndAnswersFirstStartOnce) {
  TestBastraApp a;
  EXPECT_EQ(a.GetName(), "Bastra 2.5");
  EXPECT_EQ(a.DocExtension(), "QZD");
  EXPECT_EQ(a.TemplateExtension(), "QZT");
  EXPECT_EQ(a.RegistryKey(), "SOFTWARE\\Quorvane\\Bastra\\2.5");
  EXPECT_EQ(a.GetModule(), BastraModule::Instance());
  EXPECT_TRUE(a.FirstStart());
  EXPECT_FALSE(a.FirstStart());
  EXPECT_FALSE(a.FirstStart());
  EXPECT_EQ(a.GetCurrentDoc(), nullptr);
  EXPECT_EQ(a.GetCurrentStandard(), nullptr);
  EXPECT_EQ(std::unique_ptr<TPrintout>(a.CreatePrintout()), nullptr) << "no document, no report";
}

TEST_F(BastraAppTest, MainMenuHasTenPopupsInSixGroupsAndNoBD42) {
  TestBastraApp a;
  const TMenu resource = TMenu::Load(*BastraModule::Instance(), 100);
  ASSERT_FALSE(resource.GetMenuString(BastraApp::CM_DESIGNBD42, MF_BYCOMMAND).empty());

  const TMenuDescr menu = a.CreateMenuDescr();
  ASSERT_EQ(menu.GetMenuItemCount(), 10);
  const int groups[] = {1, 1, 1, 5, 1, 1};
  for (int g = 0; g < TMenuDescr::NumGroups; ++g)
    EXPECT_EQ(menu.GetGroupCount(static_cast<TMenuDescr::Group>(g)), groups[g]) << g;
  const char *popups[] = {"&File",   "&Edit",      "&View",  "&Create", "&Properties",
                          "&Design", "C&alculate", "&Tools", "&Window", "&Help"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(menu.GetMenuString(i, MF_BYPOSITION), popups[i]);
  EXPECT_EQ(menu.GetMenuString(BastraApp::CM_DESIGNBD42, MF_BYCOMMAND), "");
  EXPECT_EQ(menu.GetMenuState(BastraApp::CM_DESIGNBD42, MF_BYCOMMAND), static_cast<unsigned>(-1));
  // The rest of the Design popup stays.
  const TMenu *design = menu.GetSubMenu(5);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->GetMenuString(16511, MF_BYCOMMAND), "&Geoguide 1");
  EXPECT_EQ(design->GetMenuString(16514, MF_BYCOMMAND), "&BS8002");
  EXPECT_EQ(design->GetMenuItemCount(), resource.GetSubMenu(5)->GetMenuItemCount() - 1);
}

TEST_F(BastraAppTest, AcceleratorsFollowTheKeysOfTheMenus) {
  const TAccelTable table = TAccelTable::Load(*BastraModule::Instance(), 100);
  const std::pair<const char *, int> keys[] = {
      {"Ctrl+S", 24333},    {"Ctrl+P", 24337},   {"Ctrl+X", 24322},   {"Shift+Del", 24322},
      {"Ctrl+C", 24323},    {"Ctrl+Ins", 24323}, {"Ctrl+V", 24324},   {"Shift+Ins", 24324},
      {"Ctrl+Del", 24326},  {"F2", 24351},       {"F3", 24353},       {"F5", 16850}};
  EXPECT_EQ(table.Entries().size(), std::size(keys));
  for (const auto &[k, id] : keys)
    EXPECT_EQ(table.Find(QKeySequence::fromString(k, QKeySequence::PortableText)), id) << k;
}

TEST_F(BastraAppTest, TwelveStandardsInTheOrderOfTheDesignMenu) {
  TestBastraApp a;
  const std::vector<const char *> expected = {
      typeid(CP2).name(),           typeid(Kestmoor).name(),       typeid(KestmoorCantilever).name(),
      typeid(CIRIA104GrossPrMethod).name(), typeid(CIRIA104RevisedMethod).name(),
      typeid(CIRIA104StrengthFactorMethod).name(), typeid(Geoguide1).name(), typeid(BS8002Amd0).name(),
      typeid(Eurocode7CaseA).name(), typeid(Eurocode7CaseB).name(), typeid(Eurocode7CaseC).name(),
      typeid(Eurocode7Service).name()};
  std::vector<const char *> got;
  for (const DesignStandard *s : a.GetAvailableStandards()) got.push_back(typeid(*s).name());
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_STREQ(got[i], expected[i]) << i;
}

TEST_F(BastraAppTest, ManualsAndHelpFilesLieInTheirFolders) {
  TestBastraApp a;
  const std::string program = a.GetModulePath();
  // Empty or absent values: the program's folder and the default.
  EXPECT_EQ(a.GetDocumentFolder("UserManual", "Manuals", "manuals"), program + "manuals");
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Manuals");
    ASSERT_EQ(key.SetValue("UserManual", ""), ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue("ReferenceManual", "/srv/docs"), ERROR_SUCCESS);
  }
  EXPECT_EQ(a.GetDocumentFolder("UserManual", "Manuals", "manuals"), program + "manuals");
  EXPECT_EQ(a.GetDocumentFolder("ReferenceManual", "Manuals", "manuals"), "/srv/docs");

  const DocumentLibrary &library = DocumentLibrary::Instance();
  struct Row {
    int id;
    const char *file;
    bool pdf;
  };
  for (const Row &r : {Row{16756, "studies.hlp", false}, Row{16757, "handbook.hlp", false},
                       Row{16903, "Bastra User Manual.pdf", true}, Row{16904, "Bastra Reference Manual.pdf", true}}) {
    const ElectronicDocument *d = library.Find(r.id);
    ASSERT_NE(d, nullptr) << r.id;
    EXPECT_EQ(d->FileName(), r.file);
    EXPECT_EQ(dynamic_cast<const PDF *>(d) != nullptr, r.pdf);
  }
  EXPECT_EQ(library.Find(16903)->Path(), program + "manuals/Bastra User Manual.pdf");
}

TEST_F(BastraAppTest, TemplatesAreTheProgramsAndOnlyTheWorkbookIsNotOffered) {
  TestBastraApp a;
  const auto &templates = a.GetDocManager()->GetTemplates();
  ASSERT_EQ(templates.size(), 4u);
  const bool workbook[] = {false, false, true, false};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(a.IsWorkbookTemplate(templates[i]), workbook[i]) << i;
  EXPECT_FALSE(a.IsWorkbookTemplate(nullptr));

  TDocTemplate *qzt = templates[1];
  const long before = qzt->GetFlags();
  a.SetTemplateFlag(dtHidden);
  EXPECT_EQ(qzt->GetFlags(), before | dtHidden);
  EXPECT_EQ(templates[0]->GetFlags(), BastraStockyardFlags);
  a.ClearTemplateFlag(dtHidden);
  EXPECT_EQ(qzt->GetFlags(), before);
}

TEST_F(BastraAppTest, NewDocumentShowsItsStockyardUnderTheProgramsTitle) {
  Start();
  EXPECT_EQ(app->wizards, 1) << "no file named: the start-up wizard";
  QWidget *main = app->GetMainWindow()->GetHandle();
  EXPECT_TRUE(main->windowTitle().startsWith("Bastra 2.5"));

  TDocTemplate *first = app->GetDocManager()->GetTemplates().front();
  TDocument *doc = app->GetDocManager()->CreateDoc(first, nullptr, nullptr, dtNewDoc);
  ASSERT_NE(doc, nullptr);
  WaitMs(50);
  EXPECT_EQ(app->GetCurrentDoc(), doc);
  ASSERT_NE(app->GetCurrentStandard(), nullptr);
  {
    // The report of the current document, under the main window's title.
    std::unique_ptr<TPrintout> printout(app->CreatePrintout());
    auto *report = dynamic_cast<BastraPrintout *>(printout.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(&report->GetDocument(), doc);
    EXPECT_EQ(&report->GetIDEPrintInfo(), &app->GetCurrentDoc()->GetPrintInfo());
    EXPECT_EQ(report->GetDesignStandard(), app->GetCurrentStandard());
    EXPECT_TRUE(report->GetOutputParams().si);
    EXPECT_EQ(report->GetTitle(), app->GetMainWindow()->GetCaption());
  }
  ASSERT_EQ(doc->GetViews().size(), 1u);
  auto *yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->GetTypesPane()->GetCount(), 14);
  ASSERT_NE(yard->GetHandle(), nullptr);
  EXPECT_TRUE(yard->GetHandle()->isVisible());
  // The stockyard's child carries its view menu.
  auto *child = dynamic_cast<TMDIChild *>(yard->GetParentO());
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->GetMenuDescr(), nullptr);
  EXPECT_EQ(child->GetMenuDescr()->GetMenuString(16205, MF_BYCOMMAND), "&Soils");
  const QImage shot = main->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "testtmp") / "screens";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(shot.save(QString::fromStdString((dir / "bastra32-new-document.png").string())));
}

// How often a file is written (closed after writing, or a whole file moved
// to its name) between construction and Count().
class FileWrites {
 public:
  explicit FileWrites(const std::filesystem::path &file) : name_(file.filename().string()) {
    fd_ = ::inotify_init1(IN_NONBLOCK);
    if (fd_ >= 0) ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  ~FileWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Count() {
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char *p = buf; p < buf + n;) {
        const auto *e = reinterpret_cast<const inotify_event *>(p);
        if (e->len && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    return count_;
  }
  bool Watching() const { return fd_ >= 0; }

 private:
  std::string name_;
  int fd_ = -1;
  int count_ = 0;
};

// A start with a large settings file: the keys the start makes (the
// symbols' keys, the manuals', the standards' ...) reach the file with the
// next value stored, not with a rewrite of the whole file each; and a file
// that a rewrite would take past the reader's cap is left as it is. A
// section written "[SOFTWARE/Quorvane/Bastra/2.5/Symbol]" is rewritten with
// the path before each name: 200,000 keys take 2.8 MB and 8.2 MB rewritten,
// 230,000 keys 3.2 MB and 9.4 MB, beyond the 8 MiB cap.
TEST_F(BastraAppTest, AStartWithALargeSettingsFileWritesItOnceAtMostAndNeverPastTheCap) {
  const std::string splashOff = Slurp(Path("settings.ini"));
  for (const int keys : {200000, 230000}) {
    const std::string file = Path("settings-" + std::to_string(keys) + ".ini");
    setenv("BASTRA_SETTINGS", file.c_str(), 1);
    {
      std::ofstream out(file, std::ios::binary);
      out << splashOff << "[SOFTWARE/Quorvane/Bastra/2.5/Symbol]\n";
      for (int i = 0; i < keys; ++i) out << 'K' << i << '=' << i << '\n';
    }
    const std::string before = Slurp(file);
    FileWrites writes(file);
    ASSERT_TRUE(writes.Watching());
    Start();
    TDocument *doc = app->GetDocManager()->CreateDoc(app->GetDocManager()->GetTemplates().front(), nullptr,
                                                     nullptr, dtNewDoc);
    ASSERT_NE(doc, nullptr);
    WaitMs(30);
    EXPECT_LE(writes.Count(), 1) << keys;
    EXPECT_LE(std::filesystem::file_size(file), kMaxSettingsFileSize) << keys;
    if (keys > 200000) EXPECT_EQ(Slurp(file), before);
    app.reset();
    // The next start reads every setting.
    TRegKey symbol(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Symbol", KEY_READ, TRegKey::NoCreate);
    EXPECT_EQ(symbol.GetString("K" + std::to_string(keys - 1)).value_or(""), std::to_string(keys - 1)) << keys;
  }
}

TEST_F(BastraAppTest, FirstDocumentNamedOnTheCommandLineThatOpensIsTheDocument) {
  const std::string a = SaveDocument("Site A.qzd");
  const std::string b = SaveDocument("b.QZD");
  std::filesystem::create_directories(Path("folder.qzd"));
  Start({"--verbose", Path("missing.qzd"), Path("folder.qzd"), a, b});
  EXPECT_EQ(app->wizards, 0);
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  auto *doc = dynamic_cast<BastraDoc *>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetViews().size(), 1u);
  // The start-up command later runs the wizard only.
  app->GetMainWindow()->RouteCommand(QVNMDIClient::CM_STARTUP);
  EXPECT_EQ(app->wizards, 1);
  EXPECT_EQ(OpenPaths().size(), 1u);
  // A document with its stockyard closes (its views and it ask each other).
  EXPECT_TRUE(app->GetDocManager()->CloseDoc(doc));
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
}

// A document named on the command line shows its stockyard with the
// program's stockyard icon (bitmap 4), titled with the file's name.
TEST_F(BastraAppTest, ACommandLineDocumentsStockyardShowsTheProgramsIconAndTheFilesName) {
  const std::string a = SaveDocument("Site A.qzd");
  Start({a});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  TDocument *doc = app->GetDocManager()->GetDocuments().front();
  auto *yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
  ASSERT_NE(yard, nullptr);
  auto *child = dynamic_cast<TMDIChild *>(yard->GetParentO());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetCaption(), "Stockyard: Site A.qzd");
  EXPECT_TRUE(ShowsTheStockyardIcon(*doc)) << "the program's stockyard icon, not the toolkit's";
}

// A name on the command line of something that is not a regular file is
// told as File > Open tells it (not as a file that is gone), and the next
// name is tried; a name of nothing is passed over without a word.
TEST_F(BastraAppTest, ACommandLineNameOfWhatIsNotARegularFileIsToldAndTheNextOpens) {
  const std::string a = SaveDocument("a.qzd");
  ASSERT_EQ(::mkfifo(Path("pipe.qzd").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop-b.qzd", Path("loop-a.qzd"));
  std::filesystem::create_symlink("loop-a.qzd", Path("loop-b.qzd"));
  Start({Path("missing.qzd"), Path("pipe.qzd"), Path("loop-a.qzd"), a});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  std::vector<std::string> told;
  for (const TMessageRequest &box : prompter.boxes) told.push_back(box.text);
  EXPECT_EQ(told, (std::vector<std::string>{Path("pipe.qzd") + " is not a regular file",
                                            Path("loop-a.qzd") + " is not a regular file"}));
  EXPECT_EQ(std::filesystem::symlink_status(Path("pipe.qzd")).type(), std::filesystem::file_type::fifo);
}

// File > Export: while the export writes (where it asks whether to accept
// what the old format loses), the stockyard's caption keeps the document's
// own name; the document keeps it afterwards.
TEST_F(BastraAppTest, TheStockyardKeepsTheDocumentsNameWhileItIsExported) {
  static std::string captionWhileExporting, pathWhileExporting;
  static TMDIChild *yardChild = nullptr;
  BastraDoc::SetJobFileHandlers(nullptr, [](BastraDoc &doc) {
    captionWhileExporting = yardChild ? yardChild->GetCaption() : "no stockyard";
    pathWhileExporting = doc.GetDocPath();
    return true;
  });
  struct Uninstall {
    ~Uninstall() {
      BastraDoc::SetJobFileHandlers(nullptr, nullptr);
      yardChild = nullptr;
    }
  } uninstall;
  const std::string a = SaveDocument("Site A.qzd");
  Start({a});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  TDocument *doc = app->GetDocManager()->GetDocuments().front();
  yardChild = dynamic_cast<TMDIChild *>(dynamic_cast<BastraStockyard *>(doc->GetViews().front())->GetParentO());
  ASSERT_NE(yardChild, nullptr);
  ASSERT_EQ(yardChild->GetCaption(), "Stockyard: Site A.qzd");
  prompter.fileAnswers.push_back({Path("Site A.job"), 1});
  app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILEEXPORT);
  EXPECT_EQ(pathWhileExporting, Path("Site A.job")) << "the export did not run";
  EXPECT_EQ(captionWhileExporting, "Stockyard: Site A.qzd");
  EXPECT_EQ(yardChild->GetCaption(), "Stockyard: Site A.qzd");
  EXPECT_EQ(OpenPaths(), std::vector<std::string>{a});
}

// File > Save As onto a FIFO is refused: while the refusal's box is up,
// and afterwards, the stockyard's caption keeps the document's own name,
// as it does while the document is exported.
TEST_F(BastraAppTest, TheStockyardKeepsTheDocumentsNameWhileASaveAsIsRefused) {
  // The prompter of these tests, noting the stockyard's caption at each box.
  class CaptionAtEachBox : public TScriptedPrompter {
   public:
    int MessageBox(const TMessageRequest &request) override {
      captions.push_back(yard ? yard->GetCaption() : "no stockyard");
      return TScriptedPrompter::MessageBox(request);
    }
    TMDIChild *yard = nullptr;
    std::vector<std::string> captions;
  } boxes;
  const std::string a = SaveDocument("Site A.qzd");
  ASSERT_EQ(::mkfifo(Path("pipe.qzd").c_str(), 0600), 0);
  Start({a});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  TDocument *doc = app->GetDocManager()->GetDocuments().front();
  boxes.yard = dynamic_cast<TMDIChild *>(dynamic_cast<BastraStockyard *>(doc->GetViews().front())->GetParentO());
  ASSERT_NE(boxes.yard, nullptr);
  ASSERT_EQ(boxes.yard->GetCaption(), "Stockyard: Site A.qzd");
  boxes.fileAnswers.push_back({Path("pipe.qzd"), 1});
  app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILESAVEAS);
  ASSERT_EQ(boxes.boxes.size(), 1u) << "the refusal";
  EXPECT_NE(boxes.boxes[0].text.find(Path("pipe.qzd") + " is not a regular file"), std::string::npos)
      << boxes.boxes[0].text;
  EXPECT_EQ(boxes.captions, std::vector<std::string>{"Stockyard: Site A.qzd"});
  EXPECT_EQ(boxes.yard->GetCaption(), "Stockyard: Site A.qzd");
  EXPECT_EQ(OpenPaths(), std::vector<std::string>{a});
  EXPECT_EQ(std::filesystem::symlink_status(Path("pipe.qzd")).type(), std::filesystem::file_type::fifo);
  // A Save As that writes takes the new name.
  boxes.fileAnswers.push_back({Path("Site B.qzd"), 1});
  app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILESAVEAS);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.yard->GetCaption(), "Stockyard: Site B.qzd");
  EXPECT_EQ(OpenPaths(), std::vector<std::string>{Path("Site B.qzd")});
}

// File > Import's dialog starts in the user's documents folder, later in
// the folder the last job file was chosen from; the imported job file's
// stockyard shows the program's icon, as an opened document's does.
TEST_F(BastraAppTest, ImportStartsInTheDocumentsFolderThenTheLastOneAndShowsTheProgramsIcon) {
  std::filesystem::create_directories(Path("jobs"));
  const std::string job = Path("jobs/old.job");
  Spit(job, "[QVM Bastra]\r\n");
  // The job-file reader of the program is not part of these tests: any
  // file reads as an empty document.
  BastraDoc::SetJobFileHandlers([](BastraDoc &) { return true; }, nullptr);
  struct Uninstall {
    ~Uninstall() { BastraDoc::SetJobFileHandlers(nullptr, nullptr); }
  } uninstall;
  std::filesystem::create_directories(Path("home/Documents"));
  ScopedEnv home("HOME", Path("home")), config("XDG_CONFIG_HOME", Path("home/.config"));
  // The document open before goes: the program holds one at a time.
  const std::string before = SaveDocument("before.qzd");
  Start({before});
  prompter.fileAnswers.push_back({job, 1});
  app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILEIMPORT);
  app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILEIMPORT);  // cancelled
  ASSERT_EQ(prompter.fileDialogs.size(), 2u);
  EXPECT_EQ(prompter.fileDialogs[0].directory, Path("home/Documents"));
  EXPECT_EQ(prompter.fileDialogs[1].directory, Path("jobs"));
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{job});
  EXPECT_TRUE(ShowsTheStockyardIcon(*app->GetDocManager()->GetDocuments().front()));
}

// A document opened again after File > Close, by File > Open or from the
// recent documents of the File menu, shows the program's icon in its
// stockyard's caption, as the document opened first does.
TEST_F(BastraAppTest, ADocumentOpenedAgainAfterCloseShowsTheProgramsIcon) {
  const std::string a = SaveDocument("a.qzd");
  Start({a});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{a});
  EXPECT_TRUE(ShowsTheStockyardIcon(*app->GetDocManager()->GetDocuments().front())) << "named on the command line";
  const std::vector<std::pair<const char *, std::function<void()>>> routes = {
      {"File > Open",
       [&] {
         prompter.fileAnswers.push_back({a, 1});
         app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILEOPEN);
       }},
      {"the recent documents",
       [&] {
         QMenu *file = ShownPopup("&File");
         ASSERT_NE(file, nullptr);
         QAction *recent = file->actions()[file->actions().size() - 3];
         ASSERT_EQ(recent->text().toStdString(), "&1 " + a);
         recent->trigger();
       }},
  };
  for (const auto &[name, open] : routes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(app->GetMainWindow()->RouteCommand(QVNDocManager::CM_FILECLOSE));
    ASSERT_TRUE(WaitUntil([&] { return OpenPaths().empty(); }));
    open();
    ASSERT_TRUE(WaitUntil([&] { return OpenPaths() == std::vector<std::string>{a}; })) << "opened again";
    EXPECT_TRUE(ShowsTheStockyardIcon(*app->GetDocManager()->GetDocuments().front()));
  }
}

// Two workbooks minimised by their own buttons, the one still active
// restored by its icon's restore button, then Window > Cascade or Tile:
// the workbook still minimised shows its caption (its icon, title and
// buttons) in its place in the icon row, not what the restored workbook
// showed there before the arrangement made it shorter (its page tabs).
TEST_F(BastraAppTest, AWorkbookStillMinimisedShowsItsCaptionAfterCascadeAndTile) {
  const std::string path = Path("one stage.qzd");
  {
    BastraDoc doc;
    doc.Add(new Stage("Stage 1", false));
    doc.SetDocPath(path.c_str());
    ASSERT_TRUE(doc.SaveByType("QZD"));
  }
  for (const auto &[name, command] : {std::pair{"Cascade", CM_CASCADECHILDREN}, std::pair{"Tile", CM_TILECHILDREN}}) {
    SCOPED_TRACE(name);
    app.reset();
    Start({path});
    ASSERT_EQ(OpenPaths(), std::vector<std::string>{path});
    TDocument *doc = app->GetDocManager()->GetDocuments().front();
    auto *yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
    ASSERT_NE(yard, nullptr);
    const auto &objects = static_cast<BastraDoc *>(doc)->Objects();
    auto at = std::find_if(objects.begin(), objects.end(), [](auto *o) { return dynamic_cast<Stage *>(o) != nullptr; });
    ASSERT_NE(at, objects.end());
    auto *stage = static_cast<Stage *>(*at);
    ASSERT_TRUE(yard->OpenWorkbook(stage));
    ASSERT_TRUE(yard->RouteCommand(Stockyard::CM_EDITDUPLICATE));
    ASSERT_TRUE(yard->RouteCommand(Stockyard::CM_WINDOWOPENCURRENTWORKBOOK));
    QVNMDIClient *client = app->GetMDIClient();
    std::vector<TMDIChild *> books;
    ASSERT_TRUE(WaitUntil([&] {
      books.clear();
      for (TMDIChild *c : client->GetMDIChildren())
        if (auto *q = dynamic_cast<QVNMDIChild *>(c); q && !q->IsStockyard()) books.push_back(c);
      return books.size() == 2 && client->GetActiveMDIChild() == books.back() &&
             !books.back()->GetFrameRect().IsEmpty();
    })) << "both workbooks open, the newer on top";
    for (TMDIChild *book : {books[1], books[0]}) {
      book->SubWindow()->showMinimized();
      ASSERT_TRUE(WaitUntil([book] { return book->IsIconic(); }));
    }
    TMDIChild *restored = client->GetActiveMDIChild();
    ASSERT_TRUE(restored == books[0] || restored == books[1]) << "an icon is active";
    TMDIChild *still = restored == books[0] ? books[1] : books[0];
    restored->SubWindow()->showNormal();
    ASSERT_TRUE(WaitUntil([restored] { return !restored->IsIconic(); }));

    ASSERT_TRUE(app->GetMainWindow()->RouteCommand(command));
    ::testing::AssertionResult shows = ::testing::AssertionFailure();
    WaitUntil([&] { return static_cast<bool>(shows = ScreenShowsTheCaption(*still->SubWindow())); });
    EXPECT_TRUE(still->IsIconic());
    EXPECT_TRUE(shows);
  }
}

// The documents opened are offered again at the foot of the File menu,
// numbered, newest first, after a restart too; choosing one opens it.
TEST_F(BastraAppTest, TheFileMenuOffersTheRecentDocumentsAboveExit) {
  const std::string a = SaveDocument("a.qzd");
  const std::string b = SaveDocument("b & c.qzd");
  Start({a});
  app.reset();
  Start({b});
  ASSERT_EQ(OpenPaths(), std::vector<std::string>{b});
  QMenu *file = ShownPopup("&File");
  ASSERT_NE(file, nullptr);
  std::vector<std::string> texts = Texts(*file);
  ASSERT_GE(texts.size(), 5u);
  const std::vector<std::string> foot(texts.end() - 5, texts.end());
  ASSERT_EQ(foot, (std::vector<std::string>{"-", "&1 " + Path("b && c.qzd"), "&2 " + a, "-", "E&xit\tAlt+F4"}));
  // Shown again, the entries are made anew, not added to.
  emit file->aboutToShow();
  EXPECT_EQ(Texts(*file), texts);

  QAction *second = file->actions()[file->actions().size() - 3];
  EXPECT_TRUE(second->isEnabled());
  second->trigger();
  WaitMs(10);
  EXPECT_EQ(OpenPaths(), std::vector<std::string>{a});
  EXPECT_EQ(Texts(*ShownPopup("&File")).end()[-4], "&1 " + a) << "the document opened is the newest";
}

TEST_F(BastraAppTest, UnreadableNamedFilesAreReportedAndSkipped) {
  Spit(Path("junk.qzd"), "not a document");
  const std::string a = SaveDocument("a.qzd");
  Start({Path("junk.qzd"), Path("missing.qzd")});
  EXPECT_EQ(app->wizards, 1);
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  ASSERT_EQ(prompter.boxes.size(), 1u) << "the unreadable file is reported";
  app.reset();
  // After a file that cannot be read, the next one opens.
  prompter.boxes.clear();
  Start({Path("junk.qzd"), a});
  EXPECT_EQ(app->wizards, 0);
  EXPECT_EQ(OpenPaths(), std::vector<std::string>{a});
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST_F(BastraAppTest, AStagesWorkbookOpensOnItsDrawingBoard) {
  Start();
  TDocument *doc = app->GetDocManager()->CreateDoc(app->GetDocManager()->GetTemplates().front(), nullptr, nullptr,
                                                   dtNewDoc);
  ASSERT_NE(doc, nullptr);
  auto *yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
  ASSERT_NE(yard, nullptr);
  auto *stage = new Stage("Stage 1", false);
  static_cast<BastraDoc *>(doc)->Add(stage);
  ASSERT_TRUE(yard->OpenWorkbook(stage));
  WaitMs(30);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  auto *book = dynamic_cast<BastraWorkbook *>(doc->GetViews().back());
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetStage(), stage);
  EXPECT_EQ(book->GetLayoutExtension(), "qzl");
  auto *board = dynamic_cast<BastraDrawingBoard *>(book->GetFirstPage());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetPageTitle(), "Drawing Board");
  EXPECT_EQ(book->GetTabCaption(0), "Drawing Board");
  std::unique_ptr<TBitmap> picture(book->GetTabPicture(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 20);
  EXPECT_EQ(picture->Height(), 20);
  Category walls("Walls");
  DrawingPage::ItemProps probe(walls, "Wall", true);
  EXPECT_EQ(board->GetItemPropsDlg(probe), nullptr) << "no item properties dialog";
}

}  // namespace
