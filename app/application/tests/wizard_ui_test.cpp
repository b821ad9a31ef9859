// The construction wizard's six steps, run modally offscreen with a
// scripted user: what each step shows and stores, what keeps the user on
// a step, and a whole run that generates a document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bastradoc.h"
#include "boredpilewall.h"
#include "constructionwizardui.h"
#include "controls.h"
#include "diaphragmwall.h"
#include "edit.h"
#include "excavation.h"
#include "numvalid.h"
#include "owncombo.h"
#include "layer.h"
#include "prop.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "quantityedit.h"
#include "settings_fixture.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "soiltypes.h"
#include "stage.h"
#include "ui_support.h"
#include "walldll.h"
#include "watertable.h"
#include "wallchoosers.h"

namespace {

using Length = Quantity<0, 1, 0>;

bool Visible(QWidget *w) { return w && !w->isHidden(); }

// Types a text into an edit key by key over what it held, as the user does.
void TypeInto(TEdit *edit, const std::string &text) {
  QLineEdit *le = edit->LineEdit();
  le->setFocus();
  le->selectAll();
  for (char c : text) {
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(le, &k);
  }
}

class WizardSteps : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\2.5",
                                           "bastra2.hlp", QVNDLL::Instance());
  }
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }
  // Runs the wizard and acts as the user once it shows; a wizard the act
  // leaves open is cancelled. The wizard's result.
  int Run(ConstructionWizard &w, std::function<void(ConstructionWizard &)> act) {
    bool ran = false;
    Soon([&] {
      ran = true;
      act(w);
      if (w.IsWindow()) w.Destroy(IDCANCEL);
    });
    const int result = w.Execute();
    EXPECT_TRUE(ran) << "the wizard did not open";
    return result;
  }
  // Step 1 as the user leaves it: a kind's button, the count, the height.
  static void Geometry(ConstructionWizard &w, int button, int countIndex, const char *height) {
    auto *page = w.GeometryPage();
    auto *b = dynamic_cast<TRadioButton *>(page->ChildWithId(button));
    b->Button()->click();
    if (countIndex > 0) {
      page->numberOfProps->SetSelIndex(countIndex);
      page->CBNSelChangeNumberOfProps();
    }
    page->height->SetText(height);
  }
  static std::vector<std::string> Lines(TListBox &list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetItemText(i));
    return lines;
  }
  std::unique_ptr<QVNApplication> app;
  TScriptedPrompter prompter;
};

TEST_F(WizardSteps, StepOneRaisesTheHeightToTheProps) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    auto *page = w.GeometryPage();
    EXPECT_EQ(page->cantilever->GetCheck(), 1);
    EXPECT_DOUBLE_EQ(page->height->GetNumber().Value(), 2.5);
    EXPECT_FALSE(page->numberOfProps->GetHandle()->isEnabled());
    struct Step {
      int button;
      int countIndex;
      const char *typed;  // null: leave the height
      double height;
      std::vector<std::string> counts;
    } steps[] = {
        {104, 0, "1", 1.5, {"3", "4", "5"}},  // three props need 1.5 m
        {104, 2, nullptr, 2.5, {"3", "4", "5"}},  // "5": 2.5 m
        {101, 0, nullptr, 2.5, {"0"}},        // back to cantilever: the height stays
    };
    for (const auto &s : steps) {
      SCOPED_TRACE(s.button);
      if (s.typed) page->height->SetText(s.typed);
      dynamic_cast<TRadioButton *>(page->ChildWithId(s.button))->Button()->click();
      if (s.countIndex > 0) {
        page->numberOfProps->SetSelIndex(s.countIndex);
        page->CBNSelChangeNumberOfProps();
      }
      EXPECT_NEAR(page->height->GetNumber().Value(), s.height, 1e-12);
      std::vector<std::string> counts;
      for (int i = 0; i < page->numberOfProps->GetCount(); ++i) counts.push_back(page->numberOfProps->GetItemText(i));
      EXPECT_EQ(counts, s.counts);
    }
    // The cantilever's minimum is 0.5 m again: 0.6 m is taken.
    page->height->SetText("0.6");
    EXPECT_TRUE(w.SelectNext());
    EXPECT_EQ(w.NumberOfProps(), 0);
    EXPECT_NEAR(w.RetainedHeight().Value(), 0.6, 1e-12);
    EXPECT_NEAR(w.WallLength().Value(), 1.8, 1e-12);
  });
}

