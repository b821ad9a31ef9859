// Controls of dialogs and windows. A control made with (parent, id, module)
// is bound to the control of that id in its parent dialog's template; one
// made with a position makes a window of its own when its parent is
// created. Notifications go to the parent's EvCommand under the control's
// id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPixmap>

#include "geometry.h"
#include "resource.h"
#include "validate.h"
#include "window.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QString;

class TDC;

// What an owner-drawn list or combo box hands its drawing code for one
// item: the DC, the item's rectangle, its index (-1 for none) and its
// state (ODS_SELECTED, ODS_FOCUS).
struct TDrawItem {
  TDC *dc = nullptr;
  TRect rcItem;
  int itemID = -1;
  unsigned itemState = 0;
};

// Directions of the data transfer between controls and a transfer buffer.
enum TTransferDirection { tdGetData = 0, tdSetData = 1, tdSizeData = 2 };

class TControl : public TWindow {
 public:
  // Bound to control id of the parent dialog's template.
  TControl(TWindow *parent, int id, TModule *module = nullptr);
  // A window of its own at x, y, w, h (pixels) with the given text.
  TControl(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h,
           TModule *module = nullptr);

  bool IsBound() const { return bound_; }
  // Makes the control's widget for its template entry (bound controls,
  // called by the dialog) or from its own attributes.
  virtual QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget);
  // Binds the window object to a widget made for it.
  void BindWidget(QWidget *widget);
  // Reports a notification to the parent.
  void Notify(unsigned code);
  std::string GetText() const;
  void SetText(const std::string &text);

  // Data transfer: a control that takes part copies its data to or from
  // buffer (tdGetData: control to buffer; tdSetData: buffer to control;
  // tdSizeData: nothing) and answers the bytes its data takes there.
  // Controls take no part until EnableTransfer.
  void EnableTransfer() { transfer_ = true; }
  void DisableTransfer() { transfer_ = false; }
  bool TransferEnabled() const { return transfer_; }
  virtual std::size_t Transfer(void *buffer, TTransferDirection direction);

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;
  std::string initText_;

 private:
  bool bound_;
  bool transfer_ = false;
};

class TStatic : public TControl {
 public:
  using TControl::TControl;
  QLabel *Label() const;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  TButton(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h, bool isDefault,
          TModule *module = nullptr);
  QAbstractButton *Button() const;
  void Click();
};

class TCheckBox : public TButton {
 public:
  using TButton::TButton;
  // 0 unchecked, 1 checked, 2 indeterminate.
  int GetCheck() const;
  void SetCheck(int state);
  void Check() { SetCheck(1); }
  void Uncheck() { SetCheck(0); }
  // The check state as a 16-bit number.
  std::size_t Transfer(void *buffer, TTransferDirection direction) override;
};

class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
};

class TGroupBox : public TControl {
 public:
  using TControl::TControl;
};

class TEdit : public TControl {
 public:
  TEdit(TWindow *parent, int id, unsigned textLimit = 0, TModule *module = nullptr);
  TEdit(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h, unsigned textLimit = 0,
        bool multiline = false, TModule *module = nullptr);
  QLineEdit *LineEdit() const;        // single-line edits
  QPlainTextEdit *TextEdit() const;   // multi-line edits
  unsigned GetTextLimit() const { return limit_; }
  bool IsReadOnly() const;
  void SetReadOnly(bool ro);
  // The text as a NUL-terminated character array of the text limit's size
  // (an edit without a limit takes no part).
  std::size_t Transfer(void *buffer, TTransferDirection direction) override;
  // Takes over the validator (null: none), deleting the one held before.
  void SetValidator(TValidator *validator);
  TValidator *GetValidator() const { return validator_.get(); }
  // Whether the text is acceptable: true without a validator, else the
  // validator's test of the whole text, reported when reportErr is set.
  virtual bool IsValid(bool reportErr = false);
  // Focus loss: with a validator the text is validated; an invalid one is
  // reported and the focus goes back to the edit.
  void EvKillFocus(QWidget *gettingFocus) override;
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  // Asks the validator about a text being typed; refused texts are undone.
  void CheckInput();
  unsigned limit_;
  std::unique_ptr<TValidator> validator_;
  std::string accepted_;
  bool checking_ = false;
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  QListWidget *List() const;
  virtual int AddString(const char *text);
  virtual int InsertString(const char *text, int index);
  virtual int DeleteString(int index);
  virtual void ClearList();
  int GetCount() const;
  int GetSelIndex() const;  // -1 for none
  int SetSelIndex(int index);  // -1 clears; answers -1 for a bad index
  virtual int GetStringLen(int index) const;
  virtual int GetString(char *buffer, int index) const;
  std::string GetItemText(int index) const;
};

