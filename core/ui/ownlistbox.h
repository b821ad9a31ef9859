// The owner-drawn list box: every item is a record with its text, a
// picture (a cell of the list's picture strip, or a strip of its own) and
// a mark that the list keeps apart from the selection; an optional check
// box in front of each item shows and toggles the mark.
//
// A picture strip holds square cells side by side, each as wide as the
// strip is high; their number is the width divided by the height.
#pragma once

#include <memory>
#include <string>

#include "controls.h"
#include "dc.h"
#include "gdi.h"

// One item's record.
class OwnListBoxData {
 public:
  // text, a strip of the item's own (taken over, may be null), mark.
  OwnListBoxData(const std::string &text, TBitmap *bitmap, bool selected);
  // text, index of a picture, mark.
  OwnListBoxData(const std::string &text, int pictureIndex, bool selected);
  virtual ~OwnListBoxData();

  std::string text;
  TBitmap *bitmap = nullptr;  // owned
  bool selected = false;
  int pictureIndex = -1;
};

// Draws cell index of a strip in the square at r's left edge and moves the
// edge past it and gap pixels more; a strip of one cell always shows it,
// and an index outside the strip draws nothing and leaves r.
void DrawStripCell(TDC &dc, TRect &r, const TBitmap *strip, int index, int gap);

class OwnListBox : public TListBox {
 public:
  OwnListBox(TWindow *parent, int id, int x, int y, int w, int h, TModule *module = nullptr);
  OwnListBox(TWindow *parent, int id, TModule *module = nullptr);
  ~OwnListBox() override;

  // The pixels left free after each picture.
  static const int gap;

  // Makes the bitmap resource id (from module, else the application's
  // module) the picture strip; a picture that cannot be loaded leaves the
  // list without one.
  void SetPicture(unsigned resId, TModule *module);
  // Takes over a strip (not the one already held).
  void SetPicture(TBitmap *strip);
  void SetHeight();
  // A fixed item height in pixels, in place of the picture's or the
  // font's; 0 goes back to those.
  void SetItemHeight(int height);
  void SetWordBreak(bool wordBreak) { wordBreak_ = wordBreak; }
  bool GetWordBreak() const { return wordBreak_; }
  // Must be called before the window is set up.
  void SetCheckBoxes(bool checkBoxes) { checkBoxes_ = checkBoxes; }
  const TBitmap *GetCheckStrip() const { return checkStrip_.get(); }
  const TBitmap *GetPicture() const { return picture_.get(); }

  int AddString(const char *text) override;
  int InsertString(const char *text, int index) override;
  virtual int AddData(const std::string &text, int pictureIndex, bool selected);
  virtual int AddData(const std::string &text, TBitmap *bitmap, bool selected);
  virtual int InsertData(const std::string &text, int index, int pictureIndex, bool selected);
  virtual int InsertData(const std::string &text, int index, TBitmap *bitmap, bool selected);
  int GetStringLen(int index) const override;
  int GetString(char *buffer, int index) const override;
  virtual int GetSelString(char *buffer, int size) const;
  virtual int GetSelIndexes(int *indexes, int maxCount) const;
  virtual int GetSelStrings(char **strings, int maxCount, int maxChars) const;
  virtual bool GetSel(int index) const;
  virtual int SetSel(int index, bool select);
  // The record of an item, or null.
  OwnListBoxData *GetData(int index) const;

  // Draws one item: optional check box, picture, text.
  virtual void DrawEntry(TDrawItem &item);
  void ODADrawEntire(TDrawItem &item) { DrawEntry(item); }
  void ODASelect(TDrawItem &item) { DrawEntry(item); }
  void ODAFocus(TDrawItem &item);
  // Draws cell index of the strip in the square at r's left edge and moves
  // the edge past it; draws nothing for an index outside the strip.
  void DrawBitmapFromStrip(TDC &dc, TRect &r, const TBitmap *strip, int index);
  // Number of cells of a strip.
  static int CellCount(const TBitmap *strip);

  void SetupWindow() override;
  void CleanupWindow() override;
  void EvSetFont() override;
  // The check-box click, after the list has selected the item.
  virtual void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  // The item height all items have (after set-up).
  int ItemHeight() const;
  TRect GetItemRect(int index) const;
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 protected:
  // Takes the record over: the item at index (the end when out of range),
  // or LB_ERR (the record deleted) without a window.
  int Insert(OwnListBoxData *record, int index);

 private:
  std::unique_ptr<TBitmap> checkStrip_;
  std::unique_ptr<TBitmap> picture_;
  bool wordBreak_ = false;
  bool checkBoxes_ = false;
  int fixedHeight_ = 0;
};
