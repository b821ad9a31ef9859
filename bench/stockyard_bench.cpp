// The stockyard of a document of 10,000 objects, with the family of all
// objects selected, so that every line of the objects pane carries a
// picture of its own: rebuilding the objects pane's collection and filling
// its list and the properties pane, and filling the two lists alone.
//
// Run with --screenshot=<file.png> to save a picture of a stockyard with
// three families instead.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QListWidget>
#include <QPixmap>

#include "application.h"
#include "qvndoc.h"
#include "stockyard.h"
#include "uiconst.h"

namespace {

// BenchObject and Family supply simple objects and the families that sort them by type number.
// Yard puts them into a document and shows a stockyard for it in a frame, and the two benchmarks
// then drive its panes through selections and refreshes. The main function sets up Qt before it
// makes a Yard, and either saves one picture or runs the benchmarks.
constexpr int objectCount = 10000;
using Length = Quantity<0, 1, 0, double>;

// The type number alone decides the family of an object. Each request for a bitmap or icon strip
// makes a new one, so no picture is shared between objects.
class BenchObject : public EngineeringObject {
 public:
  BenchObject(const std::string &name, int type) : EngineeringObject(name), type_(type) {}
  EngineeringObject *Clone() const override { return new BenchObject(*this); }
  // The cast to a reference throws std::bad_cast if the other object is of another class, so
  // nothing is copied from it.
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const BenchObject &>(other); }
  std::string RegistryName() const override { return "BenchObject"; }
  std::string FileExtension() const override { return "bench"; }
  std::string Type() const override { return "Type " + std::to_string(type_); }
  TBitmap *CreateBitmap(bool) const override { return new TBitmap(20, 20); }
  TBitmap *CreateIconStrip() const override { return new TBitmap(100, 20); }
  int TypeIndex() const override { return type_; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }
  void PrintProperties(std::ostream &os, const OutputParams &params) const override {
    EngineeringObject::PrintProperties(os, params);
    os << "Unit weight = 18 kN/m^3\nArea = 12 m^2\nAngle = 30 ~f#\n";
  }

 private:
  int type_;
};

class Family : public Factory {
 public:
  Family(const std::string &name, int type) : Factory(name), type_(type) {}
  TBitmap *CreateBitmap() const override { return new TBitmap(20, 20); }
  TBitmap *CreateIconStrip() const override { return new TBitmap(100, 20); }
  // A null object belongs to no family.
  bool Contains(const EngineeringObject *obj) const override { return obj && obj->TypeIndex() == type_; }

 private:
  int type_;
};

class BenchStockyard : public Stockyard {
 public:
  using Stockyard::Stockyard;
  TWindow *CreateToolbar(TWindow *) override { return nullptr; }
};

// Members are destroyed in reverse order, so the frame goes before the document that the stockyard
// refers to.
struct Yard {
  explicit Yard(int objects, int families) : frame(nullptr, "frame") {
    // The types run 0 to 4 in turn: 10,000 objects give 2,000 of each, and 6 objects give two of
    // type 0 and one of each other type.
    for (int i = 0; i < objects; ++i) doc.Add(new BenchObject("Object " + std::to_string(i), i % 5));
    yard = new BenchStockyard(doc, &frame);
    yard->Attr.W = 640;
    yard->Attr.H = 420;
    // The factory for all objects is added first because the benchmarks fetch it as number 0.
    yard->AddFactory(new EngObjFactory);
    const char *names[] = {"Soils", "Layers", "Boreholes", "Walls", "Props"};
    // The count of families includes the one for all objects: 6 adds all five names, 4 adds Soils,
    // Layers and Boreholes. More than 6 would read past the end of the names.
    for (int f = 0; f < families - 1; ++f) yard->AddFactory(new Family(names[f], f));
    frame.Create();
    frame.ShowWindow(SW_SHOW);
    yard->GetHandle()->resize(640, 420);
  }
  QVNDocument doc;
  TWindow frame;
  BenchStockyard *yard;
};

void BM_RebuildAllObjects(benchmark::State &state) {
  Yard y(objectCount, 6);
  const Factory *all = y.yard->GetTypesPane()->GetFactory(0);
  y.yard->SetSelObject(y.doc.Objects().back());
  for (auto _ : state) {
    // Going through no selection makes choosing the family a real change in each iteration; the
    // measured time includes both steps.
    y.yard->SetSelType(nullptr);
    y.yard->SetSelType(all);
    benchmark::DoNotOptimize(y.yard->GetObjectsPane()->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_RebuildAllObjects)->Unit(benchmark::kMillisecond);

void BM_RefreshAllObjects(benchmark::State &state) {
  Yard y(objectCount, 6);
  // The selections are made once, before the loop, so that only refilling the panes is timed.
  y.yard->SetSelType(y.yard->GetTypesPane()->GetFactory(0));
  y.yard->SetSelObject(y.doc.Objects().back());
  for (auto _ : state) {
    y.yard->GetObjectsPane()->Refresh();
    y.yard->GetPropertiesPane()->Refill();
    benchmark::DoNotOptimize(y.yard->GetObjectsPane()->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_RefreshAllObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // Qt reads the platform when the application object is built, so this must come first. A value
  // already set is kept, which lets the caller choose a real display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TQtApplication app(argc, argv);
  for (int i = 1; i < argc; ++i) {
    // The prefix has 13 characters, so the file name starts at argv[i] + 13.
    if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
      Yard y(6, 4);
      y.yard->SetSelObject(y.doc.Objects().front());
      // Pending layout and paint events are handled before the window is grabbed.
      QApplication::processEvents();
      // The exit code is 0 if the picture was saved and 1 if not; the benchmarks do not run in
      // either case.
      return y.yard->GetHandle()->grab().save(QString::fromUtf8(argv[i] + 13)) ? 0 : 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
