// Start-up and tear-down of the quantity library, driven by
// QuantityLibraryInit (quantity.h).
#pragma once

// Registers the fourteen streamed quantity dimensions, in table order.
void RegisterQuantityClasses();
// Removes the registrations, in reverse order.
void UnregisterQuantityClasses();
// Builds the 160 unit constants in catalogue order.
void BuildUnitCatalogue();
// Destroys them in reverse order.
void DestroyUnitCatalogue();
