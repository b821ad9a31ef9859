// The UI tests run offscreen with one application object for the whole run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "application.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TQtApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
