// The property sheets of the surcharges. Every sheet has a Loading page
// (depth, and the kind's magnitude) and the Duration page; the uniform
// surcharge's Loading page adds the load type; the finite kinds add a
// Dimensions page and the Methods page, which also edits the node interval
// shared by every finite surcharge of the program. The pages write into
// the surcharge the sheet was given (a clone the caller copies back on OK).
#pragma once

#include <memory>

#include "actionui.h"
#include "controls.h"
#include "depthedit.h"
#include "linestrip.h"
#include "objcombo.h"
#include "pointarea.h"
#include "quantityedit.h"
#include "surchmethod.h"
#include "uniform.h"

class UnitBuddy;

class Surcharge::UI : public Action::UI {
 public:
  class LoadingPage;

  UI(Surcharge &surcharge, const Params &params, TWindow *parent);
  ~UI() override;

  // The Duration page.
  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 46; }
  Surcharge &GetSurcharge() const { return surcharge_; }

  // A clone of the surcharge with the registry defaults loaded. Loading a
  // finite surcharge's defaults also sets the class-wide node interval;
  // the interval held before is put back, so that Defaults changes nothing
  // outside the clone. registryInterval (when given) receives the
  // registry's interval. Throws what LoadDefaults throws.
  std::unique_ptr<Surcharge> DefaultsClone(surch::Length *registryInterval = nullptr) const;

 protected:
  // The titles' strings of surchargelib.
  static std::string Title(unsigned id);

 private:
  Surcharge &surcharge_;
};

class Surcharge::UI::LoadingPage : public PropertyPage {
 public:
  explicit LoadingPage(Surcharge::UI *sheet);
  ~LoadingPage() override;

  // The depth (0 or more); the type row hidden, and the magnitude row
  // hidden for a page without a magnitude.
  void SetupWindow() override;
  // A refused value is shown and keeps the sheet open.
  bool SaveData() override;
  // The registry defaults of a clone; the surcharge is unchanged.
  void LoadDefaults() override;

  DepthEdit *GetDepthEdit() const { return depth_; }

 protected:
  // Whether the page has a magnitude row (the kinds' pages).
  virtual bool HasMagnitude() const { return false; }
  Surcharge::UI *sheet_;
  DepthEdit *depth_;
};

class UniformSurcharge::UI : public Surcharge::UI {
 public:
  class LoadingPage;

  UI(UniformSurcharge &surcharge, const Params &params, TWindow *parent);
  ~UI() override;

  // Loading, then Duration.
  void SetupMiddlePages() override;
  UniformSurcharge &GetUniformSurcharge() const { return uniform_; }

 private:
  UniformSurcharge &uniform_;
};

class UniformSurcharge::UI::LoadingPage : public Surcharge::UI::LoadingPage {
 public:
  // The load types, at the position of their representation.
  class RepresentationBox : public TComboBox {
   public:
    RepresentationBox(TWindow *parent, int id);
    void SetupWindow() override;
    // The eight entries, once the window exists.
    void Fill();
  };

  explicit LoadingPage(UniformSurcharge::UI *sheet);
  ~LoadingPage() override;

  void SetupWindow() override;
  // The depth, then the pressure; a typical load type then sets its own
  // pressure.
  bool SaveData() override;
  void LoadDefaults() override;

  // Sets the chosen load type on the surcharge at once and shows its
  // pressure.
  void CBNSelChangeRepresentation();
  // The pressure is typed only for a custom load.
  void CeMagnitude(TCommandEnabler &ce);

  QuantityEdit<surch::Pressure> *GetMagnitudeEdit() const { return magnitude_; }
  RepresentationBox *GetRepresentationBox() const { return type_; }

 protected:
  bool HasMagnitude() const override { return true; }

 private:
  void Show(const UniformSurcharge &surcharge);
  void UpdateMagnitude();
  UniformSurcharge::UI *uniform_;
  QuantityEdit<surch::Pressure> *magnitude_;
  RepresentationBox *type_;
  TStatic *typeLabel_;
  // Set until the page is set up and while it selects a type itself:
  // only the user's choice changes the surcharge.
  bool quiet_ = true;
};

class FiniteSurcharge::UI : public Surcharge::UI {
 public:
  class MethodPage;

  UI(FiniteSurcharge &surcharge, const Params &params, TWindow *parent);
  ~UI() override;

  // Duration, then Methods.
  void SetupMiddlePages() override;
  FiniteSurcharge &GetFiniteSurcharge() const { return finite_; }

 private:
  FiniteSurcharge &finite_;
};

// The pairs of surcharge class and method class that work together, by
// class name (StreamableName).
class ValidSurchargeMethods {
 public:
  static bool Allows(const std::string &surchargeClass, const std::string &methodClass);
};

class FiniteSurcharge::UI::MethodPage : public PropertyPage {
 public:
  // A new object of each method the surcharge's class allows, in the
  // order Boussinesq, Hybrid Elastic, Terzaghi, Wedge, Krey.
  class MethodBox : public ObjectComboBox<SurchargeMethod> {
   public:
    MethodBox(const FiniteSurcharge &surcharge, TWindow *parent, int id);
  };

  explicit MethodPage(FiniteSurcharge::UI *sheet);
  ~MethodPage() override;

  // The surcharge's method and reflection; the class-wide interval.
  void SetupWindow() override;
  // A clone of the chosen method (none chosen: the surcharge keeps its
  // own), the reflection, then the class-wide interval.
  bool SaveData() override;
  // The defaults clone's method and reflection, and the registry's
  // interval; neither the surcharge nor the interval changes.
  void LoadDefaults() override;

