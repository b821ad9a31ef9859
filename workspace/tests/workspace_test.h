// Test doubles of the workspace tests: an application host, engineering
// objects that log what happens to them, a scenario and a document of the
// main program's shape, and a view that records its notifications.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "idehost.h"
#include "prompter.h"
#include "qvndoc.h"
#include "registry.h"
#include "scenario.h"
#include "zuraradll.h"

// What happened, in order, to the objects and views of one test.
inline std::vector<std::string> &EventLog() {
  // Created at the first call and shared by every source file that includes this header. It
  // outlives single tests, so WorkspaceTest::SetUp empties it.
  static std::vector<std::string> log;
  return log;
}

// Stands in for the program around the library. It has no main window, and its settings key ends
// in a branch of its own; SetBackup writes below that key.
class TestHost : public IDEHost {
 public:
  std::string AppName() const override { return "Bastra"; }
  std::string RegistryKey() const override { return "SOFTWARE\\Quorvane\\Bastra\\Test"; }
  QWidget *MainWidget() const override { return nullptr; }
  // Keeps the percentages in the order reported and drops the text.
  void UpdateProgress(int percent, const std::string &text) override { progress.push_back(percent); }
  std::vector<int> progress;
};

using Length = Quantity<0, 1, 0, double>;

// An object that may use others (as a stage uses soils) and logs being
// asked to let go of one and being destroyed.
class Part : public EngineeringObject {
 public:
  explicit Part(StreamableInit i) : EngineeringObject(i) {}
  // The stem is what DefaultName answers, so parts with different stems can stand for different
  // kinds of object.
  explicit Part(const std::string &name, const std::string &stem = "D") : EngineeringObject(name), stem_(stem) {}
  // Copies the pointers in uses as they are: a clone uses the same objects as its original, not
  // clones of them.
  Part(const Part &) = default;
  ~Part() override { EventLog().push_back("destroyed " + Name()); }

  EngineeringObject *Clone() const override { return new Part(*this); }
  // The cast to a reference throws std::bad_cast for any other class, before anything of this part
  // has changed.
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const Part &>(other); }
  std::string RegistryName() const override { return "Part"; }
  std::string FileExtension() const override { return "part"; }
  std::string Type() const override { return "Test part"; }
  std::string DefaultName() const override { return stem_; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }
  bool Contains(const EngineeringObject &other) const override {
    // Compares addresses, not names, so a clone of a used object does not count as used.
    return std::find(uses.begin(), uses.end(), &other) != uses.end();
  }
  bool Remove(const EngineeringObject &other) override {
    EventLog().push_back("remove from " + Name());
    // Has to be read before the erase, as the result tells whether the object was used until now.
    // With uses {a, b, a}, removing a leaves {b} and gives true; a second call gives false, but is
    // logged like the first.
    bool had = Contains(other);
    uses.erase(std::remove(uses.begin(), uses.end(), &other), uses.end());
    return had;
  }

  std::string StreamableName() const override { return "Part"; }
  // Without an object, as when a pointer is read, an empty part is made to be filled; otherwise
  // the streamer works on the one given.
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Part(streamableInit)); }
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), p_(dynamic_cast<Part *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<EngineeringObject>(p_, os);
      os.writeString(p_->stem_);
    }
    void *Read(ipstream &is, uint32) const override {
      // Reads in the order Write wrote: the base part, then the stem. A field added to one of them
      // has to be added to the other at the same place.
      ReadBaseObject<EngineeringObject>(p_, is);
      p_->stem_ = is.readString();
      return p_;
    }

   private:
    Part *p_;
  };

  // Borrowed pointers, never deleted here. They are not written to the stream, so a part read back
  // uses nothing.
  std::vector<const EngineeringObject *> uses;

 private:
  std::string stem_ = "D";
};

// A scenario that does nothing of its own but record the changes it hears of.
class TestScenario : public Scenario {
 public:
  explicit TestScenario(StreamableInit i) : Scenario(i) {}
  explicit TestScenario(const std::string &name) : Scenario(name) {}
  TestScenario(const TestScenario &) = default;
  TestScenario &operator=(const TestScenario &) = default;

