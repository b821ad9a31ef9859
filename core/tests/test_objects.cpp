/*
 * Registers a streamable builder for each test class and defines the default probe depth.
 */
#include "test_objects.h"

Length Probe::def_depth(2.0);

static TStreamableClass regProbe("Probe", &Probe::Build);
static TStreamableClass regProbeSet("ProbeSet", &ProbeSet::Build);
static TStreamableClass regTestLoad("TestLoad", &TestLoad::Build);
static TStreamableClass regStranger("Stranger", &Stranger::Build);