  // Selects the method and shows the surcharge's reflection.
  void SetMethod(const SurchargeMethod *method);
  // The reflection row for an elastic method only.
  void CeReflection(TCommandEnabler &ce);

  MethodBox *GetMethodBox() const { return methods_; }
  QuantityEdit<surch::Ratio> *GetReflectionEdit() const { return reflection_; }
  QuantityEdit<surch::Length> *GetIntervalEdit() const { return interval_; }

 private:
  void ShowReflection(const FiniteSurcharge &surcharge);
  void UpdateReflection();
  FiniteSurcharge::UI *sheet_;
  MethodBox *methods_;
  QuantityEdit<surch::Ratio> *reflection_;
  TStatic *reflectionLabel_;
  QuantityEdit<surch::Length> *interval_;
};

// The Loading page of a finite kind K whose magnitude is the quantity Q.
template <class K, class Q>
class FiniteLoadingPage : public Surcharge::UI::LoadingPage {
 public:
  explicit FiniteLoadingPage(Surcharge::UI *sheet);
  ~FiniteLoadingPage() override;

  void SetupWindow() override;
  // The depth, then the magnitude (also after a refused depth).
  bool SaveData() override;
  void LoadDefaults() override;

  QuantityEdit<Q> *GetMagnitudeEdit() const { return magnitude_; }

 protected:
  bool HasMagnitude() const override { return true; }

 private:
  K &Kind() const { return dynamic_cast<K &>(sheet_->GetSurcharge()); }
  QuantityEdit<Q> *magnitude_;
};

// The Dimensions page of every finite kind: one row per field the kind
// has (offset; width; offset along; width along), the other rows hidden.
class SurchargeDimensionsPage : public PropertyPage {
 public:
  enum Row { Offset, Width, OffsetAlong, WidthAlong, Rows };

  SurchargeDimensionsPage(Surcharge::UI *sheet, std::initializer_list<Row> rows);
  ~SurchargeDimensionsPage() override;

  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

  // The edit of a row; null for a row the kind does not have.
  QuantityEdit<surch::Length> *GetEdit(Row row) const { return edits_[row]; }

 protected:
  virtual surch::Length Get(const Surcharge &surcharge, Row row) const = 0;
  virtual void Set(Surcharge &surcharge, Row row, const surch::Length &value) = 0;
  Surcharge::UI *sheet_;

 private:
  void Show(const Surcharge &surcharge);
  QuantityEdit<surch::Length> *edits_[Rows] = {};
};

class LineSurcharge::UI : public FiniteSurcharge::UI {
 public:
  using LoadingPage = FiniteLoadingPage<LineSurcharge, surch::LineForce>;
  class DimensionsPage;
  UI(LineSurcharge &surcharge, const Params &params, TWindow *parent);
  // Loading, Dimensions, then Duration and Methods.
  void SetupMiddlePages() override;
};

class StripSurcharge::UI : public FiniteSurcharge::UI {
 public:
  using LoadingPage = FiniteLoadingPage<StripSurcharge, surch::Pressure>;
  class DimensionsPage;
  UI(StripSurcharge &surcharge, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
};

class PointSurcharge::UI : public FiniteSurcharge::UI {
 public:
  using LoadingPage = FiniteLoadingPage<PointSurcharge, surch::Force>;
  class DimensionsPage;
  UI(PointSurcharge &surcharge, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
};

class AreaSurcharge::UI : public FiniteSurcharge::UI {
 public:
  using LoadingPage = FiniteLoadingPage<AreaSurcharge, surch::Pressure>;
  class DimensionsPage;
  UI(AreaSurcharge &surcharge, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
};

class LineSurcharge::UI::DimensionsPage : public SurchargeDimensionsPage {
 public:
  explicit DimensionsPage(Surcharge::UI *sheet) : SurchargeDimensionsPage(sheet, {Offset}) {}

 protected:
  surch::Length Get(const Surcharge &surcharge, Row row) const override;
  void Set(Surcharge &surcharge, Row row, const surch::Length &value) override;
};

class StripSurcharge::UI::DimensionsPage : public SurchargeDimensionsPage {
 public:
  explicit DimensionsPage(Surcharge::UI *sheet) : SurchargeDimensionsPage(sheet, {Offset, Width}) {}

 protected:
  surch::Length Get(const Surcharge &surcharge, Row row) const override;
  void Set(Surcharge &surcharge, Row row, const surch::Length &value) override;
};

class PointSurcharge::UI::DimensionsPage : public SurchargeDimensionsPage {
 public:
  explicit DimensionsPage(Surcharge::UI *sheet) : SurchargeDimensionsPage(sheet, {Offset, OffsetAlong}) {}

 protected:
  surch::Length Get(const Surcharge &surcharge, Row row) const override;
  void Set(Surcharge &surcharge, Row row, const surch::Length &value) override;
};

class AreaSurcharge::UI::DimensionsPage : public SurchargeDimensionsPage {
 public:
  explicit DimensionsPage(Surcharge::UI *sheet)
      : SurchargeDimensionsPage(sheet, {Offset, OffsetAlong, Width, WidthAlong}) {}

 protected:
  surch::Length Get(const Surcharge &surcharge, Row row) const override;
  void Set(Surcharge &surcharge, Row row, const surch::Length &value) override;
};
