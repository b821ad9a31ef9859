// Quantity<M,L,T>: a physical magnitude whose dimension is part of its type.
//
// M, L and T are the exponents of the kilogram, the metre and the second.
// The value is always held in SI base units (kg^M m^L s^T: a length in
// metres, a pressure in pascals, a unit weight in N/m^3); the unit symbol is
// text for display only and takes no part in arithmetic or comparison.
//
// A number becomes a quantity in base units through the explicit
// constructors (Quantity<0,1,0>(2.5) is 2.5 m), or in a unit through
// Quantity(number, unit) (Quantity<0,1,0>(250.0, SIUnits<double>::mm) is
// 0.25 m). It leaves as Value() (base units), As(unit) (a number in that
// unit) or ConvertTo(unit) (a display quantity: the number in the unit, with
// the unit's symbol -- not a value in base units, never to be computed with).
//
// Symbols: the constructor from a number and a unit, ConvertTo, the
// constructor from a number and a text, copying, assignment and Abs give a
// symbol; the in-place operators keep the left operand's; every other result
// (sums, differences, signs, scaling, products, quotients, powers, Zero)
// has an empty one.
// A quantity holds its symbol as a pointer to the one copy of that text
// kept for the whole run (quantity_detail::InternSymbol), so that copying
// a quantity copies no text; an empty symbol is no pointer at all.
//
// Exactly 61 dimensions exist (QuantityDimension below); naming any other
// Quantity<M,L,T> does not compile. Quantities of different dimensions meet
// only in the products and quotients declared at the end of this header.
// Arithmetic tests nothing: zero divisors, infinities and NaNs go straight
// into the IEEE 754 double arithmetic. Comparisons are exact.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <istream>
#include <ostream>
#include <memory>
#include <string>

#include "objstrm.h"

namespace quantity_detail {

struct Dim {
  int m, l, t;
};

// The dimensions of the system: eighteen with units of their own, 32 that
// only arise as products and quotients, and eleven kept for completeness.
inline constexpr Dim kDimensions[] = {
    // With catalogue units.
    {0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {1, 0, 0},
    {0, 0, 1}, {0, 1, -1}, {0, 1, -2}, {1, -3, 0}, {1, -1, 0}, {1, -2, 0},
    {1, 1, -2}, {1, 0, -2}, {1, -1, -2}, {1, -2, -2}, {1, 2, -2}, {-1, 0, 2},
    // Results of the dimension algebra only.
    {0, -1, 0}, {0, -2, 0}, {0, -3, 0}, {0, -4, 0}, {0, 6, 0}, {0, 8, 0},
    {-1, -1, 2}, {-1, -2, 2}, {-1, 1, 2}, {-1, 2, 2}, {-1, 3, 0}, {-1, 3, 2},
    {-1, 4, 2}, {-1, 5, 2}, {-1, 1, -2}, {-1, 4, -2}, {-2, 0, 4}, {1, -1, 2},
    {1, -4, 2}, {1, -1, -4}, {1, -3, -2}, {1, -4, -2}, {1, -5, -2}, {1, 3, -2},
    {1, 6, -2}, {2, -6, 0}, {2, 0, -4}, {2, 2, -4}, {2, 4, -4}, {2, -2, -4},
    {2, -3, -4}, {2, -4, -4},
    // Neither made nor taken by any operator.
    {0, -1, 1}, {0, -1, 2}, {0, 0, -1}, {-1, -3, 2}, {-1, 0, 0}, {-1, 1, 0},
    {-1, 2, 0}, {-2, 2, 4}, {-2, 4, 4}, {-2, 6, 0}, {-2, 6, 4},
};
static_assert(sizeof kDimensions / sizeof kDimensions[0] == 61);

constexpr bool IsDimension(int m, int l, int t) {
  for (const Dim &d : kDimensions)
    if (d.m == m && d.l == l && d.t == t) return true;
  return false;
}

// The stream class name "Quantity<M,L,T,double>", built at compile time.
struct ClassName {
  char text[40] = {};
  constexpr const char *c_str() const { return text; }
};

constexpr void AppendInt(ClassName &n, int &pos, int v) {
  if (v < 0) {
    n.text[pos++] = '-';
    v = -v;
  }
  char digits[12] = {};
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  while (k) n.text[pos++] = digits[--k];
}

constexpr void AppendText(ClassName &n, int &pos, const char *s) {
  while (*s) n.text[pos++] = *s++;
}

constexpr ClassName MakeClassName(int m, int l, int t) {
  ClassName n;
  int pos = 0;
  AppendText(n, pos, "Quantity<");
  AppendInt(n, pos, m);
  AppendText(n, pos, ",");
  AppendInt(n, pos, l);
  AppendText(n, pos, ",");
  AppendInt(n, pos, t);
  AppendText(n, pos, ",double>");
  return n;
}

template <int M, int L, int T>
inline constexpr ClassName kClassName = MakeClassName(M, L, T);

// Doubles travel least significant byte first, whatever the machine.
inline void WriteDoubleLE(opstream &os, double v) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  os.writeBytes(bytes, 8);
}

// The one copy of a symbol's text for the whole run, made on first use and
// never freed; null for the empty symbol. Safe to call from any thread.
const std::string *InternSymbol(const std::string &symbol);
// The text of a symbol held so; empty for null.
inline const std::string &SymbolText(const std::string *symbol) {
  static const std::string empty;
  return symbol ? *symbol : empty;
}

inline double ReadDoubleLE(ipstream &is) {
  unsigned char bytes[8];
  is.readBytes(bytes, 8);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

}  // namespace quantity_detail

// The 61 dimensions that exist.
template <int M, int L, int T>
concept QuantityDimension = quantity_detail::IsDimension(M, L, T);

template <int M, int L, int T, class V = double>
  requires(std::same_as<V, double> && QuantityDimension<M, L, T>)
class Quantity : public TStreamableBase {
 public:
  // Zero, every bit clear, with an empty symbol.
  Quantity() : value(0.0) {}
  // The number in SI base units, bit for bit, with an empty symbol.
  explicit Quantity(double v) : value(v) {}
  // Exact for every int; mostly written as Quantity<...>(0).
  explicit Quantity(int v) : value(static_cast<double>(v)) {}
  // The number in SI base units, unscaled whatever the text says, with the
  // text as symbol (the unit catalogue builds its constants so).
  Quantity(double v, const std::string &symbol) : value(v), units(quantity_detail::InternSymbol(symbol)) {}
  // A number given in a unit: number times the unit's factor, with the
  // unit's symbol.
  Quantity(double number, const Quantity &unit) : value(number * unit.value), units(unit.units) {}
  // An object for a stream to fill.
  explicit Quantity(StreamableInit) : value(0.0) {}
  Quantity(const Quantity &other) : TStreamableBase(), value(other.value), units(other.units) {}
  ~Quantity() override {}

