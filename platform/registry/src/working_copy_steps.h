// The steps of a store's work on the working copy of the settings file,
// named for tests, which act there as another program would.
#pragma once

#include <functional>
#include <string>

namespace bastra_registry_detail {

// For tests: what runs at each step of a store's work on the working copy,
// given the step's name and the file it concerns, so that a test acts
// there as a cleaner of temporary files would: "copy writing", the toolkit
// is about to write the copy (its name); "copy written", it has, and the
// copy is read back next; "copy read", its bytes are read, to be checked;
// "copy checking", those bytes stand for the toolkit's read of them (the
// name it reads); "file's keys checking", the settings file's likewise,
// for its keys; "checked", the copy's bytes were found whole, and are saved
// next.
using WorkingCopyStepHook = std::function<void(const std::string &step, const std::string &file)>;
void SetWorkingCopyStepHook(WorkingCopyStepHook hook);
void WorkingCopyStep(const char *step, const std::string &file);

}  // namespace bastra_registry_detail
