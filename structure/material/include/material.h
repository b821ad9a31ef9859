// Structural materials of walls: steel, concrete and a material of the
// user's own. A material holds a density and a Young's modulus, in SI base
// units, and knows the range of each that its kind accepts.
//
// Ranges (EN 1993-1-1 3.2.6, EN 1992-1-1 Table 3.1, EN 1991-1-1 Annex A):
//   steel     E 190 to 220 GPa (default 210), density 7500 to 8100 kg/m^3
//             (default 7850);
//   concrete  E 5 to 60 GPa (default 33, Ecm of C30/37), density 1500 to
//             3000 kg/m^3 (default 2400);
//   custom    any positive finite value (defaults those of concrete).
// The modulus ranges do not overlap, so a modulus alone names the kind
// that accepts it (the import of old job files relies on it).
#pragma once

#include <iosfwd>
#include <string>

#include "engobj.h"
#include "objstrm.h"
#include "quantity.h"
#include "quantityuihelper.h"

class TRegKey;

using Density_t = Quantity<1, -3, 0, double>;
using Modulus_t = Quantity<1, -1, -2, double>;

class Material : public TStreamableBase {
 public:
  class Streamer;

  Material(const Material &other) = default;
  Material &operator=(const Material &other);
  ~Material() override;

  // ---- the virtual operations, in the order of their slots
  // A new, independent copy of the same kind; the caller owns it.
  virtual Material *Clone() const = 0;
  // The kind's key: "Steel", "Concrete", "CustomMaterial" (also its stream
  // record name and the stem of its registry values).
  virtual std::string Key() const = 0;
  // The kind's display text, by which choosers list materials.
  virtual std::string Type() const = 0;
  virtual Density_t MinDensity() const = 0;
  virtual Density_t MaxDensity() const = 0;
  virtual Modulus_t MinYoungsModulus() const = 0;
  virtual Modulus_t MaxYoungsModulus() const = 0;
  // Registry values "<Key>Density" and "<Key>YoungsModulus" under the key
  // the caller opened. A stored value outside the kind's range raises the
  // setter's InvalidInput; values applied before it stay applied.
  virtual void LoadDefaults(const TRegKey &key);
  virtual void SaveDefaults(const TRegKey &key) const;
  virtual void SaveFactoryDefaults(const TRegKey &key) const;

  // ---- plain members
  Density_t Density() const { return density_; }
  Modulus_t YoungsModulus() const { return modulus_; }
  // Checking setters: InvalidInput "Material::Density" or
  // "Material::YoungsModulus" with the value in SI base units when the
  // kind does not accept it; the material is then unchanged.
  void Density(const Density_t &d);
  void YoungsModulus(const Modulus_t &e);
  // Inside the kind's range, both bounds allowed; never true for a value
  // that is not finite or not above zero.
  bool IsValidDensity(const Density_t &d) const;
  bool IsValidYoungsModulus(const Modulus_t &e) const;
  bool IsValid() const { return IsValidDensity(density_) && IsValidYoungsModulus(modulus_); }

  // The material's lines of a printout: "Type", "Density" and "Young's
  // modulus", each "label = value unit" and an end of line, in the output
  // units of SI or imperial printing.
  void PrintProperties(std::ostream &os, const OutputParams &params) const;

  std::string StreamableName() const override { return Key(); }

  // Pointer records of any kind; a record of another class is the stream
  // error. A new material belongs to the caller.
  static ipstream &readPtr(ipstream &is, Material *&m);
  static opstream &writePtr(opstream &os, const Material *m);

  // A new material of the first kind whose modulus range holds e (steel,
  // concrete, then custom), with e and d; a custom material when that kind
  // refuses d. Null when no kind accepts the values (not positive, not
  // finite). The caller owns it. The import of old job files uses it.
  static Material *CreateForModulus(const Modulus_t &e, const Density_t &d);

 protected:
  Material(const Modulus_t &e, const Density_t &d) : density_(d), modulus_(e) {}
  explicit Material(StreamableInit) {}
  // The stem's registry defaults, for the kinds' factory values.
  void SaveValues(const TRegKey &key, const Modulus_t &e, const Density_t &d) const;

