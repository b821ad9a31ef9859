// The unit buddy: the small owner-drawn drop-down list of unit symbols at
// the right of a quantity field. The user picks the unit in which the
// field shows its number; the field converts. It fills itself through a
// unit-chooser helper, which it owns, places itself against its partner's
// right edge, and tells its partner of itself and of every change of unit
// by two registered messages, sent synchronously: the partner has
// re-expressed its value when set-up or a pick returns.
//
// Symbols carry a drawing markup, drawn and never shown: "^" raises the
// one character after it, "~" starts Greek letters (the Symbol font's
// letters, drawn as Unicode Greek) and "#" ends them. Reads return the
// symbols with their markup, as stored.
#pragma once

#include <memory>
#include <string>

#include "controls.h"
#include "gdi.h"
#include "quantityuihelper.h"

class UnitBuddy : public TComboBox {
 public:
  // From the parent's dialog template: the combo box must have the styles
  // CBS_DROPDOWNLIST, CBS_OWNERDRAWFIXED and CBS_HASSTRINGS. The helper is
  // taken over.
  UnitBuddy(TWindow *parent, int resourceId, TControl *buddy, UnitUIHelper *helper, TModule *module = nullptr);
  // Made by the program; CBS_OWNERDRAWFIXED, CBS_NOINTEGRALHEIGHT and
  // CBS_HASSTRINGS are added to style, which gives the drop-down kind.
  UnitBuddy(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, TControl *buddy,
            UnitUIHelper *helper, TModule *module = nullptr);
  ~UnitBuddy() override;

  // The numbers of the messages "UnitBuddy::HereIAmEvent" (lParam: the
  // buddy) and "UnitBuddy::BuddyClickedEvent" (both parameters 0).
  static unsigned HereIAmEvent();
  static unsigned BuddyClickedEvent();

  UnitUIHelper *GetHelper() const { return helper_.get(); }
  TControl *GetBuddy() const { return buddy_; }

  // Announces itself, checks its style (TXOwl without a drop-down kind),
  // places and sizes itself, makes its fonts, fills the list and tells the
  // partner to take the selected unit.
  void SetupWindow() override;
  void CleanupWindow() override;
  void SetupFonts();
  void SetHeight();
  void SelectionChanged();
  void EvSetFont() override;

  void DrawItem(TDrawItem &item) override { ODADrawEntire(item); }
  void ODADrawEntire(TDrawItem &item) { DrawEntry(item); }
  void ODASelect(TDrawItem &item) { DrawEntry(item); }
  void ODAFocus(TDrawItem &item);
  virtual void DrawEntry(TDrawItem &item);

  // Reads with the markup kept; StripOutSpecialChars removes nothing.
  int GetString(char *buffer, int index) const override;
  int GetStringLen(int index) const override;
  int GetSelString(char *buffer, int maxChars) const override;
  int GetText(char *buffer, int maxChars) const { return GetSelString(buffer, maxChars); }
  int GetTextLen() const;
  int StripOutSpecialChars(char *buffer, int size) const;

  const TFont *GetSuperscriptFont() const { return superscript_.get(); }
  const TFont *GetSymbolFont() const { return symbol_.get(); }
  const TFont *GetSymbolSuperscriptFont() const { return symbolSuperscript_.get(); }

  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  class Chooser;
  std::unique_ptr<TFont> superscript_, symbol_, symbolSuperscript_;
  TControl *buddy_;
  std::unique_ptr<UnitUIHelper> helper_;
  std::unique_ptr<Chooser> chooser_;
  bool loading_ = false;
};

// The text of a piece in the Symbol font as Unicode Greek (UTF-8): a→α,
// b→β, g→γ, d→δ, m→μ, p→π, f→φ, … and the capitals likewise; other
// characters stay.
std::string SymbolToUnicode(const std::string &text);

// A unit symbol with its markup as plain text for messages (UTF-8): a
// raised digit or minus becomes its superscript ("cm^2/m" → "cm²/m"),
// another raised character stays as it is, and Greek pieces become their
// letters ("~m#m" → "μm").
std::string UnitsAsText(const std::string &symbol);