TEST_F(WizardSteps, StepOneRefusesAHeightBelowItsProps) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    Geometry(w, 103, 0, "0.2");  // double-propped needs 1 m
    EXPECT_FALSE(w.SelectNext());
    EXPECT_EQ(w.GetTabs()->GetSelected(), 0);
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes.back().text, "Retained height must be between 1 and 50 m");
    // Nothing was stored, so step 2 never saw a deepest prop above ground.
    EXPECT_EQ(w.NumberOfProps(), 0);
    EXPECT_DOUBLE_EQ(w.RetainedHeight().Value(), 2.5);
  });
}

TEST_F(WizardSteps, StepTwoSpacesThePropsAndKeepsTheirOrder) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    Geometry(w, 104, 1, "10.5");  // four props
    ASSERT_TRUE(w.SelectNext());
    auto *page = w.PropsPage();
    EXPECT_EQ(Lines(*page->list),
              (std::vector<std::string>{"Prop 1 (Generated) at 0m", "Prop 2 (Generated) at 2.5m",
                                        "Prop 3 (Generated) at 5m", "Prop 4 (Generated) at 7.5m"}));
    EXPECT_EQ(page->list->GetSelIndex(), 0);
    EXPECT_TRUE(Visible(page->GetDlgItem(5020)));

    // Prop 2 moved above prop 1 keeps the user here, told once.
    page->list->SetSelIndex(1);
    page->LBNSelChangeProps();
    EXPECT_EQ(page->name->GetText(), "Prop 2 (Generated)");
    page->depth->SetText("0");
    page->BNClickedApply();
    EXPECT_EQ(page->list->GetItemText(1), "Prop 2 (Generated) at 0m");
    prompter.boxes.clear();
    EXPECT_FALSE(w.SelectNext());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Props are not in correct depth order");

    // A depth outside 0 to D (10 m) is refused by the edit.
    page->depth->SetText("10.2");
    EXPECT_FALSE(page->depth->IsValid(false));
    page->depth->SetText("3.25");
    page->BNClickedApply();
    EXPECT_EQ(page->list->GetItemText(1), "Prop 2 (Generated) at 3.25m");
    ASSERT_TRUE(w.SelectNext());

    // Back to step 1 and on again with nothing changed: the depth stays.
    ASSERT_TRUE(w.SelectPrevious());
    ASSERT_TRUE(w.SelectPrevious());
    ASSERT_TRUE(w.SelectNext());
    EXPECT_EQ(page->list->GetItemText(1), "Prop 2 (Generated) at 3.25m");

    // A lower height puts prop 3 (5 m) below D = 3.5 m: all are made again.
    ASSERT_TRUE(w.SelectPrevious());
    w.GeometryPage()->height->SetText("4");
    ASSERT_TRUE(w.SelectNext());
    EXPECT_EQ(page->list->GetItemText(1), "Prop 2 (Generated) at 0.875m");
  });
}

TEST_F(WizardSteps, CantileverHasNoPropControls) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    ASSERT_TRUE(w.SelectNext());
    auto *page = w.PropsPage();
    EXPECT_EQ(Lines(*page->list), std::vector<std::string>{"<None: go on to Step 3>"});
    for (int id : {100, 101, 5020, 5021, 5022, 301}) EXPECT_FALSE(Visible(page->GetDlgItem(id))) << id;
    EXPECT_TRUE(w.SelectNext());
  });
}