  Quantity &operator=(const Quantity &other) {
    if (this == &other) return *this;
    value = other.value;
    units = other.units;
    return *this;
  }

  // The magnitude in SI base units.
  double Value() const { return value; }
  // A copy of the unit symbol; empty when there is none.
  std::string Units() const { return quantity_detail::SymbolText(units); }

  // Sums, differences and signs: empty symbol.
  Quantity operator+(const Quantity &o) const { return Quantity(value + o.value); }
  Quantity operator-(const Quantity &o) const { return Quantity(value - o.value); }
  Quantity operator+() const { return Quantity(value); }
  Quantity operator-() const { return Quantity(-value); }
  // In place: the left operand keeps its symbol.
  Quantity &operator+=(const Quantity &o) {
    value += o.value;
    return *this;
  }
  Quantity &operator-=(const Quantity &o) {
    value -= o.value;
    return *this;
  }

  // Scaling by numbers: empty symbol; a true division, never a
  // multiplication by the reciprocal.
  Quantity operator*(double n) const { return Quantity(value * n); }
  Quantity operator/(double n) const { return Quantity(value / n); }
  Quantity operator*(int n) const { return Quantity(value * static_cast<double>(n)); }
  Quantity operator/(int n) const { return Quantity(value / static_cast<double>(n)); }
  Quantity &operator*=(double n) {
    value *= n;
    return *this;
  }
  Quantity &operator/=(double n) {
    value /= n;
    return *this;
  }
  Quantity &operator*=(int n) {
    value *= static_cast<double>(n);
    return *this;
  }
  Quantity &operator/=(int n) {
    value /= static_cast<double>(n);
    return *this;
  }
  Quantity &operator*=(const Quantity<0, 0, 0, double> &f) {
    value *= f.Value();
    return *this;
  }
  Quantity &operator/=(const Quantity<0, 0, 0, double> &f) {
    value /= f.Value();
    return *this;
  }

