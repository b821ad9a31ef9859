// Test doubles of the stockyard tests: objects of named families (soils
// that may be copied, layers that refer to others and may not), factories
// that make an object without their dialog, a stockyard of the main
// program's shape and a fixture that shows it offscreen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "stockyard.h"
#include "uiconst.h"
#include "window.h"
#include "workspace_test.h"

// An object of a family ("Soil", "Layer" …); a layer refuses the
// clipboard, as objects that refer to others of their document do. Its
// printed lines are its name, type and extra lines, then its notes.
class YardObject : public EngineeringObject {
 public:
  explicit YardObject(StreamableInit i) : EngineeringObject(i) {}
  YardObject(const std::string &name, const std::string &family, int typeIndex = 0)
      : EngineeringObject(name), family_(family), typeIndex_(typeIndex) {}

  // What a property sheet of any object answers (1 OK, 2 Cancel), and how
  // often one ran.
  static int &SheetAnswer() {
    static int answer = 2;
    return answer;
  }
  static int &SheetRuns() {
    static int runs = 0;
    return runs;
  }

  EngineeringObject *Clone() const override { return new YardObject(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const YardObject &>(other); }
  std::string RegistryName() const override { return family_; }
  std::string FileExtension() const override { return "yard"; }
  std::string Type() const override { return family_ + " type " + std::to_string(typeIndex_); }
  std::string DefaultName() const override { return family_; }
  TBitmap *CreateBitmap(bool) const override { return new TBitmap(20, 20); }
  TBitmap *CreateIconStrip() const override { return new TBitmap(60, 20); }
  int TypeIndex() const override { return typeIndex_; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  bool CanCopy() const override { return family_ != "Layer" && family_ != "Borehole"; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    struct Answer : Sheet {
      int Execute() override {
        ++SheetRuns();
        return SheetAnswer();
      }
    };
    return new Answer;
  }
  void PrintProperties(std::ostream &os, const OutputParams &params) const override {
    EngineeringObject::PrintProperties(os, params);
    os << extra;
  }
  const std::string &Family() const { return family_; }

  std::string StreamableName() const override { return "YardObject"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new YardObject(streamableInit)); }
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), y_(dynamic_cast<YardObject *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<EngineeringObject>(y_, os);
      os.writeString(y_->family_);
    }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<EngineeringObject>(y_, is);
      y_->family_ = is.readString();
      return y_;
    }

   private:
    YardObject *y_;
  };

  std::string extra;  // printed after the name and type lines

 private:
  std::string family_;
  int typeIndex_ = 0;
};

// The factory of one family ("Stage" takes the scenarios); CreateObject
// makes a clone of the first prototype under the next free name, without
// a dialog.
class FamilyFactory : public Factory {
 public:
  FamilyFactory(const std::string &name, const std::string &family, int prototypes = 0)
      : Factory(name), family_(family) {
    for (int i = 0; i < prototypes; ++i) AddPrototype(new YardObject(family, family, i));
  }
  EngineeringObject *CreateObject(TWindow *, const std::list<EngineeringObject *> &objects) const override {
    if (Prototypes().empty()) return nullptr;
    const EngineeringObject *p = Prototypes().front();
    return p->CloneWithName(p->NextAvailableName(objects));
  }
  TBitmap *CreateBitmap() const override { return new TBitmap(20, 20); }
  TBitmap *CreateIconStrip() const override { return new TBitmap(60, 20); }
  bool Contains(const EngineeringObject *obj) const override {
    if (family_ == "Stage") return dynamic_cast<const Scenario *>(obj) != nullptr;
    auto *y = dynamic_cast<const YardObject *>(obj);
    return y && (y->Family() == family_ || family_ == "Ground" && y->Family() == "Soil");
  }

 private:
  std::string family_;
};

class TestStockyard : public Stockyard {
 public:
  using Stockyard::Stockyard;
  TWindow *CreateToolbar(TWindow *) override { return nullptr; }
};

// The main program's families: all objects (0), stages (1), soils (2),
// layers (3), boreholes (4) and grounds (5), which hold soils too.
class StockyardTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    YardObject::SheetAnswer() = 2;
    YardObject::SheetRuns() = 0;
  }
  void TearDown() override {
    frame_.reset();
    WorkspaceTest::TearDown();
  }

  // Adds objects to the document (before Show, or with a notification).
  YardObject *AddObject(const std::string &name, const std::string &family) {
    auto *o = new YardObject(name, family);
    doc.Add(o);
    return o;
  }
  TestScenario *AddStage(const std::string &name) {
    auto *s = new TestScenario(name);
    doc.Add(s);
    return s;
  }
  // Makes the stockyard's window with the main program's families (and
  // extra empty ones up to families in all).
  TestStockyard &Show(int families = 6) {
    frame_ = std::make_unique<TWindow>(nullptr, "frame");
    frame_->Attr.W = 600;
    frame_->Attr.H = 400;
    yard = new TestStockyard(doc, frame_.get());
    yard->Attr.W = 600;
    yard->Attr.H = 400;
    yard->AddFactory(new EngObjFactory);
    yard->AddFactory(new FamilyFactory("Stages", "Stage"));
    yard->AddFactory(new FamilyFactory("Soils", "Soil", 3));
    yard->AddFactory(new FamilyFactory("Layers", "Layer", 1));
    yard->AddFactory(new FamilyFactory("Boreholes", "Borehole", 1));
    yard->AddFactory(new FamilyFactory("Grounds", "Ground", 1));
    for (int i = 6; i < families; ++i)
      yard->AddFactory(new FamilyFactory("Family " + std::to_string(i), "F" + std::to_string(i), 1));
    frame_->Create();
    frame_->ShowWindow(SW_SHOW);
    yard->GetHandle()->resize(600, 400);
    QApplication::processEvents();
    return *yard;
  }
  // A click of the mouse on a line of a pane, as the user makes it.
  static void Click(ListPane &pane, int line, Qt::MouseButton button = Qt::LeftButton) {
    QWidget *viewport = pane.List()->viewport();
    TRect r = pane.GetItemRect(line);
    QPointF at(r.left + 3, r.top + 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
  }
  // Destroys the view and its window.
  void Close() {
    frame_.reset();
    yard = nullptr;
  }
  const Factory *Family(int index) const { return yard->GetTypesPane()->GetFactory(index); }
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const EngineeringObject *o : yard->GetObjectsPane()->Objects()) names.push_back(o->Name());
    return names;
  }
  // The state an enabler gives a command.
  struct CommandState {
    bool found = false;
    bool enabled = false;
    int check = 0;
    std::string text;
  };
  CommandState Enabled(int id) const {
    struct Recorder : TCommandEnabler {
      using TCommandEnabler::TCommandEnabler;
      void SetCheck(int s) override { check = s; }
      void SetText(const std::string &t) override { text = t; }
      int check = 0;
      std::string text;
    } ce(id);
    CommandState s;
    s.found = yard->RouteEnabler(ce);
    s.enabled = ce.IsEnabled();
    s.check = ce.check;
    s.text = ce.text;
    return s;
  }

  TestDoc doc;
  TestStockyard *yard = nullptr;

 private:
  std::unique_ptr<TWindow> frame_;
};