// Every step opens with its "Step n." line, whole, at the top of the page,
// and nothing is seen above it: the wizard's tab strip is out of sight but
// for the page frame's plain top edge.
TEST_F(WizardSteps, EachStepShowsItsFirstLineWholeAndNothingAboveIt) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    QWidget *dialog = w.GetHandle();
    for (int step = 1; step <= 6; ++step) {
      SCOPED_TRACE(step);
      ASSERT_TRUE(step == 1 || w.SelectNext());
      WaitMs(20);
      QWidget *page = w.GetPageRef(-1)->GetHandle();
      ASSERT_TRUE(Visible(page));
      const QRect area(page->mapTo(dialog, QPoint(0, 0)), page->size());
      // The step's line: the page's topmost text.
      QLabel *first = nullptr;
      for (QLabel *l : page->findChildren<QLabel *>())
        if (!l->isHidden() && !l->text().isEmpty() && (!first || l->y() < first->y())) first = l;
      ASSERT_NE(first, nullptr);
      EXPECT_TRUE(first->text().startsWith(QString("Step %1.").arg(step))) << first->text().toStdString();
      EXPECT_GE(first->y(), 0);
      EXPECT_LE(first->heightForWidth(first->width()), first->height()) << "every line of it fits";
      EXPECT_TRUE(page->rect().contains(first->geometry()));
      // Above the page, from the frame's left edge to the page's right
      // (as far as the strip, which holds the page, shows it): one colour,
      // the frame's edge.
      const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_GT(area.top(), 0);
      const QWidget *strip = page->parentWidget();
      const int stripRight = strip->mapTo(dialog, QPoint(strip->width() - 1, 0)).x();
      const int left = std::max(0, area.left() - 1), right = std::min(area.right(), stripRight);
      for (int y = 0; y < area.top(); ++y) {
        int marks = 0;
        for (int x = left; x <= right; ++x) marks += shot.pixel(x, y) != shot.pixel(left, y);
        EXPECT_EQ(marks, 0) << "row " << y << " of the dialog";
      }
    }
  });
}

TEST_F(WizardSteps, StepThreeSoil) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    ASSERT_TRUE(w.SelectNext());
    ASSERT_TRUE(w.SelectNext());
    auto *page = w.SoilPage();
    EXPECT_EQ(page->type->GetSelIndex(), 4);
    EXPECT_NE(dynamic_cast<Clay *>(page->GetSoil()), nullptr);
    EXPECT_TRUE(Visible(page->GetDlgItem(500)));
    // Sand: a new soil, the strength hidden.
    page->type->SetSelIndex(1);
    page->CBNSelChangeSoilType();
    EXPECT_NE(dynamic_cast<Sand *>(page->GetSoil()), nullptr);
    EXPECT_EQ(page->GetSoil()->Name(), "Soil 1 (Generated)");
    EXPECT_FALSE(Visible(page->GetDlgItem(500)));
    // Dry heavier than wet passes both edits and is refused by the soil.
    const double wet = page->wetDensity->GetNumber().Value();
    page->dryDensity->SetNumber(Quantity<1, -3, 0>(wet + 10.0));
    prompter.boxes.clear();
    EXPECT_FALSE(w.SelectNext());
    EXPECT_EQ(w.GetTabs()->GetSelected(), 2);
    EXPECT_FALSE(prompter.boxes.empty());
  });
}

