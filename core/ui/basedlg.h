// The base of the system's plain (untabbed) dialogs: centred on the
// screen, picture glyphs and tooltips on the standard buttons, Help opening
// the dialog's topic of the application's help file, Defaults calling a
// hook, message boxes owned by the dialog, and a hook that saves the
// dialog's data before a modal dialog closes.
#pragma once

#include <string>

#include "dialog.h"
#include "gadgets.h"

// Turns push button id of a dialog into a glyph button with the bitmaps
// whose ids are not 0 (module null: the dialog's own); nothing for a
// missing id. Every dialog and property sheet dresses its buttons so.
void SetButtonGlyph(TDialog &dialog, int id, int normalBitmap, int disabledBitmap, int thirdBitmap, TModule *module);

class Dialog : public TDialog {
 public:
  Dialog(TWindow *parent, TResId resId, TModule *module);
  ~Dialog() override;

  void SetupWindow() override;
  // Turns the push button id into a glyph button with the bitmaps whose
  // ids are not 0 (module null: the dialog's own); nothing for a missing id.
  void SetGlyph(int id, int normalBitmap, int disabledBitmap, int thirdBitmap, TModule *module);
  // A tooltip for control id with text asked for on demand.
  void AddTool(int id);
  void AddTool(QWidget *control, const char *text);
  void AddTool(QWidget *control, int stringId, TModule *module);
  void CentreWindow();
  void EnableCtls(unsigned short firstId, int count, bool enable);
  int MessageBox(const char *text, const char *caption, unsigned type);
  int WarningBox(const char *text, const char *caption, unsigned type);
  int ErrorBox(const char *text, const char *caption, unsigned type);
  // The text is the application module's string.
  int WarningBox(unsigned stringId, const char *caption, unsigned type);
  int ErrorBox(unsigned stringId, const char *caption, unsigned type);
  void CloseWindow(int retVal = 0) override;
  bool PreProcessMsg(QEvent *event) override;
  bool EvNotify(unsigned ctlId, TNotify &notify) override;
  // Centres again when first shown, when the frame's size is known.
  void EvShowWindow(bool show) override;

  // Commits the dialog's data when a modal dialog closes; throws a TXOwl
  // to refuse. The base does nothing.
  virtual void SaveData();
  // The Defaults button's hook; the base does nothing.
  virtual void LoadDefaults();
  // The dialog's help context; 0 by default.
  virtual unsigned GetHelpTopic() const;

  void BNClickedHelp();
  void BNClickedDefaults();

  TTooltip *GetTooltip() const { return tooltip_; }

  // The standard buttons: id, normal and disabled glyph, tooltip string
  // (0 for none), in the order the glyphs are set.
  struct StandardButton {
    int id;
    int glyph;
    int disabledGlyph;
    unsigned tooltip;
  };
  static const StandardButton Standard[9];

 private:
  TTooltip *tooltip_;
  bool centredShown_ = false;
};
