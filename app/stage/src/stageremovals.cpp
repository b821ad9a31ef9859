// The silent removals of one family from a side, which the property
// sheet's object pages use before they add the ticked objects again.
#include "anchor.h"
#include "borehole.h"
#include "load.h"
#include "prop.h"
#include "stage.h"

void Stage::RemoveBoreholes(int side) {
  ObjectIs<Borehole> is;
  RemoveIf(Side(side), is);
}

void Stage::RemoveProps() {
  ObjectIs<Prop> is;
  RemoveIf(Side(1), is);
}

void Stage::RemoveAnchors() {
  ObjectIs<Anchor> is;
  RemoveIf(Side(0), is);
}

void Stage::RemoveLoads() {
  ObjectIs<Load> is;
  RemoveIf(Side(1), is);
}
