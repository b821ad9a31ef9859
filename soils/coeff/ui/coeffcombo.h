// The choosers of an earth pressure coefficient method: drop-down lists of
// the limiting (or at-rest) methods, each owning one prototype per method,
// with an optional custom method and an optional last item "As specified
// in design standard" that stands for no method of the caller's own.
#pragma once

#include "atrestcoeffs.h"
#include "limitingcoeffs.h"
#include "objcombo.h"

extern template class ObjectComboBox<LimitingCoeffs>;
extern template class ObjectComboBox<AtRestCoeffs>;

// Caquot & Kerisel, Coulomb, Kerisel & Absi, Packshaw and Rankine, in this
// order, with their default settings.
class LimitingCoeffsComboBox : public ObjectComboBox<LimitingCoeffs> {
 public:
  LimitingCoeffsComboBox(TWindow *parent, int id, unsigned int textLimit, TModule *module = nullptr);
  // Appends a CustomCoeffs ("Custom coefficients").
  void AddCustom();
  // The standard entry is offered as the last item.
  void AddStandardEntry() { standardEntry_ = true; }
  bool HasStandardEntry() const { return standardEntry_; }
  void SetupWindow() override;
  // Null selects the standard entry when it is offered, else changes
  // nothing.
  void SetSelObject(const LimitingCoeffs *object) override;

 private:
  bool standardEntry_ = false;
};

// Jaky and Meyerhof, in this order.
class AtRestCoeffsComboBox : public ObjectComboBox<AtRestCoeffs> {
 public:
  AtRestCoeffsComboBox(TWindow *parent, int id, unsigned int textLimit, TModule *module = nullptr);
  // Appends a CustomK0 with K0 = 15 ("Custom coefficients").
  void AddCustom();
  void AddStandardEntry() { standardEntry_ = true; }
  bool HasStandardEntry() const { return standardEntry_; }
  void SetupWindow() override;
  void SetSelObject(const AtRestCoeffs *object) override;

 private:
  bool standardEntry_ = false;
};
