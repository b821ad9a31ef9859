/*
 * Builds the wall factory under the family's plural name.
 */
#include "wallfactory.h"

#include "walldll.h"

WallFactory::WallFactory() : Factory(WallString(WallStrings::FamilyPlural)) {}

WallFactory::~WallFactory() = default;