 private:
  Density_t density_;
  Modulus_t modulus_;
};

// The record of the base part (class version 1): density and Young's
// modulus as quantity records.
class Material::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Material *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  Material *object_;
};

// A kind's record: the base part (its version, then its record); class
// version 1 for each kind.
#define BASTRA_MATERIAL_KIND(Class)                                          \
 public:                                                                     \
  class Streamer : public Material::Streamer {                               \
   public:                                                                   \
    explicit Streamer(TStreamableBase *obj) : Material::Streamer(obj) {}     \
    uint32 ClassVersion() const override { return 1; }                       \
    void *Read(ipstream &is, uint32 version) const override;                 \
    void Write(opstream &os) const override;                                 \
  };                                                                         \
  static TStreamer *Build(TStreamableBase *obj);                             \
  static ipstream &readRef(ipstream &is, Class &m);                          \
  static opstream &writeRef(opstream &os, const Class &m);

class Steel : public Material {
  BASTRA_MATERIAL_KIND(Steel)
 public:
  static const Density_t minDensity, maxDensity, defDensity;
  static const Modulus_t minYoungsModulus, maxYoungsModulus, defYoungsModulus;

  Steel();
  Steel(const Modulus_t &e, const Density_t &d);
  explicit Steel(StreamableInit i) : Material(i) {}

  Material *Clone() const override { return new Steel(*this); }
  std::string Key() const override { return "Steel"; }
  std::string Type() const override;
  Density_t MinDensity() const override { return minDensity; }
  Density_t MaxDensity() const override { return maxDensity; }
  Modulus_t MinYoungsModulus() const override { return minYoungsModulus; }
  Modulus_t MaxYoungsModulus() const override { return maxYoungsModulus; }
  void SaveFactoryDefaults(const TRegKey &key) const override;
};

class Concrete : public Material {
  BASTRA_MATERIAL_KIND(Concrete)
 public:
  static const Density_t minDensity, maxDensity, defDensity;
  static const Modulus_t minYoungsModulus, maxYoungsModulus, defYoungsModulus;

  Concrete();
  Concrete(const Modulus_t &e, const Density_t &d);
  explicit Concrete(StreamableInit i) : Material(i) {}

  Material *Clone() const override { return new Concrete(*this); }
  std::string Key() const override { return "Concrete"; }
  std::string Type() const override;
  Density_t MinDensity() const override { return minDensity; }
  Density_t MaxDensity() const override { return maxDensity; }
  Modulus_t MinYoungsModulus() const override { return minYoungsModulus; }
  Modulus_t MaxYoungsModulus() const override { return maxYoungsModulus; }
  void SaveFactoryDefaults(const TRegKey &key) const override;
};

// Any positive finite density and modulus.
class CustomMaterial : public Material {
  BASTRA_MATERIAL_KIND(CustomMaterial)
 public:
  static const Density_t defDensity;
  static const Modulus_t defYoungsModulus;

  CustomMaterial();
  CustomMaterial(const Modulus_t &e, const Density_t &d);
  explicit CustomMaterial(StreamableInit i) : Material(i) {}

  Material *Clone() const override { return new CustomMaterial(*this); }
  std::string Key() const override { return "CustomMaterial"; }
  std::string Type() const override;
  Density_t MinDensity() const override;
  Density_t MaxDensity() const override;
  Modulus_t MinYoungsModulus() const override;
  Modulus_t MaxYoungsModulus() const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
};

#undef BASTRA_MATERIAL_KIND

// The unit helper of every Young's modulus: the pressure units, with GPa
// and tonf/ft^2 as the SI and imperial defaults.
class ModulusUIHelper : public QuantityUIHelper<Modulus_t> {
 public:
  explicit ModulusUIHelper(bool si) : QuantityUIHelper<Modulus_t>(si) {}
  ~ModulusUIHelper() override {}
  Modulus_t DefaultSI() const override;
  Modulus_t DefaultImperial() const override;
};
