// Whether the horizons keep the blocks of points they free for the next
// ones. Not under the address sanitizer: there every block is an
// allocation of its own, so that a use after free is still seen.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepFreedPointBlocks = false;
#else
inline constexpr bool kKeepFreedPointBlocks = true;
#endif
