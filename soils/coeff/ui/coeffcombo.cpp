/*
 * Fills the two drop-down lists of coefficient methods. The constructors append the prototypes,
 * AddCustom adds one more, and SetupWindow adds the standard entry as bare text with no object
 * behind it. AddStandardEntry must therefore be called before SetupWindow, which tests the flag
 * when it adds the text. SetSelObject then maps a null object to that text.
 */
#include "coeffcombo.h"

#include "coefftables.h"
#include "epcoeffsdll.h"

template class ObjectComboBox<LimitingCoeffs>;
template class ObjectComboBox<AtRestCoeffs>;

namespace {
// Selects the standard entry, the last item.
void SelectStandardEntry(TComboBox &box) {
  // Looked up by its text because no object stands behind the entry; if the text is not in the
  // list, the selection stays as it was.
  int index = box.FindExactString(CoeffString(CoeffStrings::AsSpecified), -1);
  if (index >= 0) box.SetSelIndex(index);
}
}  // namespace

LimitingCoeffsComboBox::LimitingCoeffsComboBox(TWindow *parent, int id, unsigned int textLimit, TModule *module)
    : ObjectComboBox<LimitingCoeffs>(parent, id, textLimit, module) {
  Append(new CaquotKerisel);
  Append(new Coulomb);
  Append(new KeriselAbsi);
  Append(new Packshaw);
  Append(new Rankine);
}

void LimitingCoeffsComboBox::AddCustom() { Append(new CustomCoeffs); }

void LimitingCoeffsComboBox::SetupWindow() {
  ObjectComboBox<LimitingCoeffs>::SetupWindow();
  if (standardEntry_) AddString(CoeffString(CoeffStrings::AsSpecified).c_str());
}

void LimitingCoeffsComboBox::SetSelObject(const LimitingCoeffs *object) {
  if (object) ObjectComboBox<LimitingCoeffs>::SetSelObject(object);
  else if (standardEntry_) SelectStandardEntry(*this);
}

AtRestCoeffsComboBox::AtRestCoeffsComboBox(TWindow *parent, int id, unsigned int textLimit, TModule *module)
    : ObjectComboBox<AtRestCoeffs>(parent, id, textLimit, module) {
  Append(new Jaky);
  Append(new Meyerhof);
}

void AtRestCoeffsComboBox::AddCustom() { Append(new CustomK0(AtRestCoeffs::Ratio(15))); }

void AtRestCoeffsComboBox::SetupWindow() {
  ObjectComboBox<AtRestCoeffs>::SetupWindow();
  if (standardEntry_) AddString(CoeffString(CoeffStrings::AsSpecified).c_str());
}

void AtRestCoeffsComboBox::SetSelObject(const AtRestCoeffs *object) {
  if (object) ObjectComboBox<AtRestCoeffs>::SetSelObject(object);
  else if (standardEntry_) SelectStandardEntry(*this);
}
