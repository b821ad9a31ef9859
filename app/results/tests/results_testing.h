// Test doubles of the result-table tests: an earth-pressure result whose
// horizons and sub-horizons the test fills, a command that holds it under a
// stage's command number, and a workbook over a document in SI or imperial
// units holding the pages under test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "bastramodule.h"
#include "calccommand.h"
#include "earthpressures.h"
#include "gadgets.h"
#include "idehost.h"
#include "objstrm.h"
#include "prop.h"
#include "proploadenvelope.h"
#include "qvndoc.h"
#include "stage.h"
#include "workbook.h"

namespace restest {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;

// An earth-pressure result that is never calculated: the test builds its
// horizons.
class FakeEarthPressures : public EarthPressures {
 public:
  explicit FakeEarthPressures(const Stage *stage) : EarthPressures(2, stage, nullptr, nullptr) {}
  FakeEarthPressures(const FakeEarthPressures &) = default;
  EarthPressures *Clone() const override { return new FakeEarthPressures(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }

  // Appends a horizon of n points 0.5 m apart starting at top (one point
  // at top for n = 1).
  Horizon &AddHorizon(double top, int n) {
    auto *h = new Horizon(Length(top), Length(top + 0.5 * (n - 1)), Length(0.5));
    Horizons().push_back(h);
    return *h;
  }
  std::vector<SubHorizon *> Points() const {
    std::vector<SubHorizon *> all;
    for (const Horizon *h : Horizons())
      for (SubHorizon *s : h->SubHorizons()) all.push_back(s);
    return all;
  }
};

// A command that keeps whatever result it is given.
class HeldEarthPr : public Stage::CalcEarthPr {
 public:
  explicit HeldEarthPr(Stage &stage) : CalcEarthPr(stage, 360, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
};

// Puts a new result under the command number; the stage's command owns it.
inline FakeEarthPressures *GiveResult(Stage &stage, int number) {
  auto *command = new HeldEarthPr(stage);
  stage.AddCommand(number, command);
  auto *result = new FakeEarthPressures(&stage);
  command->SetEarthPressures(result);
  return result;
}

class Host : public IDEHost {
 public:
  std::string AppName() const override { return "Bastra"; }
  std::string RegistryKey() const override { return "SOFTWARE\\Quorvane\\Bastra\\ResultsTest"; }
  QWidget *MainWidget() const override { return nullptr; }
  void UpdateProgress(int, const std::string &) override {}
};

class Book : public Workbook {
 public:
  explicit Book(TDocument &doc) : Workbook(doc, nullptr) {}
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return bar_; }
  void CreateToolbar(TWindow *parent) override { bar_ = new TControlBar(parent ? parent : this); }
  std::string GetTabCaption(unsigned tab) const override {
    WorkbookPage *p = GetPage(GetPageIndexFromTabIndex(tab));
    return p ? p->GetTabTitle() : std::string();
  }

 private:
  TControlBar *bar_ = nullptr;
};

// A document in imperial units: its record read back with the units word
// (the last) turned to 0.
inline void MakeImperial(QVNDocument &doc) {
  omemstream os;
  QVNDocument::Streamer(&doc).Write(os);
  std::string bytes = os.Buffer();
  ASSERT_EQ(bytes.substr(bytes.size() - 4), std::string("\1\0\0\0", 4));
  bytes[bytes.size() - 4] = 0;
  imemstream in(bytes);
  QVNDocument::Streamer(&doc).Read(in, 3);
  ASSERT_FALSE(doc.UsesSIUnits());
}

// The program's application (its strings), the test host with a settings
// file of its own, and a stage.
class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    settings_ = (root / ("results_settings_" + std::to_string(::getpid()) + ".ini")).string();
    setenv("BASTRA_SETTINGS", settings_.c_str(), 1);
    oldHost_ = IDEHost::SetCurrent(&host_);
    app = std::make_unique<TApplication>("Bastra", BastraModule::Instance());
  }
  void TearDown() override {
    if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
    books_.clear();
    app.reset();
    IDEHost::SetCurrent(oldHost_);
    unsetenv("BASTRA_SETTINGS");
    std::filesystem::remove(settings_);
  }
  // A workbook over the document; pages are made with it as parent and
  // then opened in it.
  Book &NewBook(QVNDocument &doc) {
    books_.push_back(std::make_unique<Book>(doc));
    books_.back()->Attr.W = 900;
    books_.back()->Attr.H = 500;
    return *books_.back();
  }
  template <class P>
  P *Open(Book &book, P *page) {
    book.AddPage(page);
    book.AddPageEntry(0, Workbook::Table);
    book.Create();
    book.GetHandle()->show();
    book.SetCurrentPage(page);
    return page;
  }

  std::unique_ptr<TApplication> app;
  Stage stage{"Stage 1", false};

 private:
  Host host_;
  IDEHost *oldHost_ = nullptr;
  std::string settings_;
  std::vector<std::unique_ptr<Book>> books_;
};

// A prop-load envelope whose horizons the test makes (none: an envelope
// without horizons), and the command that holds it for a stage.
class FakeEnvelope : public PropLoadEnvelope {
 public:
  explicit FakeEnvelope(const Stage *stage) : PropLoadEnvelope(stage, nullptr, nullptr) {}
  PropLoadEnvelope *Clone() const override { return new FakeEnvelope(*this); }
  std::string Title() const override { return "Test envelope"; }
  Pressure CalcMaxDPL() const override { return Pressure(0.0); }
  void SetDPL() override {}
  std::string StreamableName() const override { return "FakeEnvelope"; }
  Horizon &Add(double top, double bottom) {
    horizons_.push_back(new Horizon(Length(top), Length(bottom)));
    return *horizons_.back();
  }
};

class HeldEnvelope : public Stage::CalcPropLoadEnvelope {
 public:
  explicit HeldEnvelope(Stage &stage) : CalcPropLoadEnvelope(stage, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
  void OnFailure() override {}
  const PropLoadEnvelope *GetPropLoadEnvelope() const override { return envelope.get(); }
  std::unique_ptr<FakeEnvelope> envelope;
};

}  // namespace restest
