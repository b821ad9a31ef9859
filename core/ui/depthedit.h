// The depth edit: a length field that shows a depth below the datum or,
// switched by the small picture button at its left (the depth buddy), the
// reduced level of the same point (datum level less depth). Whatever it
// shows, the page sets and reads a depth in SI base units.
//
// The validator's range is given in depths; in level mode it is
// re-expressed as levels, and the zero rule refuses the level of depth
// zero, not level zero.
#pragma once

#include <memory>

#include "controls.h"
#include "gdi.h"
#include "quantityedit.h"

class DepthEdit;

class DepthBuddy : public TButton {
 public:
  DepthBuddy(TWindow *parent, int id, DepthEdit *edit);
  ~DepthBuddy() override;

  // The number of the message "DepthBuddy::BuddyClickedEvent" (wParam: 1
  // for depth, 0 for level).
  static unsigned BuddyClickedEvent();

  void SetupWindow() override;
  // Left of the edit (and of its arrows), as high as the edit, shown.
  void Position();
  void BNClicked();
  // Sets the reference and tells the edit, also when it does not change.
  void SetDepth(bool depth);
  bool IsDepth() const { return Depth; }
  const TBitmap &GetPicture() const { return Depth ? *DepthBitmap : *LevelBitmap; }

  void ODADrawEntire(TDrawItem &item) { DrawEntry(item); }
  void ODASelect(TDrawItem &item) { DrawEntry(item); }
  void ODAFocus(TDrawItem &item);
  virtual void DrawEntry(TDrawItem &item);
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  DepthEdit *EditPtr;
  std::unique_ptr<TBitmap> DepthBitmap;
  std::unique_ptr<TBitmap> LevelBitmap;
  bool Depth = true;
};

class DepthEdit : public QuantityEdit<Quantity<0, 1, 0>> {
 public:
  using Length = Quantity<0, 1, 0>;
  // datum: the level of depth zero.
  DepthEdit(TWindow *parent, int resourceId, const Length &datum, unsigned textLimit = 0, TModule *module = nullptr);
  ~DepthEdit() override;

  // A depth, shown as depth or as level.
  void SetNumber(const Length &depth) override;
  // The depth, whichever reference is shown.
  Length GetNumber() const override;
  void SetupWindow() override;

  bool ShowsDepth() const { return ShowDepth; }
  const Length &GetDatum() const { return Datum; }
  DepthBuddy *GetDepthBuddy() const { return DepthBuddyPtr; }

  long EvBuddyClicked(std::uintptr_t depth, std::intptr_t);
  long EvUnitBuddyClicked(std::uintptr_t, std::intptr_t) override;
  void EvKillFocus(QWidget *gettingFocus) override;
  void EvShowWindow(bool show) override;
  void EvKeyDown(int key, unsigned modifiers) override;

 private:
  // The number of depth zero in the shown reference and display unit.
  double ZeroNumber() const;
  Length Datum;
  bool ShowDepth = true;
  DepthBuddy *DepthBuddyPtr = nullptr;
};