  // Exact comparisons of the values; symbols are never read.
  bool operator==(const Quantity &o) const { return value == o.value; }
  bool operator!=(const Quantity &o) const { return value != o.value; }
  bool operator<(const Quantity &o) const { return value < o.value; }
  bool operator<=(const Quantity &o) const { return value <= o.value; }
  bool operator>(const Quantity &o) const { return value > o.value; }
  bool operator>=(const Quantity &o) const { return value >= o.value; }

  static Quantity Zero() { return Quantity(0); }
  // The magnitude, keeping the symbol.
  Quantity Abs() const { return Quantity(std::fabs(value), units, SymbolTag{}); }

  // This quantity as a number in the unit, with the unit's symbol: for
  // display only.
  Quantity ConvertTo(const Quantity &unit) const { return Quantity(value / unit.value, unit.units, SymbolTag{}); }
  // This quantity as a bare number in the unit.
  double As(const Quantity &unit) const { return value / unit.value; }

  // Streaming. The record is the value (8 bytes, IEEE 754, least
  // significant byte first) and the symbol (a stream string); class
  // version 1. Fourteen dimensions are registered with the stream library.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object(dynamic_cast<Quantity *>(obj)) {}
    void *Read(ipstream &is, uint32 /*version*/) const override {
      if (!object) is.Fail(std::string("record of another class read as ") + ClassName());
      object->value = quantity_detail::ReadDoubleLE(is);
      std::string symbol;
      is >> symbol;
      object->units = quantity_detail::InternSymbol(symbol);
      return static_cast<TStreamableBase *>(object);
    }
    void Write(opstream &os) const override {
      if (!object) return;
      quantity_detail::WriteDoubleLE(os, object->value);
      os << (os.ValuesOnly() ? std::string() : quantity_detail::SymbolText(object->units));
    }
    uint32 ClassVersion() const override { return 1; }

   private:
    Quantity *object;
  };

  static opstream &writeRef(opstream &os, const Quantity &q) {
    os.writeObject(&q, 0, 1);
    return os;
  }
  static opstream &writePtr(opstream &os, const Quantity *q) {
    os.writeObjectPointer(q, 1);
    return os;
  }
  // Overwrites value and symbol of q in place. A value read in place is
  // often a local that the reader drops, and no record refers to a
  // quantity: the stream forgets it, so a reference to it is the stream
  // error rather than its address.
  static ipstream &readRef(ipstream &is, Quantity &q) {
    is.readTransient(q);
    return is;
  }
  // q becomes the quantity of the record (a new one belongs to the caller)
  // or null for a null record; a record of another class is the stream
  // error, and q is then null.
  static ipstream &readPtr(ipstream &is, Quantity *&q) {
    q = nullptr;
    q = ReadTypedPointer<Quantity>(is, ClassName());
    return is;
  }

  // The stream class name, "Quantity<M,L,T,double>".
  static constexpr const char *ClassName() { return quantity_detail::kClassName<M, L, T>.c_str(); }
  std::string StreamableName() const override { return ClassName(); }
  // Build function handed to the stream library.
  static TStreamer *Build(TStreamableBase *obj) {
    if (obj) return new Streamer(obj);
    std::unique_ptr<Quantity> made(new Quantity(streamableInit));
    TStreamer *streamer = new Streamer(made.get());
    made.release();
    return streamer;
  }

 private:
  struct SymbolTag {};
  // The value with a symbol already held.
  Quantity(double v, const std::string *symbol, SymbolTag) : value(v), units(symbol) {}

  double value;
  const std::string *units = nullptr;
};

// Every dimension is instantiated once, in corelib.
#define QUANTITY_FOR_EACH_DIMENSION(X)                                                            \
  X(0, 0, 0) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(0, 4, 0) X(1, 0, 0) X(0, 0, 1) X(0, 1, -1)         \
  X(0, 1, -2) X(1, -3, 0) X(1, -1, 0) X(1, -2, 0) X(1, 1, -2) X(1, 0, -2) X(1, -1, -2)            \
  X(1, -2, -2) X(1, 2, -2) X(-1, 0, 2) X(0, -1, 0) X(0, -2, 0) X(0, -3, 0) X(0, -4, 0)            \
  X(0, 6, 0) X(0, 8, 0) X(-1, -1, 2) X(-1, -2, 2) X(-1, 1, 2) X(-1, 2, 2) X(-1, 3, 0)             \
  X(-1, 3, 2) X(-1, 4, 2) X(-1, 5, 2) X(-1, 1, -2) X(-1, 4, -2) X(-2, 0, 4) X(1, -1, 2)           \
  X(1, -4, 2) X(1, -1, -4) X(1, -3, -2) X(1, -4, -2) X(1, -5, -2) X(1, 3, -2) X(1, 6, -2)         \
  X(2, -6, 0) X(2, 0, -4) X(2, 2, -4) X(2, 4, -4) X(2, -2, -4) X(2, -3, -4) X(2, -4, -4)          \
  X(0, -1, 1) X(0, -1, 2) X(0, 0, -1) X(-1, -3, 2) X(-1, 0, 0) X(-1, 1, 0) X(-1, 2, 0)            \
  X(-2, 2, 4) X(-2, 4, 4) X(-2, 6, 0) X(-2, 6, 4)