TEST_F(WizardSteps, StepThreeAsksAboutAnUnusualFriction) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    ASSERT_TRUE(w.SelectNext());
    ASSERT_TRUE(w.SelectNext());
    auto *page = w.SoilPage();
    const Soil &soil = *page->GetSoil();
    // Halfway between the allowable and the normal minimum of clay.
    const double unusual = (soil.ExtMinFriction().Degrees() + soil.NormMinFriction().Degrees()) / 2;
    ASSERT_LT(soil.ExtMinFriction().Degrees(), soil.NormMinFriction().Degrees());
    TypeInto(page->friction, FormatG(unusual));
    prompter.boxes.clear();
    prompter.answer = IDNO;
    EXPECT_FALSE(w.SelectNext());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text.rfind("Warning: soil parameter is outside the normal range", 0), 0u);
    EXPECT_NE(prompter.boxes[0].text.find("Is the entered value correct?"), std::string::npos);
    // Yes when the edit is left (as focus going to Next does): the value
    // is taken, and Next asks no more.
    prompter.answer = IDYES;
    prompter.boxes.clear();
    EXPECT_FALSE(page->friction->IsValid(true));
    EXPECT_EQ(prompter.boxes.size(), 1u);
    ASSERT_TRUE(w.SelectNext());
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NEAR(page->GetSoil()->Friction().Degrees(), unusual, 1e-9);
    // Below the allowable minimum: refused outright.
    ASSERT_TRUE(w.SelectPrevious());
    TypeInto(page->friction, FormatG(soil.ExtMinFriction().Degrees() / 2));
    prompter.boxes.clear();
    EXPECT_FALSE(w.SelectNext());
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes[0].text.rfind("Soil parameter is outside the allowable range", 0), 0u);
  });
}

TEST_F(WizardSteps, StepFourWithoutSectionFileOffersTheOtherKinds) {
  const std::string empty = Dir() + "/nosections/";
  std::filesystem::create_directories(empty);
  SetWallDataFolder(empty);
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.SelectNext());
    auto *page = w.WallPage();
    std::vector<std::string> kinds;
    for (int i = 0; i < page->kind->GetCount(); ++i) kinds.push_back(page->kind->GetItemText(i));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Contiguous Pile Wall", "Secant Pile Wall", "Diaphragm Wall"}));
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_NE(prompter.boxes.back().text.find("sections.qdb"), std::string::npos) << prompter.boxes.back().text;
    EXPECT_EQ(page->SheetPilePrototype, nullptr);
    EXPECT_EQ(page->CurrentWall(), page->ContiguousPrototype.get());
    EXPECT_TRUE(Visible(page->GetDlgItem(5110)));
    EXPECT_FALSE(Visible(page->GetDlgItem(510)));
    // The diaphragm wall shows its width only.
    page->kind->SetSelIndex(2);
    page->CBNSelChangeWallType();
    EXPECT_EQ(page->CurrentWall(), page->DiaphragmPrototype.get());
    EXPECT_TRUE(Visible(page->GetDlgItem(5040)));
    EXPECT_FALSE(Visible(page->GetDlgItem(5110)));
  });
  SetWallDataFolder("");
}

TEST_F(WizardSteps, StepFourSpacingRangeFollowsTheDiameter) {
  ConstructionWizard w(nullptr, true);
  Run(w, [&](ConstructionWizard &w) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.SelectNext());
    auto *page = w.WallPage();
    page->kind->SetSelIndex(page->kind->FindExactString("Contiguous Pile Wall", -1));
    page->CBNSelChangeWallType();
    // Contiguous piles of 0.6 m: spacing from D to 4.5 D.
    page->diameter->SetNumber(Length(0.6), "%g");
    page->CBNEditChangeDiameter();
    page->spacing->SetText("0.55");
    EXPECT_FALSE(page->spacing->IsValid(false));
    page->spacing->SetText("2.65");
    EXPECT_TRUE(page->spacing->IsValid(false));
    page->spacing->SetText("2.8");
    EXPECT_FALSE(page->spacing->IsValid(false));
    page->spacing->SetText("1.2");
    ASSERT_TRUE(w.SelectNext());
    auto wall = page->CreateWall();
    const auto &bored = dynamic_cast<const ContiguousPileWall &>(*wall);
    EXPECT_DOUBLE_EQ(bored.Diameter().Value(), 0.6);
    EXPECT_DOUBLE_EQ(bored.Spacing().Value(), 1.2);
    EXPECT_DOUBLE_EQ(bored.Height().Value(), 7.5);  // cantilever, 2.5 m × 3
  });
}

