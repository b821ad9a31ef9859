// The owner-drawn combo box: the drop-down-list twin of the owner-drawn
// list box. Every entry is drawn with a picture before its text, in the
// dropped list and in the selection field: a cell of a bitmap resource
// that the item names, else the cell of the box's picture strip at the
// entry's position.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "controls.h"
#include "dc.h"
#include "gdi.h"
#include "module.h"

// One item's record; it holds no bitmap: a picture it names is loaded each
// time the entry is drawn.
class OwnComboBoxData {
 public:
  OwnComboBoxData(const std::string &text, int bitmap, int pictureIndex, TModule *module);

  std::string text;
  int bitmap = -1;        // bitmap resource of the item's own strip; -1: none
  int pictureIndex = -1;  // cell in that bitmap
  TModule *module = nullptr;  // null: the application's module
};

class OwnComboBox : public TComboBox {
 public:
  // The style gets CBS_OWNERDRAWFIXED and CBS_NOINTEGRALHEIGHT and loses
  // CBS_HASSTRINGS.
  OwnComboBox(TWindow *parent, int id, int x, int y, int w, int h, unsigned long style, unsigned textLimit = 0,
              TModule *module = nullptr);
  OwnComboBox(TWindow *parent, int resourceId, unsigned textLimit = 0, TModule *module = nullptr);
  ~OwnComboBox() override;

  // The pixels left free after each picture.
  static const int gap;

  // Only a drop-down list: any other kind has its window destroyed and
  // raises TXOwl with corelib string 74.
  void SetupWindow() override;
  void CleanupWindow() override;

  // Bitmap resId of module (else the application's module) becomes the
  // picture strip; one that cannot be loaded leaves the box without one.
  // The item height follows at set-up and font changes only.
  void SetPicture(unsigned resId, TModule *module);
  const TBitmap *GetPicture() const { return picture_.get(); }
  void SetHeight();
  void EvSetFont() override;

  // An item with no picture of its own; its position (in sort order with
  // CBS_SORT), or CB_ERR when the box refuses it.
  int AddString(const char *text) override;
  virtual int AddData(const std::string &text, int bitmap, int pictureIndex, TModule *module);
  void ClearList() override;
  OwnComboBoxData *GetData(int index) const;

  int GetStringLen(int index) const override;
  int GetString(char *buffer, int index) const override;
  // The selected text, at most size - 1 characters; CB_ERR with none.
  int GetSelString(char *buffer, int size) const override;
  // A combo box has one selection at most: 1 with the selected text in
  // strings[0], else 0.
  virtual int GetSelStrings(char **strings, int maxCount, int maxChars) const;
  virtual int GetText(char *buffer, int size) const;
  // The selected text's length cut to 254 characters; -1 with none.
  virtual int GetTextLen() const;

  // The whole texts compared, case-sensitive: -1, 0 or 1.
  int EvCompareItem(const OwnComboBoxData &a, const OwnComboBoxData &b) const;

  void DrawItem(TDrawItem &item) override { ODADrawEntire(item); }
  void ODADrawEntire(TDrawItem &item) { DrawEntry(item); }
  void ODASelect(TDrawItem &item) { DrawEntry(item); }
  void ODAFocus(TDrawItem &item);
  void DrawEntry(TDrawItem &item);
  void DrawBitmapFromStrip(TDC &dc, TRect &r, const TBitmap *strip, int index);

 private:
  int Append(std::unique_ptr<OwnComboBoxData> record);
  std::unique_ptr<TBitmap> picture_;
  TEdit *edit_ = nullptr;
  std::list<std::unique_ptr<OwnComboBoxData>> records_;
};
