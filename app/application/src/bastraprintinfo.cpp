/*
 * Supplies the default print properties of the overlay pictures and answers questions about them
 * by picture mask. The overlays table drives all of it: LoadDefaultProperties makes one property
 * object per row, and the two mask methods walk the same rows. A new overlay therefore needs a row
 * there.
 */
#include "bastraprintinfo.h"

#include <memory>
#include <typeinfo>

#include "bastramodule.h"
#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"

namespace {

constexpr unsigned CategoryId = 19200;

// The id has two uses: BastraString is built from it, and FindProp is later given it to find the
// property.
struct Overlay {
  BastraPrintInfo::Picture picture;
  unsigned id;
  double scale;
};
constexpr Overlay overlays[] = {
    {BastraPrintInfo::EarthPressures, 19201, 5e-05}, {BastraPrintInfo::StructuralForces, 19202, 5e-05},
    {BastraPrintInfo::PecksEnvelope, 19203, 5e-05},  {BastraPrintInfo::Displacements, 19204, 100},
    {BastraPrintInfo::Durability, 19205, 100},
};

}  // namespace

BastraPrintInfo &BastraPrintInfo::operator=(const BastraPrintInfo &other) {
  IDEPrintInfo::operator=(other);
  return *this;
}

BastraPrintInfo::~BastraPrintInfo() = default;

IDEPrintInfo *BastraPrintInfo::Clone() const { return new BastraPrintInfo(*this); }

// The cast to a reference throws std::bad_cast for an object of another type, before anything is
// assigned.
void BastraPrintInfo::Copy(const IDEPrintInfo &other) { *this = dynamic_cast<const BastraPrintInfo &>(other); }

void BastraPrintInfo::LoadDefaultProperties() {
  // Everything is made first: a failure leaves the lists as they were.
  auto category = std::make_unique<Category>(BastraString(CategoryId));
  std::vector<std::unique_ptr<DrawingItemProps>> props;
  for (const Overlay &o : overlays)
    props.push_back(std::make_unique<DrawingOverlayProps>(*category, BastraString(o.id), true,
                                                          DrawingOverlayProps::Scale(o.scale)));
  std::vector<std::unique_ptr<DrawingDimensions>> ranges;
  for (int i = 0; i < FactoryRanges; ++i) ranges.push_back(std::make_unique<DrawingDimensions>());

  EraseProperties();
  EraseCategories();
  EraseDrawingDimensions();
  // The overlay properties were built with a reference to this Category, and release passes on
  // that same object, not a copy.
  GetCategories().push_back(category.release());
  for (auto &p : props) GetProperties().push_back(p.release());
  for (auto &r : ranges) GetDrawingDimensions().push_back(r.release());
}

bool BastraPrintInfo::CanEditPictureProperties(Mask pictures) const {
  for (const Overlay &o : overlays)
    if (pictures & o.picture) return true;
  return false;
}

// Appends clones that the caller must delete. They are collected first, so a failure while cloning
// leaves the caller's list unchanged.
void BastraPrintInfo::GetPictureProperties(std::vector<DrawingItemProps *> &out, Mask pictures) const {
  std::vector<std::unique_ptr<DrawingItemProps>> copies;
  for (const Overlay &o : overlays)
    if (pictures & o.picture) copies.emplace_back(dynamic_cast<DrawingItemProps *>(FindProp(o.id).Clone()));
  for (auto &c : copies) out.push_back(c.release());
}
