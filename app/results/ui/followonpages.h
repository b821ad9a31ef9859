// The Displacements and Durability pages of a stage's workbook: a drawing
// of the stage with the follow-on result's diagram on top, or a one-line
// notice while the result is not calculated. Both are one design: the
// members differ only in title, picture, overlay item, notice and the
// result they ask the stage for.
#pragma once

#include <string>

#include "drawing.h"
#include "drawingpage.h"

class Calculation;
class Stage;

class FollowOnPage : public DrawingPage {
 public:
  static constexpr unsigned OverlaysCategory = 19200;
  static constexpr double FactoryOverlayScale = 100.0;

  // What tells the two members apart.
  struct Member {
    const char *title;
    int picture;
    unsigned overlayId;
    const char *notice;
    const Calculation *(*result)(const Stage &);
  };

  FollowOnPage(Stage &stage, TWindow *parent, const char *title, TModule *module, const Member &member);

  std::string GetPageTitle() const override { return member_.title; }
  std::string GetTabTitle() const override { return GetPageTitle(); }
  TBitmap *CreatePicture() const override;
  void SetupWindow() override;
  // One category "Drawing overlays" with the member's overlay item, shown,
  // at scale 100.
  void SetupItemProperties() override;

  Stage &GetStage() const { return stage_; }
  const Member &GetMember() const { return member_; }
  // "Command not implemented" in a box: the page has no properties dialog.
  void CmPropertiesNotImplemented();

 protected:
  // The drawing the page shows; made in SetupWindow.
  virtual Drawing *MakeDrawing() = 0;

 private:
  Stage &stage_;
  Member member_;
};

// The stage and, when the overlay item is shown, the result's diagram or
// the notice.
class FollowOnDrawing : public DragDropDrawing {
 public:
  FollowOnDrawing(FollowOnPage &page, Stage &stage, const char *title, TModule *module);
  void Draw(TDC &dc, bool erase, const TRect &rect) override;

 private:
  void DrawNotice(TDC &dc, const std::string &text) const;

  FollowOnPage &page_;
  Stage &stage_;
};

class DisplDrawing : public FollowOnDrawing {
 public:
  using FollowOnDrawing::FollowOnDrawing;
};

class DurabilityDrawing : public FollowOnDrawing {
 public:
  using FollowOnDrawing::FollowOnDrawing;
};

class DisplacementsPage : public FollowOnPage {
 public:
  static const Member Kind;
  DisplacementsPage(Stage &stage, TWindow *parent, const char *title, TModule *module);

 protected:
  Drawing *MakeDrawing() override;
};

class DurabilityPage : public FollowOnPage {
 public:
  static const Member Kind;
  DurabilityPage(Stage &stage, TWindow *parent, const char *title, TModule *module);

 protected:
  Drawing *MakeDrawing() override;
};
