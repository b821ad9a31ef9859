// What the picture and the table of one earth-pressure case share: the
// stage, the case's title ("As Built", …) and the stage accessor that
// answers the case's result.
#pragma once

#include <string>

class EarthPressures;
class Stage;

class EarthPrPage {
 public:
  using ResultAccessorFn = const EarthPressures *(Stage::*)() const;

  EarthPrPage(Stage &stage, const std::string &title, ResultAccessorFn accessor)
      : stage_(stage), title_(title), accessor_(accessor) {}
  virtual ~EarthPrPage() = default;

  // The case's result, asked of the stage every time; null while the case
  // is not calculated.
  const EarthPressures *GetResult() const;
  ResultAccessorFn ResultAccessor() const { return accessor_; }
  const std::string &GetCaseTitle() const { return title_; }
  Stage &GetEarthPrStage() const { return stage_; }

 private:
  Stage &stage_;
  std::string title_;
  ResultAccessorFn accessor_;
};
