// The standard property sheet of the system and its page: a picture of
// the edited object, a hidden frame where the tab strip and pages go,
// glyphs and tooltips on OK, Cancel, Defaults and Help, Help at the topic
// of the selected page (else the sheet's), Defaults asking the selected
// page to reload its defaults, and a validity test of every edit of a page
// before it may be left or the sheet confirmed.
#pragma once

#include "gadgets.h"
#include "picbutton.h"
#include "propdlg.h"

class PropertyDialog : public QSPropertyDialog {
 public:
  // VariableWidth | Stacked | Justified | CentreDialog | ButtonsOnRight.
  static const Tab::Style defStyle;

  PropertyDialog(TWindow *parent, TResId resId, TModule *module = nullptr);
  ~PropertyDialog() override;

  void SetupWindow() override;
  // The picture button takes the bitmap over.
  void SetPicture(TBitmap *bitmap);
  void SetGlyph(int id, int normalBitmap, int disabledBitmap, int extraBitmap, TModule *module);
  void AddTool(QWidget *control, const char *text);
  void AddTool(QWidget *control, int stringId, TModule *module);
  void AddTool(int id);
  // The strip covers the frame control exactly.
  void AdjustMargin(TRect &rect) override;
  bool PreProcessMsg(QEvent *event) override;
  bool EvNotify(unsigned ctlId, TNotify &notify) override;
  // Modal: asks the windows, saves the sheet (a refusal keeps it open, an
  // exception is shown once and passed on), transfers and closes.
  void CloseWindow(int retVal = 0) override;
  // Every page with a window saves, in tab order; false at the first
  // refusal.
  bool SavePageData();

  virtual unsigned GetHelpTopic() const;
  virtual bool SaveData();

  void BNClickedDefaults();
  void BNClickedHelp();

  PictureButton *GetPicture() const { return picture; }
  TTooltip *GetTooltip() const { return tooltip; }

 protected:
  TTooltip *tooltip;
  PictureButton *picture;
  TStatic *frame;
};

class PropertyPage : public QSPropertyPage {
 public:
  PropertyPage(PropertyDialog *dialog, TResId resId, TModule *module = nullptr);
  ~PropertyPage() override;

  void SetupWindow() override;
  bool PreProcessMsg(QEvent *event) override;
  bool EvNotify(unsigned ctlId, TNotify &notify) override;
  void AddTool(QWidget *control, const char *text);
  void AddTool(QWidget *control, int stringId, TModule *module);
  void AddTool(int id);
  // No edit of the page is invalid (the first invalid one reports itself).
  bool CanPageClose() override;
  bool BeforeLeaving() override { return CanPageClose(); }
  virtual unsigned GetHelpTopic() const;
  virtual void LoadDefaults();
  TTooltip *GetTooltip() const { return tooltip; }

 protected:
  TTooltip *tooltip;
};

// Whether a window is an edit (or a validated combo box) whose text its
// validator refuses; the refusal is reported to the user.
bool IsInvalid(TWindow *window, void *unused = nullptr);

// Shows and enables, or hides and disables, the control id of a page (its
// window object when it has one, so that companions such as a quantity
// edit's arrows follow).
void ShowControl(TDialog &page, int id, bool show);
