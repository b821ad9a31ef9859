// The result pictures of a construction stage: the stage drawn to scale on a
// drawing page with one result laid over it as an overlay, whose shown flag
// and scale the user sets in the page properties.
//
// - StructuralPicture: the bending-moment and shear-force diagrams of the
//   structural-forces calculation ("Structural forces drawing", 1e-05).
// - EarthPrPic: the earth-pressure diagrams of one of the four cases
//   ("Earth pressures drawing", 5e-05 m per Pa: 100 kPa draw 5 m wide).
// - PecksEnvPic: the distributed prop-load diagram of the prop-load
//   envelope and its summary ("Peck's envelope drawing", 5e-05).
//
// Each drawing draws the reference lines, then, when its overlay is there
// and shown, either the notice that the result has not been calculated
// (centred on the wall line, one to two text heights below level 0) or the
// stage the calculation worked on with the result over it. A layout that
// lacks the overlay draws like a hidden one: painting never throws for it.
// The soil columns start hidden; items have no properties dialog.
#pragma once

#include <string>

#include "drawing.h"
#include "drawingpage.h"
#include "earthprpage.h"
#include "peckcolumns.h"

class Calculation;
struct OutputParams;

// Draws the stage that a calculation worked on (its own copy, with what the
// calculation added) as the page draws its scenario, and answers the output
// parameters of the page's document (its ordnance datum and units).
void DrawCalculationStage(const DrawingPage &page, const Calculation &calc, TDC &dc, const TRect &rect);
OutputParams PageOutputParams(const WorkbookPage &page);

class StructuralDrawing : public DragDropDrawing {
 public:
  StructuralDrawing(Stage &stage, DrawingPage &page, const char *title = nullptr, TModule *module = nullptr);
  void Draw(TDC &dc, bool erase, const TRect &rect) override;

 private:
  Stage &stage_;
};

class StructuralPicture : public DrawingPage {
 public:
  // The tab picture.
  static constexpr int Picture = 1103;
  static const DrawingOverlayProps::Scale DefaultScale;

  StructuralPicture(Stage &stage, TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~StructuralPicture() override;

  // "Structural Forces", also on the tab.
  std::string GetPageTitle() const override;
  TBitmap *CreatePicture() const override;
  void SetupWindow() override;
  void SetupItemProperties() override;
  DrawingPropsSheet *GetItemPropsDlg(ItemProps &) override { return nullptr; }

 private:
  Stage &stage_;
};

class EarthPrDrawing : public DragDropDrawing {
 public:
  EarthPrDrawing(Stage &stage, EarthPrPage::ResultAccessorFn accessor, DrawingPage &page,
                 const char *title = nullptr, TModule *module = nullptr);
  void Draw(TDC &dc, bool erase, const TRect &rect) override;

 private:
  Stage &stage_;
  EarthPrPage::ResultAccessorFn accessor_;
};

class EarthPrPic : public DrawingPage, public EarthPrPage {
 public:
  // The tab picture.
  static constexpr int Picture = 1100;
  static const DrawingOverlayProps::Scale DefaultScale;

  EarthPrPic(Stage &stage, const std::string &caseTitle, ResultAccessorFn accessor, TWindow *parent,
             const char *title, TModule *module);
  ~EarthPrPic() override;

  // "Earth Pressures " and the case title; the tab shows the case title.
  std::string GetPageTitle() const override;
  std::string GetTabTitle() const override { return GetCaseTitle(); }
  TBitmap *CreatePicture() const override;
  void SetupWindow() override;
  void SetupItemProperties() override;
  DrawingPropsSheet *GetItemPropsDlg(ItemProps &) override { return nullptr; }
};

class PecksEnvDrawing : public DragDropDrawing {
 public:
  PecksEnvDrawing(Stage &stage, DrawingPage &page, const char *title = nullptr, TModule *module = nullptr);
  void Draw(TDC &dc, bool erase, const TRect &rect) override;

 private:
  Stage &stage_;
};

class PecksEnvPic : public DrawingPage, public PecksEnvPage {
 public:
  static const DrawingOverlayProps::Scale DefaultScale;

  PecksEnvPic(Stage &stage, TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~PecksEnvPic() override;

  // "Peck's Envelope", also on the tab.
  std::string GetPageTitle() const override { return PecksEnvPage::GetTitle(); }
  TBitmap *CreatePicture() const override { return PecksEnvPage::CreateTabPicture(); }
  void SetupWindow() override;
  void SetupItemProperties() override;
  DrawingPropsSheet *GetItemPropsDlg(ItemProps &) override { return nullptr; }
};