// The text form of a quantity: its stored value written with the stream's
// precision and format flags by WriteNumber (general notation with six significant digits
// on a fresh stream), then, only when the symbol is not empty, one blank
// and the symbol as stored ("m^2" with its superscript marker). No fill, no
// end of line. Nothing is converted: a display quantity (ConvertTo) writes
// its display number and symbol.
// Writes a number with the stream's precision, format flags and locale,
// except that a finite value written as nothing but zeros carries no minus
// sign: -0.3 to no decimals is "0", never "-0". Every printed value (the
// text form of quantities, the numbers of tables) goes through it.
std::ostream &WriteNumber(std::ostream &os, double value);

// The same texts without a stream where they are written on every trial of
// a search. std::to_chars in the general form with six digits is what a
// fresh stream writes in the classic locale; in any other global locale
// they are written by a stream.
// Whether the global C++ locale is the classic one (ask once per report:
// the comparison is not free).
bool ClassicGlobalLocale();
// Appends what a fresh stream in the classic locale writes for v (`os << v`).
void AppendGeneral(std::string &text, double v);
// Appends what a fresh stream in the global locale writes for v; classic is
// ClassicGlobalLocale().
void AppendStreamed(std::string &text, double v, bool classic);
// Appends what WriteNumber writes for v on a fresh stream in the global
// locale: a finite value written as nothing but zeros carries no sign.
void AppendWrittenNumber(std::string &text, double v);

template <int M, int L, int T>
std::ostream &operator<<(std::ostream &os, const Quantity<M, L, T, double> &q) {
  os.width(0);
  WriteNumber(os, q.Value());
  const std::string symbol = q.Units();
  if (!symbol.empty()) os << ' ' << symbol;
  return os;
}

// The text form above, as a fresh stream in the global locale writes it.
template <int M, int L, int T>
std::string StreamText(const Quantity<M, L, T, double> &q) {
  std::string text;
  AppendWrittenNumber(text, q.Value());
  const std::string symbol = q.Units();
  if (!symbol.empty()) {
    text += ' ';
    text += symbol;
  }
  return text;
}

// Reads the text form back: a number into the value, unconverted, then the
// next blank-delimited word of the same line into the symbol. A number
// with nothing after it on its line reads with an empty symbol and leaves
// the stream good. A text that does not begin with a number fails the
// stream and leaves q as it was.
template <int M, int L, int T>
std::istream &operator>>(std::istream &is, Quantity<M, L, T, double> &q) {
  double v = 0.0;
  if (!(is >> v)) return is;
  std::string symbol;
  while (is.peek() == ' ' || is.peek() == '\t') is.get();
  if (is.peek() != std::char_traits<char>::eof() && is.peek() != '\n' && is.peek() != '\r') is >> symbol;
  if (is.eof() && !is.bad()) is.clear(std::ios::eofbit);
  q = Quantity<M, L, T, double>(v, symbol);
  return is;
}

#define QUANTITY_EXTERN_INSTANCE(M, L, T) extern template class Quantity<M, L, T, double>;
QUANTITY_FOR_EACH_DIMENSION(QUANTITY_EXTERN_INSTANCE)
#undef QUANTITY_EXTERN_INSTANCE

// Builds the stream registrations of the quantities and then the unit
// catalogue the first time one of these objects is made, and tears both
// down in reverse when the last one goes. Every file that includes this
// header holds one, ahead of its own static objects, so quantities and
// units are ready for the static initialisation of any file or library
// that uses them, and outlive it.
class QuantityLibraryInit {
 public:
  QuantityLibraryInit();
  ~QuantityLibraryInit();
  QuantityLibraryInit(const QuantityLibraryInit &) = delete;
  QuantityLibraryInit &operator=(const QuantityLibraryInit &) = delete;
};
static QuantityLibraryInit quantityLibraryInit_;

#include "dimension_algebra.h"
