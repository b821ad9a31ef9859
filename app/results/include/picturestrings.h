// The program's string ids of the result pictures and the required-embedment
// page (resources/bastra32/strings/pictures.txt; the overlay names are the
// print settings' own, in print.txt).
#pragma once

namespace PictureStrings {
enum : unsigned {
  HowToCalculateEmbedment = 1088,
  OverlaysCategory = 19200,
  EarthPressuresOverlay = 19201,
  StructuralForcesOverlay = 19202,
  PecksEnvelopeOverlay = 19203,
  DisplacementsOverlay = 19204,
  DurabilityOverlay = 19205,
  EarthPressuresNotCalculated = 19209,
  StructuralForcesNotCalculated = 19210,
  PecksEnvelopeNotCalculated = 19211,
  RequiredEmbedmentTitle = 19212,
};
}  // namespace PictureStrings
