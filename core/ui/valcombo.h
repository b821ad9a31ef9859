// A combo box whose edit part checks what is typed with a validator and
// which shows and reads a plain number; the wall library's combo boxes of
// standard sizes derive from it.
#pragma once

#include "controls.h"
#include "edit.h"

class ValidatedComboBox : public TComboBox {
 public:
  ValidatedComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit,
                    TModule *module = nullptr);
  ValidatedComboBox(TWindow *parent, int resourceId, unsigned textLimit, TModule *module = nullptr);
  ~ValidatedComboBox() override;

  // With a drop-down edit field: an Edit on it (the combo box's child).
  void SetupWindow() override;
  // The edit takes the validator over; without an edit it is deleted.
  void SetValidator(TValidator *validator, bool validateWhenDisabled);
  bool IsValid(bool reportErr);
  void ValidatorError();
  // The number in the format (one floating-point conversion), its sign
  // kept, with a decimal point whatever the user's locale (as GetNumber
  // reads it); formatted into a buffer as large as it needs.
  void SetNumber(double value, const char *format);
  // The text read as a double, whatever the user's locale (0 for none);
  // end, when given, is set to null: the text read was a temporary copy.
  double GetNumber(char **end = nullptr) const;
  Edit *GetEdit() const { return edit_; }

 private:
  Edit *edit_ = nullptr;
};
