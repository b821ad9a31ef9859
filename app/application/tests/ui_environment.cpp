// The program library tests of the property sheet need one application object,
// offscreen, for the whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "application.h"

namespace {
class UiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QApplication::instance()) app_ = std::make_unique<TQtApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "app_tests";
  char *argv_[2] = {name_, nullptr};
  std::unique_ptr<TQtApplication> app_;
};

const auto *registered = ::testing::AddGlobalTestEnvironment(new UiEnvironment);
}  // namespace
