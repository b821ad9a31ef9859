/*
 * Picks the displacement calculation for a stage and returns it as a new object that the caller
 * owns. Method 0 examines the ground on side 0 down to the profile depth; the other methods leave
 * p and z at zero, because ChooseProfile then settles the profile from the method alone.
 */
#include "designoptions.h"
#include "displacementchoice.h"
#include "displacements.h"
#include "earthpressures.h"
#include "stage.h"

Displacements *CreateDisplacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options) {
  using displacementchoice::Profile;
  const int method = options->DisplacementMethod();
  double p = 0.0;
  Displacements::Length z(0.0);
  if (method == 0) {
    z = displacementchoice::ProfileDepth(stage->ExcavationDepth(), WallEmbedment(stage));
    p = stage->UndrainedProportion(0, Displacements::Length(0.0), z).Value();
  }
  // The strength is passed as a function so that it is worked out only when the undrained
  // proportion calls for it.
  const Profile profile = displacementchoice::ChooseProfile(
      method, p, [&] { return stage->AverageUndrainedStrength(0, Displacements::Length(0.0), z); });
  switch (profile) {
    case Profile::Sand: return new SandDisplacements(stage, standard, options);
    case Profile::StiffClay: return new StiffClayDisplacements(stage, standard, options);
    case Profile::SoftClay: break;
  }
  return new SoftClayDisplacements(stage, standard, options);
}
