// The formulas of each surcharge method for each surcharge shape. Every
// class is stateless; the methods keep one instance of each and choose it
// by the surcharge's class.
#pragma once

#include "surchmethod.h"

// The shapes the methods tell apart.
enum class SurchargeShape { ParaStrip, PerpStrip, ParaLine, PerpLine, Area, Point, Other };

// The shape of a surcharge by its dynamic class, tested in the order
// parallel strip, perpendicular strip, parallel line, perpendicular line,
// area, point (a class derived from one of them is of its shape). The
// exact classes are recognised first, without a cast.
SurchargeShape ShapeOf(const Surcharge &s);

#define SURCHARGE_IMPLEMENTATION_OPS                                                                   \
  surch::Pressure VertStressAt(const Surcharge &s, const surch::Length &depth, const surch::Ratio &K,  \
                               const surch::Ratio &nu, const surch::Length &excavation) const override; \
  surch::Pressure HorzStressAt(const Surcharge &s, const surch::Length &depth, const surch::Ratio &K,  \
                               const surch::Ratio &nu, const surch::Length &excavation) const override;

// ---- Boussinesq (elastic half-space)

#define SURCHARGE_IMPLEMENTATION_BOTH                                                                       \
  void StressesAt(const Surcharge &s, const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu, \
                  const surch::Length &excavation, surch::Pressure &vertical, surch::Pressure &horizontal)      \
      const override;

class BoussinesqStripImp : public SurchargeMethod::Implementation {
 protected:
  // The angles of the strip seen from the point: a, the angle it
  // subtends, and d, the angle to its near edge; of them sin a and
  // cos(a + 2d). Not below the strip's level (z <= 0, or not a number)
  // there are none.
  struct Angles {
    double a, sinA, cosA2d;
  };
  static bool AnglesAt(const Surcharge &s, const surch::Length &depth, Angles &angles);
  // The in-plane strip term (q / pi)(a + sign sin a cos(a + 2d)), and the
  // angle a that the strip subtends; 0 at and above the strip's level.
  static double Term(const Surcharge &s, const Angles &angles, int sign);
  static double Term(const Surcharge &s, const surch::Length &depth, int sign);
  static double Angle(const Surcharge &s, const surch::Length &depth);
};
class BoussinesqParaStripImp : public BoussinesqStripImp {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
  SURCHARGE_IMPLEMENTATION_BOTH
};
class BoussinesqPerpStripImp : public BoussinesqStripImp {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
  SURCHARGE_IMPLEMENTATION_BOTH
};

class BoussinesqLineImp : public SurchargeMethod::Implementation {
 public:
  // 2 Q z^3 / (pi rho^4), both line forms.
  surch::Pressure VertStressAt(const Surcharge &s, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
};
class BoussinesqParaLineImp : public BoussinesqLineImp {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class BoussinesqPerpLineImp : public BoussinesqLineImp {
 public:
  surch::Pressure HorzStressAt(const Surcharge &s, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
};

class BoussinesqPointImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};

class BoussinesqAreaImp : public SurchargeMethod::Implementation {
 public:
  // The dimensionless part of a corner value that differs between the
  // vertical and the horizontal stress.
  class ShapeFunctor {
   public:
    virtual ~ShapeFunctor() = default;
    virtual double operator()(double z, double X, double Y) const = 0;
  };
  class VertShapeFunctor : public ShapeFunctor {
   public:
    double operator()(double z, double X, double Y) const override;
  };
  class HorzShapeFunctor : public ShapeFunctor {
   public:
    double operator()(double z, double X, double Y) const override;
  };
  SURCHARGE_IMPLEMENTATION_OPS
  SURCHARGE_IMPLEMENTATION_BOTH

 private:
  static double Stress(const Surcharge &s, const surch::Length &depth, const ShapeFunctor &shape);
};

// ---- Terzaghi (horizontal stress only; the vertical is Boussinesq's)

class TerzaghiParaLineImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class TerzaghiPointImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};

// ---- wedge and Krey (the vertical stress is the horizontal over K)

class WedgeMethodParaStripImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class WedgeMethodParaLineImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class WedgeMethodAreaImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class KreyParaStripImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class KreyParaLineImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
class KreyAreaImp : public SurchargeMethod::Implementation {
 public:
  SURCHARGE_IMPLEMENTATION_OPS
};