// A combo box. With CBS_OWNERDRAWFIXED its entries and its selection
// field are drawn by DrawItem, at the heights SetItemHeight gives.
class TComboBox : public TControl {
 public:
  using TControl::TControl;
  TComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit = 0,
            TModule *module = nullptr);
  QComboBox *Combo() const;
  virtual int AddString(const char *text);
  int GetCount() const;
  int GetSelIndex() const;
  int SetSelIndex(int index);
  virtual void ClearList();
  // The first entry, after indexStart (-1: from the first), whose text
  // equals text exactly; CB_ERR when none.
  int FindExactString(const std::string &text, int indexStart) const;
  // The text of an entry into buffer (which holds it and a NUL); its
  // length, or CB_ERR for a bad index.
  virtual int GetString(char *buffer, int index) const;
  virtual int GetStringLen(int index) const;
  // The selected entry's text, at most maxChars - 1 characters and a NUL;
  // its length, or CB_ERR with no selection.
  virtual int GetSelString(char *buffer, int maxChars) const;
  std::string GetItemText(int index) const;
  // index -1: the selection field; any other: the entries.
  void SetItemHeight(int index, int height);
  int GetItemHeight(int index) const;
  std::uint32_t GetStyle() const { return style_; }
  // Draws one entry of an owner-drawn box; the base draws nothing.
  virtual void DrawItem(TDrawItem &item);
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 protected:
  // Puts an entry at index (past the end: appended) and answers its index.
  // A box without a selection keeps none: entries are chosen by
  // SetSelIndex or the user, never by being added.
  int InsertEntry(int index, const QString &text);

 private:
  std::uint32_t style_ = 0;
  int fieldHeight_ = 0;
  int itemHeight_ = 0;
};

// Up-down styles and notification.
constexpr std::uint32_t UDS_ALIGNRIGHT = 0x0004;
constexpr std::uint32_t UDS_ALIGNLEFT = 0x0008;
constexpr std::uint32_t UDS_ARROWKEYS = 0x0020;
constexpr int UDN_DELTAPOS = -722;

// A step of an up-down control: iDelta is +1 (up) or -1 (down) at first,
// and grows by the acceleration table while an arrow is held.
struct TNmUpDown : TNotify {
  int iPos = 0;
  int iDelta = 0;
};

// After nSec seconds of holding an arrow, each step is nInc.
struct TUDAccel {
  unsigned nSec;
  unsigned nInc;
};

// A pair of arrows beside a buddy control. It writes nothing into its
// buddy: each step is a UDN_DELTAPOS notification, offered first to the
// control's own table (SetNotifyEx(UDN_DELTAPOS, -1, ...)) and then to its
// parent. With UDS_ALIGNLEFT (UDS_ALIGNRIGHT) it sits against the buddy's
// left (right) edge, the buddy narrowed to make room; with UDS_ARROWKEYS
// the up and down arrow keys in the buddy step too.
class TUpDown : public TControl {
 public:
  TUpDown(TWindow *parent, int id, int x, int y, int w, int h, TWindow *buddy = nullptr, TModule *module = nullptr);
  ~TUpDown() override;
  void SetBuddy(TWindow *buddy);
  TWindow *GetBuddy() const { return buddy_; }
  void SetAccel(int count, const TUDAccel *accel);
  const std::vector<TUDAccel> &GetAccel() const { return accel_; }
  // One step of delta, as a press of an arrow does; answers whether a
  // handler took the notification. A disabled or read-only buddy is not
  // stepped: nothing is sent and the answer is false.
  bool Step(int delta);
  // Whether the buddy's value may be stepped: it is enabled and, for an
  // edit, not read-only (true without a buddy).
  bool BuddyTakesSteps() const;
  // The arrows are enabled exactly when their buddy takes steps; they
  // follow each change of the buddy's enabled or read-only state.
  void FollowBuddy();
  // The width of the arrows beside a buddy.
  static int DefaultWidth();
  void SetupWindow() override;
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  friend class TUpDownWidget;
  friend class TUpDownBuddyWatch;
  void PlaceAgainstBuddy();
  // The step of an arrow held for ms milliseconds.
  int HeldDelta(long ms) const;
  TWindow *buddy_;
  std::vector<TUDAccel> accel_;
  QObject *keys_ = nullptr;
};

// A push button with pictures: a normal, a disabled and an optional third
// glyph, shown left of its text. Made as an alias of an existing button.
class TGlyphButton : public TButton {
 public:
  enum TGlyphType { GlyphUp, GlyphSelected, GlyphDown, GlyphFocus, GlyphDisabled, GlyphDefault };
  // An alias of the existing button widget.
  TGlyphButton(TWindow *parent, QWidget *existingButton);
  void SetGlyph(const QPixmap &glyph, TGlyphType type = GlyphUp);
  QPixmap GetGlyph(TGlyphType type) const;

 private:
  void Apply();
  std::map<int, QPixmap> glyphs_;
};
