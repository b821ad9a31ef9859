// The 61 quantity dimensions, the dimension algebra and the stream
// registrations of the fourteen dimensions that document files hold.
#include "quantity.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_set>

#include "quantity_init.h"

const std::string *quantity_detail::InternSymbol(const std::string &symbol) {
  if (symbol.empty()) return nullptr;
  // Made on first use and never destroyed: quantities of static objects may
  // outlive every other static. The set's nodes never move.
  static std::mutex *const lock = new std::mutex;
  static std::unordered_set<std::string> *const symbols = new std::unordered_set<std::string>;
  std::lock_guard<std::mutex> guard(*lock);
  return &*symbols->insert(symbol).first;
}

#define QUANTITY_INSTANCE(M, L, T) template class Quantity<M, L, T, double>;
QUANTITY_FOR_EACH_DIMENSION(QUANTITY_INSTANCE)
#undef QUANTITY_INSTANCE

namespace {

// The registered dimensions, in the order of registration.
#define QUANTITY_FOR_EACH_STREAMED(X)                                                             \
  X(0, 0, 0) X(0, 0, 1) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(1, 0, 0) X(1, -1, 0) X(1, -2, 0)        \
  X(1, -3, 0) X(1, 1, -2) X(1, 0, -2) X(-1, 0, 2) X(1, -1, -2) X(1, -2, -2)

struct Registration {
  const char *name;
  BUILDER build;
};

#define QUANTITY_REGISTRATION(M, L, T) {Quantity<M, L, T>::ClassName(), &Quantity<M, L, T>::Build},
constinit const Registration kRegistrations[] = {QUANTITY_FOR_EACH_STREAMED(QUANTITY_REGISTRATION)};
#undef QUANTITY_REGISTRATION

constexpr std::size_t kRegistrationCount = sizeof kRegistrations / sizeof kRegistrations[0];
static_assert(kRegistrationCount == 14);

// Storage for the registrations, built and destroyed explicitly so that
// their lifetime brackets that of the unit catalogue.
union RegistrationSlot {
  constexpr RegistrationSlot() {}
  ~RegistrationSlot() {}
  TStreamableClass reg;
};
RegistrationSlot registrationSlots[kRegistrationCount];
std::size_t registrationsMade = 0;

}  // namespace

void RegisterQuantityClasses() {
  // Each registration is made at most once, in table order.
  while (registrationsMade < kRegistrationCount) {
    const Registration &r = kRegistrations[registrationsMade];
    std::construct_at(&registrationSlots[registrationsMade].reg, r.name, r.build, -1, 1u);
    ++registrationsMade;
  }
}

void UnregisterQuantityClasses() {
  while (registrationsMade > 0) {
    --registrationsMade;
    std::destroy_at(&registrationSlots[registrationsMade].reg);
  }
}

std::ostream &WriteNumber(std::ostream &os, double value) {
  if (std::signbit(value) && std::isfinite(value)) {
    std::ostringstream text;
    text.imbue(os.getloc());
    text.flags(os.flags());
    text.precision(os.precision());
    text << value;
    // Only zeros (and the sign, point and exponent): the value rounds to 0.
    if (text.str().find_first_of("123456789") == std::string::npos) return os << -value;
  }
  return os << value;
}

bool ClassicGlobalLocale() { return std::locale() == std::locale::classic(); }

void AppendGeneral(std::string &text, double v) {
  char digits[32];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 6);
  text.append(digits, r.ptr);
}

void AppendStreamed(std::string &text, double v, bool classic) {
  if (classic) {
    AppendGeneral(text, v);
    return;
  }
  std::ostringstream os;
  os << v;
  text += os.str();
}

void AppendWrittenNumber(std::string &text, double v) {
  if (!ClassicGlobalLocale()) {
    std::ostringstream os;
    WriteNumber(os, v);
    text += os.str();
    return;
  }
  const std::size_t start = text.size();
  AppendGeneral(text, v);
  if (std::signbit(v) && std::isfinite(v) && text.find_first_of("123456789", start) == std::string::npos) {
    text.resize(start);
    AppendGeneral(text, -v);
  }
}
