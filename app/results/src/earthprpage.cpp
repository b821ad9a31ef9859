/*
 * Gets the page's result by calling the stage member that accessor_ points to, or gives null when
 * no accessor is set.
 */
#include "earthprpage.h"

#include "stage.h"

const EarthPressures *EarthPrPage::GetResult() const { return accessor_ ? (stage_.*accessor_)() : nullptr; }
