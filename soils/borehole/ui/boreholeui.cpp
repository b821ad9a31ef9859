/*
 * Runs the page that moves layers between a borehole and the list of those it does not use. The
 * constructor collects the unused layers and ties each button to a command and an enabler. A
 * command changes the borehole, and available_ too if a layer crosses over, then has FillLists
 * rebuild both list boxes from that data. Rows therefore match list positions, which is how a
 * selected row is turned back into a layer.
 */
#include "boreholeui.h"

#include <iterator>

#include <QWidget>

#include "boreholedll.h"
#include "layer.h"
#include "layerdll.h"
#include "uiconst.h"

namespace {
enum : int {
  IdChosen = 501,
  IdUp = 502,
  IdDown = 503,
  IdAdd = 504,
  IdAddAll = 505,
  IdRemove = 506,
  IdRemoveAll = 507,
  IdAvailable = 509,
};

// Adds a layer's name with its kind's picture to an owner-drawn list.
class AddLayerItem : public UnaryFunctor<const Layer *, void> {
 public:
  explicit AddLayerItem(OwnListBox &box) : box_(box) {}
  void operator()(const Layer *layer) override { box_.AddData(layer->Name(), layer->TypeIndex(), false); }

 private:
  OwnListBox &box_;
};

// Gives null for an index outside the list, including the negative one of an empty selection. With
// three layers, index 2 gives the last and index 3 gives null.
Layer *At(const std::list<Layer *> &layers, int index) {
  if (index < 0 || index >= static_cast<int>(layers.size())) return nullptr;
  return *std::next(layers.begin(), index);
}
}  // namespace

Borehole::UI::UI(Borehole &borehole, const Params &params, TWindow *parent)
    : EngineeringObject::UI(borehole, params, parent, 1000, BoreholeDLL::Instance()), borehole_(borehole) {}

void Borehole::UI::SetupMiddlePages() {
  // Until this has run, GetLayersPage returns null.
  layersPage_ = new LayersPage(this);
  Add(LayerString(LayerStrings::FamilyPlural).c_str(), layersPage_, true);
}

Borehole::UI::LayersPage::LayersPage(Borehole::UI *sheet)
    : PropertyPage(sheet, 1010, BoreholeDLL::Instance()), sheet_(sheet) {
  for (EngineeringObject *o : sheet->GetObjects()) {
    auto *layer = dynamic_cast<Layer *>(o);
    // The cast skips document objects that are not layers; layers already in the borehole are left
    // out so that none appears in both lists.
    if (layer && !GetBorehole().Contains(*layer)) available_.push_back(layer);
  }
  chosen_ = new OwnListBox(this, IdChosen);
  availableList_ = new OwnListBox(this, IdAvailable);
  SetNotify(IdUp, BN_CLICKED, [this] { CmUp(); });
  SetNotify(IdDown, BN_CLICKED, [this] { CmDown(); });
  SetNotify(IdAdd, BN_CLICKED, [this] { CmAdd(); });
  SetNotify(IdAddAll, BN_CLICKED, [this] { CmAddAll(); });
  SetNotify(IdRemove, BN_CLICKED, [this] { CmRemove(); });
  SetNotify(IdRemoveAll, BN_CLICKED, [this] { CmRemoveAll(); });
  SetNotify(IdChosen, LBN_SELCHANGE, [this] { UpdateButtons(); });
  SetNotify(IdAvailable, LBN_SELCHANGE, [this] { UpdateButtons(); });
  SetEnabler(IdUp, &LayersPage::CeUp);
  SetEnabler(IdDown, &LayersPage::CeDown);
  SetEnabler(IdAdd, &LayersPage::CeAdd);
  SetEnabler(IdAddAll, &LayersPage::CeAddAll);
  SetEnabler(IdRemove, &LayersPage::CeRemove);
  SetEnabler(IdRemoveAll, &LayersPage::CeRemoveAll);
}

void Borehole::UI::LayersPage::SetupWindow() {
  PropertyPage::SetupWindow();
  chosen_->SetPicture(400, BoreholeDLL::Instance());
  availableList_->SetPicture(400, BoreholeDLL::Instance());
  // Filling has to wait for the window: before it exists UpdateButtons returns at once and the
  // buttons would not be set.
  FillLists();
}

void Borehole::UI::LayersPage::Fill(OwnListBox &box, const std::list<Layer *> &layers) {
  box.ClearList();
  AddLayerItem add(box);
  for (const Layer *layer : layers) add(layer);
}

void Borehole::UI::LayersPage::FillLists() {
  chosen_->ClearList();
  AddLayerItem add(*chosen_);
  GetBorehole().ForEachLayer(add);
  Fill(*availableList_, available_);
  UpdateButtons();
}

