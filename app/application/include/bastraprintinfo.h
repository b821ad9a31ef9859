// The program's print settings: the workspace's settings with the
// program's factory layout (one category of five result overlays and
// twenty drawing ranges) and the answer to which overlays belong to which
// picture of the report.
#pragma once

#include <vector>

#include "ideprintinfo.h"

class BastraPrintInfo : public IDEPrintInfo {
 public:
  // The picture bits of the report.
  enum Picture : Mask {
    DrawingBoard = 0x01,
    EarthPressures = 0x02,
    StructuralForces = 0x04,
    PecksEnvelope = 0x08,
    Displacements = 0x10,
    Durability = 0x20,
  };
  // The drawing ranges of the factory layout.
  static constexpr int FactoryRanges = 20;

  BastraPrintInfo() = default;
  BastraPrintInfo(const BastraPrintInfo &) = default;
  BastraPrintInfo &operator=(const BastraPrintInfo &other);
  ~BastraPrintInfo() override;

  IDEPrintInfo *Clone() const override;
  // Settings of another class throw std::bad_cast and change nothing.
  void Copy(const IDEPrintInfo &other) override;
  // The category "Drawing overlays" with its five overlays, all shown (the
  // earth-pressure, structural-force and Peck's envelope overlays at scale
  // 5e-05, displacements and durability at 100), and twenty ranges of
  // -50 m to 50 m both ways at 1:250, each following the drawing board.
  void LoadDefaultProperties() override;
  // True when the mask holds any picture with an overlay (0x02 to 0x20).
  bool CanEditPictureProperties(Mask pictures) const override;
  // Copies of the overlays of the mask's pictures, in bit order; a layout
  // lacking one throws FindProp's error.
  void GetPictureProperties(std::vector<DrawingItemProps *> &out, Mask pictures) const override;
};