// A whole run: a propped cantilever retaining 8 m on a diaphragm wall with
// water on the retained side, and a picture of every step for review.
TEST_F(WizardSteps, ScriptedRunGeneratesTheChosenModel) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "wizard";
  std::filesystem::create_directories(dir);
  BastraDoc doc;
  ConstructionWizard *running = nullptr;
  int shots = 0;
  auto shoot = [&](ConstructionWizard &w) {
    if (w.GetHandle() && w.GetHandle()->grab().save(
                             QString::fromStdString((dir / ("step-" + std::to_string(++shots) + ".png")).string())))
      return;
    ADD_FAILURE() << "no picture of step " << shots;
  };
  Soon([&] {
    running = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) running = w;
    if (!running) return;
    ConstructionWizard &w = *running;
    Geometry(w, 102, 0, "8");
    shoot(w);
    ASSERT_TRUE(w.SelectNext());
    shoot(w);
    ASSERT_TRUE(w.SelectNext());
    shoot(w);
    auto *soil = w.SoilPage();
    soil->type->SetSelIndex(1);
    soil->CBNSelChangeSoilType();
    ASSERT_TRUE(w.SelectNext());
    auto *wall = w.WallPage();
    wall->kind->SetSelIndex(wall->kind->FindExactString("Diaphragm Wall", -1));
    wall->CBNSelChangeWallType();
    shoot(w);
    ASSERT_TRUE(w.SelectNext());
    w.WaterTablePage()->retained->Button()->click();
    shoot(w);
    ASSERT_TRUE(w.SelectNext());
    shoot(w);
    w.CmGo();
  });
  ASSERT_TRUE(RunConstructionWizard(nullptr, doc, true));
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(shots, 6);

  // Independent numbers: wall 2 × 8 m, one prop at 0 m, stage 1 dug to
  // 0.5 m, stage 2 to 8 m; a sand layer 1.5 × 16 m, drained.
  std::vector<Stage *> stages;
  const DiaphragmWall *wall = nullptr;
  const Prop *prop = nullptr;
  const Layer *layer = nullptr;
  int waterTables = 0;
  for (auto *o : doc.Objects()) {
    if (auto *s = dynamic_cast<Stage *>(o)) stages.push_back(s);
    if (auto *w = dynamic_cast<DiaphragmWall *>(o)) wall = w;
    if (auto *p = dynamic_cast<Prop *>(o)) prop = p;
    if (auto *l = dynamic_cast<Layer *>(o)) layer = l;
    if (dynamic_cast<WaterTable *>(o)) ++waterTables;
  }
  ASSERT_TRUE(wall && prop && layer);
  EXPECT_DOUBLE_EQ(wall->Height().Value(), 16.0);
  EXPECT_DOUBLE_EQ(prop->Depth().Value(), 0.0);
  EXPECT_DOUBLE_EQ(layer->Thickness().Value(), 24.0);
  EXPECT_NE(dynamic_cast<const DrainedLayer *>(layer), nullptr);
  EXPECT_NE(dynamic_cast<const Sand *>(layer->GetSoil()), nullptr);
  EXPECT_EQ(waterTables, 1);
  ASSERT_EQ(stages.size(), 2u);
  const double cut[] = {0.5, 8.0};
  for (int i = 0; i < 2; ++i) {
    double depth = -1;
    int props = 0;
    for (auto *o : stages[i]->Side(1)) {
      if (auto *e = dynamic_cast<Excavation *>(o)) depth = e->Depth().Value();
      if (dynamic_cast<Prop *>(o)) ++props;
    }
    EXPECT_DOUBLE_EQ(depth, cut[i]);
    EXPECT_EQ(props, i);
    EXPECT_EQ(stages[i]->IsShortTerm(), i == 0);
    EXPECT_TRUE(stages[i]->IsComplete());
    EXPECT_TRUE(stages[i]->CanCalculate());
    EXPECT_TRUE(stages[i]->IsValid()) << stages[i]->Name();
  }
}