  EngineeringObject *Clone() const override { return new TestScenario(*this); }
  std::string RegistryName() const override { return "Stage"; }
  std::string FileExtension() const override { return "stage"; }
  std::string Type() const override { return "Test stage"; }
  std::string DefaultName() const override { return "Stage"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  bool Remove(const EngineeringObject &) override { return false; }
  bool IsValid() const override { return true; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }
  void PrintProperties(std::ostream &, const OutputParams &) const override {}
  // Notes the name and not the address, so an entry can still be read after the object is gone.
  void ObjectChanged(const EngineeringObject &object) override { changed.push_back(object.Name()); }
  bool DropObject(const EngineeringObject &, const Point<Length> &) override { return false; }
  bool AddObject(const EngineeringObject &, int) override { return false; }
  void MoveObject(const EngineeringObject *, const Point<Length> &) override {}
  // Together with HasResults this describes a stage that is ready to be calculated but has not
  // been.
  bool CanCalculate() const override { return true; }
  void DrawBoreholes(TDC &, TRect &, const std::list<EngineeringObject *> &, const EngineeringObject *,
                     bool) override {}
  EngineeringObject *ObjectAt(const Point<Length> &) const override { return nullptr; }
  EngineeringObject *BoreholeAt(const Point<Length> &) const override { return nullptr; }
  EngineeringObject *NextObject(const EngineeringObject *) const override { return nullptr; }
  EngineeringObject *PreviousObject(const EngineeringObject *) const override { return nullptr; }
  bool HasResults() const override { return false; }
  void Draw(TDC &, const TRect &, const std::list<EngineeringObject *> &, const EngineeringObject *) const override {}
  void DrawSymbol(TDC &, const TRect &) const override {}
  void DrawHandles(TDC &, const TRect &) const override {}

  std::string StreamableName() const override { return "TestScenario"; }
  static TStreamer *Build(TStreamableBase *obj) {
    return new Streamer(obj ? obj : new TestScenario(streamableInit));
  }
  class Streamer : public Scenario::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Scenario::Streamer(obj), s_(dynamic_cast<TestScenario *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    // Only the base part is stored; the list of changes heard is left out and is empty after
    // reading.
    void Write(opstream &os) const override { WriteBaseObject<Scenario>(s_, os); }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<Scenario>(s_, is);
      return s_;
    }

   private:
    TestScenario *s_;
  };

  std::vector<std::string> changed;
};

// The main program's document as far as the file goes: its record is the
// workspace part alone.
class TestDoc : public QVNDocument {
 public:
  TestDoc() { SetDefaultExtension("QZD"); }
  explicit TestDoc(StreamableInit i) : QVNDocument(i) {}
  bool OpenByType(const char *) override { return ReadFile(); }
  bool SaveByType(const char *) override { return WriteFile(); }
  void Read(ipstream &in) override {
    TStreamableBase *p = this;
    // Fills this very document and makes no second one, so references that views hold to it remain
    // good.
    in.readObject(p);
  }
  void Write(opstream &out) const override { out.writeObject(this); }

  std::string StreamableName() const override { return "TestDocument"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new TestDoc(streamableInit)); }
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), d_(dynamic_cast<TestDoc *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override { WriteBaseObject<QVNDocument>(d_, os); }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<QVNDocument>(d_, is);
      return d_;
    }

   private:
    TestDoc *d_;
  };
};

// A view that logs every notification, answering the stockyard query when
// asked to; on 112 and 113 it also logs whether the object is still listed.
class RecordingView : public TView {
 public:
  explicit RecordingView(QVNDocument &doc, bool stockyard = false) : TView(doc), doc_(doc), stockyard_(stockyard) {}
  bool Notify(int event, const void *item) override {
    events.push_back(event);
    // Written along with events, so the same index in both lists belongs to one notification.
    items.push_back(item);
    if (event == vnDeletingObject || event == vnObjectDeleted) {
      const auto &l = doc_.Objects();
      // Looks for the bare address and never follows it, so this also works for an object already
      // destroyed.
      bool listed = std::find(l.begin(), l.end(), item) != l.end();
      EventLog().push_back(std::to_string(event) + (listed ? " listed" : " unlisted"));
    }
    // Everything but the stockyard query is answered with false, and that query too unless the
    // view was made as a stockyard.
    return event == vnIsStockyard && stockyard_;
  }
  std::vector<int> events;
  std::vector<const void *> items;

