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

#include "resource.h"
#include "validate.h"
#include "window.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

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

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;
  std::string initText_;

 private:
  bool bound_;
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

class TComboBox : public TControl {
 public:
  using TControl::TControl;
  QComboBox *Combo() const;
  int AddString(const char *text);
  int GetCount() const;
  int GetSelIndex() const;
  int SetSelIndex(int index);
  void ClearList();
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
