// Small controls of the tool bars, wizards and property pages: a radio
// button that reports a double click, a window that shows a logo bitmap,
// and a list box whose items carry up to 32 check boxes in columns before
// their text.
#pragma once

#include <string>

#include "controls.h"
#include "gdi.h"
#include "ownlistbox.h"

// A radio button that, after its usual handling of a double click, sends
// its parent BN_DOUBLECLICKED with its id.
class RadioButton : public TRadioButton {
 public:
  RadioButton(TWindow *parent, int resourceId, TGroupBox *group = nullptr, TModule *module = nullptr)
      : TRadioButton(parent, resourceId, module) {
    (void)group;
  }
  bool PreProcessMsg(QEvent *event) override;
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point);
};

// A child window showing a bitmap at its own size; it takes no input. The
// bitmap is not owned and must outlive the window.
class LogoWindow : public TWindow {
 public:
  LogoWindow(TDib *dib, TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~LogoWindow() override;
  // Sized to the bitmap at its attribute position, and disabled.
  void SetupWindow() override;
  void Paint(QPainter &painter, bool erase, const QRect &rect) override;
  // Realises the bitmap's palette: the displays of this system have no
  // palettes, so nothing is mapped and the answer is false.
  bool SetPalette();

 private:
  TDib *dib_;
};

class MultiCheckListBoxData : public OwnListBoxData {
 public:
  // NumChecks is held to 0..32, one bit of Selections each.
  MultiCheckListBoxData(const std::string &text, int numChecks, int selections);
  int NumChecks;
  int Selections;
};

class MultiCheckListBox : public OwnListBox {
 public:
  static constexpr int MaxChecks = 32;

  MultiCheckListBox(TWindow *parent, int id, int x, int y, int w, int h, TModule *module = nullptr);
  MultiCheckListBox(TWindow *parent, int resourceId, TModule *module = nullptr);
  ~MultiCheckListBox() override;

  void SetColumns(int columns) { Columns = columns; }
  int GetColumns() const { return Columns; }
  void SetupWindow() override;

  // An item without check boxes; its index.
  int AddString(const char *text) override;
  int InsertString(const char *text, int index) override;
  virtual void AddData(const std::string &text, int numChecks, int selections);
  virtual void InsertData(const std::string &text, int index, int numChecks, int selections);
  // Whether check of item index is ticked; false outside the list or for a
  // check number outside 0..31.
  virtual bool GetSel(int index, int check) const;
  // Ticks or clears it; 0, or -1 outside the list or for a check number
  // outside 0..31.
  virtual int SetSel(int index, int check, bool select);
  int GetAllSelections(int index) const;
  int SetAllSelections(int index, int selections);
  MultiCheckListBoxData *GetCheckData(int index) const;

  // The single-check operations of the base have no meaning here.
  int AddData(const std::string &, int, bool) override { return -1; }
  int AddData(const std::string &, TBitmap *bitmap, bool) override;
  int InsertData(const std::string &, int, int, bool) override { return -1; }
  int InsertData(const std::string &, int, TBitmap *bitmap, bool) override;
  bool GetSel(int) const override { return false; }
  int SetSel(int, bool) override { return -1; }

  void DrawEntry(TDrawItem &item) override;
  // A click in a check square flips that check.
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;

 private:
  int Columns = 0;
};
