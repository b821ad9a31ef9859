#include "generalnumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace analysis {

namespace {

constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The number of magnitude a = m x 2^-s (exact) times 10^k, rounded to the
// nearest integer, a tie to the even one: the rounding of the standard
// streams' (and printf's) exact conversion.
std::uint64_t ScaledRounded(std::uint64_t m, int s, int k) {
  const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[k];
  const std::uint64_t n = static_cast<std::uint64_t>(p >> s);
  const unsigned __int128 rest = p - (static_cast<unsigned __int128>(n) << s);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
  return n + ((rest > half || (rest == half && (n & 1))) ? 1 : 0);
}

void AppendDigits(std::string &text, std::uint32_t n, int width) {
  char digits[10];
  int i = 10;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n || 10 - i < width);
  text.append(digits + i, digits + 10);
}

}  // namespace

void AppendGeneral(std::string &text, double v) {
  const double a = std::fabs(v);
  if (a == 0.0) {
    text += std::signbit(v) ? "-0" : "0";
    return;
  }
  // The fixed form, worked out exactly in integers, for 1e-4 <= |v| <
  // 999999 (the double nearest 1e-4 lies above it: the exponent is never
  // below -4, and never above 5); every other number by std::to_chars.
  if (!(a >= 1e-4 && a < 999999.0)) {
    char digits[32];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 6);
    text.append(digits, r.ptr);
    return;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int s = 1075 - static_cast<int>(bits >> 52);  // a = m x 2^-s, 33 <= s <= 66 here
  // The most decimals (at most 9) that keep the rounded digits below
  // 10^6: six significant digits, k = 5 - the exponent of the scientific
  // form (a rounding up to 10^6 moves to the next exponent). A guess from
  // the magnitude (a x 10^k stays below 999999.5), then made exact.
  static constexpr double kBelow[] = {999999.5, 99999.95, 9999.995, 999.9995, 99.99995,
                                      9.999995, 0.9999995, 0.09999995, 0.009999995, 0.0009999995};
  int k = 0;
  while (k < 9 && a < kBelow[k + 1]) ++k;
  std::uint64_t n = ScaledRounded(m, s, k);
  while (n >= kPow10[6] && k > 0) n = ScaledRounded(m, s, --k);
  while (k < 9) {
    const std::uint64_t more = ScaledRounded(m, s, k + 1);
    if (more >= kPow10[6]) break;
    n = more;
    ++k;
  }
  if (std::signbit(v)) text += '-';
  const std::uint32_t whole = static_cast<std::uint32_t>(n / kPow10[k]);
  std::uint32_t fraction = static_cast<std::uint32_t>(n % kPow10[k]);
  AppendDigits(text, whole, 1);
  if (fraction == 0) return;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --k;
  }
  text += '.';
  AppendDigits(text, fraction, k);
}

}  // namespace analysis
