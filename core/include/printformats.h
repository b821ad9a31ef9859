// Number formats of the printed object tables, as the classic stream flag
// words that Row::AddNextDouble takes.
#pragma once

namespace PrintFormat {

// Fixed-point, decimal: for 0 decimals.
inline constexpr long Fixed = 4112;
// Fixed-point, decimal, the decimal point always shown: for 1 or more.
inline constexpr long FixedPoint = 4368;
// The general form of a number of significant digits ("0.343", "4e-06",
// "112"): for values whose size a fixed number of decimals would hide,
// such as L/EA and values in imperial units.
inline constexpr long Significant = 0x10;
inline constexpr int SignificantDigits = 3;

}  // namespace PrintFormat