 private:
  QVNDocument &doc_;
  bool stockyard_;
};

// A test with its own settings file and folder, the test host and a
// scripted prompter installed.
class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "idelib_XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, so it needs a buffer it may change,
    // ended by a zero.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name.data();
    // Has to be set before the test first touches the settings; the folder is new, so each test
    // starts without any stored.
    setenv("BASTRA_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
    // The earlier host is kept, because host is a member and dies with the test; TearDown puts the
    // old one back.
    oldHost_ = IDEHost::SetCurrent(&host);
    EventLog().clear();
  }
  void TearDown() override {
    IDEHost::SetCurrent(oldHost_);
    unsetenv("BASTRA_SETTINGS");
    // A test may have taken away rights to the folder. The owner needs them back to list and
    // delete its contents, and adding leaves the other rights as they are.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string &file) const { return dir_ + "/" + file; }
  const std::string &Dir() const { return dir_; }
  void SetBackup(int value) {
    TRegKey key(TRegRoot::LocalMachine, host.RegistryKey() + "\\Options");
    // A REG_DWORD holds 4 bytes, which are taken directly from the int. A failed ASSERT marks the
    // test as failed but leaves only this helper.
    ASSERT_EQ(key.SetValue("Backup", REG_DWORD, reinterpret_cast<const std::uint8_t *>(&value), 4), ERROR_SUCCESS);
  }
  static std::string Slurp(const std::string &path) {
    // Binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Spit(const std::string &path, const std::string &bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. The string's length counts, so zero bytes are written too.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Makes in folder what a save must not replace, each name ending in ext
  // (".qzd"): a FIFO "pipe", a folder "sub" and the links "to-pipe" and
  // "to-folder" to them, and "loop-a" and "loop-b", linked to each other.
  static void MakeTargetsThatAreNoFiles(const std::string &folder, const std::string &ext) {
    std::filesystem::create_directory(folder);
    // Opening a FIFO normally waits for the other end, so code that opens it as a plain file can
    // hang.
    ASSERT_EQ(::mkfifo((folder + "/pipe" + ext).c_str(), 0600), 0);
    std::filesystem::create_directory(folder + "/sub");
    // The link targets are relative and so resolve inside folder, wherever that lies.
    std::filesystem::create_symlink("pipe" + ext, folder + "/to-pipe" + ext);
    std::filesystem::create_symlink("sub", folder + "/to-folder" + ext);
    // A link may be made before its target exists. Following either one never arrives anywhere and
    // ends in an error.
    std::filesystem::create_symlink("loop-b" + ext, folder + "/loop-a" + ext);
    std::filesystem::create_symlink("loop-a" + ext, folder + "/loop-b" + ext);
  }

  TestHost host;
  TScriptedPrompter prompter;

 private:
  std::string dir_;
  IDEHost *oldHost_ = nullptr;
};

// A template picture: a 2 x 2 bitmap of 24 bits.
inline QVNDib *TinyPicture() {
  // 40 bytes of header and 16 of pixels: a row of 2 pixels takes 6 bytes and is padded to 8, and
  // there are two rows.
  std::vector<std::uint8_t> b(40 + 16, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    // Lowest byte first, as the bitmap format wants it, whatever the machine's own order.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  // Planes and bits per pixel are fields of two bytes; both values fit the low byte, and the high
  // one is already zero.
  b[12] = 1;
  b[14] = 24;
  put32(20, 16);
  // Gives each pixel byte a value of its own, from 24 (280 - 256) up to 129 (385 - 256), so
  // swapped or lost bytes would show.
  for (std::size_t i = 40; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  return new QVNDib(std::move(b));
}