void Borehole::UI::LayersPage::SelectAndFocus(OwnListBox &box, int index) {
  // An index out of range, such as -1 or the last row of an empty list, selects nothing, but the
  // focus still moves.
  if (index >= 0 && index < box.GetCount()) box.SetSelIndex(index);
  if (QWidget *w = box.GetHandle()) w->setFocus(Qt::OtherFocusReason);
}

Layer *Borehole::UI::LayersPage::SelectedChosen() const { return At(GetBorehole().Layers(), chosen_->GetSelIndex()); }
Layer *Borehole::UI::LayersPage::SelectedAvailable() const { return At(available_, availableList_->GetSelIndex()); }

void Borehole::UI::LayersPage::CmUp() {
  int i = chosen_->GetSelIndex();
  Layer *layer = SelectedChosen();
  // The first row has nowhere to go, so index 0 stops here as well as no selection.
  if (!layer || i <= 0) return;
  GetBorehole().MoveUp(layer);
  FillLists();
  SelectAndFocus(*chosen_, i - 1);
  // FillLists set the buttons before the row was selected again, so they are worked out once more
  // for the new position.
  UpdateButtons();
}

void Borehole::UI::LayersPage::CmDown() {
  int i = chosen_->GetSelIndex();
  Layer *layer = SelectedChosen();
  // In a list of three, row 2 is the last: 2 + 1 >= 3, so nothing moves.
  if (!layer || i + 1 >= chosen_->GetCount()) return;
  GetBorehole().MoveDown(layer);
  FillLists();
  SelectAndFocus(*chosen_, i + 1);
  UpdateButtons();
}

void Borehole::UI::LayersPage::CmAdd() {
  int i = availableList_->GetSelIndex();
  Layer *layer = SelectedAvailable();
  if (!layer) return;
  // A non-null layer proves that i is within the list. Erasing by position takes out just the
  // selected entry, and the pointer was fetched beforehand because the positions shift here.
  available_.erase(std::next(available_.begin(), i));
  GetBorehole().AddLayer(layer);
  FillLists();
  SelectAndFocus(*chosen_, chosen_->GetCount() - 1);
  UpdateButtons();
}

void Borehole::UI::LayersPage::CmAddAll() {
  for (Layer *layer : available_) GetBorehole().AddLayer(layer);
  available_.clear();
  FillLists();
  // Passing -1 moves the focus without selecting a row.
  SelectAndFocus(*chosen_, -1);
}

void Borehole::UI::LayersPage::CmRemove() {
  Layer *layer = SelectedChosen();
  if (!layer) return;
  GetBorehole().Remove(*layer);
  // The pointer is used after Remove, so this relies on Remove detaching the layer without
  // deleting it.
  available_.push_back(layer);
  FillLists();
  SelectAndFocus(*availableList_, availableList_->GetCount() - 1);
  UpdateButtons();
}

void Borehole::UI::LayersPage::CmRemoveAll() {
  // The layers must be copied out before Clear empties the borehole, or they would be in neither
  // list.
  for (Layer *layer : GetBorehole().Layers()) available_.push_back(layer);
  GetBorehole().Clear();
  FillLists();
  SelectAndFocus(*availableList_, -1);
}

void Borehole::UI::LayersPage::CeUp(TCommandEnabler &ce) { ce.Enable(chosen_->GetSelIndex() > 0); }
void Borehole::UI::LayersPage::CeDown(TCommandEnabler &ce) {
  int i = chosen_->GetSelIndex();
  // With three rows this holds for rows 0 and 1; without a selection the first test fails.
  ce.Enable(i >= 0 && i < chosen_->GetCount() - 1);
}
void Borehole::UI::LayersPage::CeAdd(TCommandEnabler &ce) { ce.Enable(availableList_->GetSelIndex() >= 0); }
void Borehole::UI::LayersPage::CeAddAll(TCommandEnabler &ce) { ce.Enable(availableList_->GetCount() > 0); }
void Borehole::UI::LayersPage::CeRemove(TCommandEnabler &ce) { ce.Enable(chosen_->GetSelIndex() >= 0); }
void Borehole::UI::LayersPage::CeRemoveAll(TCommandEnabler &ce) { ce.Enable(chosen_->GetCount() > 0); }

void Borehole::UI::LayersPage::UpdateButtons() {
  if (!IsWindow()) return;
  for (int id : {IdUp, IdDown, IdAdd, IdAddAll, IdRemove, IdRemoveAll}) {
    const Enabler *e = TEventHandler::FindEnabler(id);
    QWidget *w = GetDlgItem(id);
    // An id lacking an enabler or a control is passed over, and the remaining buttons are still
    // updated.
    if (!e || !w) continue;
    TCommandEnabler ce(id);
    (*e)(ce);
    w->setEnabled(ce.IsEnabled());
  }
}
