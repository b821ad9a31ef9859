// Stream registrations of the test classes.
#include "workspace_test.h"

namespace {
TStreamableClass regPart("Part", &Part::Build);
TStreamableClass regScenario("TestScenario", &TestScenario::Build);
TStreamableClass regDoc("TestDocument", &TestDoc::Build);
}  // namespace