// The wall chosen on step 4 is the wall of the generated document, with the
// section or size shown there, whatever closing the wizard's windows does
// to its lists. The kind is picked through the list itself, as the user does.
TEST_F(WizardSteps, GoBuildsTheWallChosenOnStepFour) {
  struct Case {
    const char *kind;  // nullptr: the page's first offer, left as it is
    double diameter;
    const char *spacing;  // as typed
    double spacingValue, width;
  };
  const Case cases[] = {{nullptr, 0, "", 0, 0},
                        {"Contiguous Pile Wall", 0.6, "1.2", 1.2, 0},
                        {"Secant Pile Wall", 0.9, "0.75", 0.75, 0},
                        {"Diaphragm Wall", 0, "", 0, 0.8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind ? c.kind : "Sheet Pile Wall");
    BastraDoc doc;
    std::string shownSection;
    Soon([&] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) {
          Geometry(*w, 101, 0, "4");
          for (int i = 0; i < 3; ++i) ASSERT_TRUE(w->SelectNext());
          auto *page = w->WallPage();
          if (c.kind) {
            auto *box = qobject_cast<QComboBox *>(page->kind->GetHandle());
            ASSERT_NE(box, nullptr);
            box->setCurrentIndex(box->findText(c.kind));
          } else {
            shownSection = page->section->GetItemText(page->section->GetSelIndex());
          }
          if (c.diameter > 0) {
            page->diameter->SetNumber(Length(c.diameter), "%g");
            page->CBNEditChangeDiameter();
            page->spacing->SetText(c.spacing);
          }
          if (c.width > 0) page->width->SetNumber(Length(c.width), "%g");
          for (int i = 0; i < 2; ++i) ASSERT_TRUE(w->SelectNext());
          w->CmGo();
        }
    });
    ASSERT_TRUE(RunConstructionWizard(nullptr, doc, true));
    const Wall *wall = nullptr;
    int walls = 0;
    for (auto *o : doc.Objects())
      if (auto *w = dynamic_cast<Wall *>(o)) wall = w, ++walls;
    ASSERT_EQ(walls, 1);
    EXPECT_DOUBLE_EQ(wall->Height().Value(), 12.0);  // cantilever, 3 × 4 m
    if (!c.kind) {
      const auto *sheet = dynamic_cast<const SheetPileWall *>(wall);
      ASSERT_NE(sheet, nullptr) << typeid(*wall).name();
      ASSERT_FALSE(shownSection.empty());
      EXPECT_EQ(sheet->Section()->Name(), shownSection);
    } else if (c.diameter > 0) {
      const auto *bored = dynamic_cast<const BoredPileWall *>(wall);
      ASSERT_NE(bored, nullptr) << typeid(*wall).name();
      EXPECT_EQ(dynamic_cast<const ContiguousPileWall *>(wall) != nullptr, std::string(c.kind) == "Contiguous Pile Wall");
      EXPECT_EQ(dynamic_cast<const SecantPileWall *>(wall) != nullptr, std::string(c.kind) == "Secant Pile Wall");
      EXPECT_DOUBLE_EQ(bored->Diameter().Value(), c.diameter);
      EXPECT_DOUBLE_EQ(bored->Spacing().Value(), c.spacingValue);
    } else {
      const auto *d = dynamic_cast<const DiaphragmWall *>(wall);
      ASSERT_NE(d, nullptr) << typeid(*wall).name();
      EXPECT_DOUBLE_EQ(d->Width().Value(), c.width);
    }
  }
}

TEST_F(WizardSteps, CancelGeneratesNothing) {
  BastraDoc doc;
  Soon([] {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) {
        Geometry(*w, 104, 0, "6");
        w->SelectNext();  // props made and held by the wizard
        w->Destroy(IDCANCEL);
      }
  });
  EXPECT_FALSE(RunConstructionWizard(nullptr, doc, true));
  EXPECT_TRUE(doc.Objects().empty());
}

}  // namespace
