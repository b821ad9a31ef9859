#include "settings_notices.h"

#include <cstdio>
#include <set>
#include <vector>

#include "registry.h"

namespace bastra_registry_detail {
namespace {

RegistryNotice notice = nullptr;

// The texts told, and those still to be told once a notice is installed.
std::set<std::string> &Told() {
  static std::set<std::string> told;
  return told;
}
std::vector<std::string> &PendingNotices() {
  static std::vector<std::string> pending;
  return pending;
}

// The holds of this thread (HoldNoticesBack), and what was told meanwhile.
thread_local int holds = 0;
thread_local std::vector<std::string> heldBack;

void Deliver(const std::string &text) {
  if (holds > 0)
    heldBack.push_back(text);
  else if (notice)
    notice(text);
  else
    PendingNotices().push_back(text);
}

}  // namespace

void TellUnreadable(const std::string &file, const std::string &reason) {
  // Once for each file: the reason may change while the file stays unread.
  static std::set<std::string> files;
  if (!files.insert(file).second) return;
  Deliver("The settings file " + file + " cannot be read (" + reason +
          "). The program uses its default settings and leaves the file as it is.");
}

void TellTooLarge(const std::string &file) {
  TellSettingsNotice("The settings file " + file + " cannot be written (it would be larger than " +
                     std::to_string(kMaxSettingsFileSize >> 20) +
                     " MiB). The program leaves the file as it is and does not keep the settings changed.");
}

void TellKeptForTheRun(const std::string &file, const std::string &reason) {
  TellSettingsNotice("The settings file " + file + " cannot be written (" + reason +
                     "). The program keeps the settings changed until it ends and leaves the file as it is.");
}

void TellWrittenLater(const std::string &file, const std::string &reason) {
  TellSettingsNotice("The settings file " + file + " cannot be written now (" + reason +
                     "). The program keeps the settings changed and writes them to the file as soon as it can, "
                     "at the latest when it closes or is asked to end; it says so if it cannot.");
}

void HoldNoticesBack() { ++holds; }

void LetNoticesGo() {
  if (--holds > 0) return;
  std::vector<std::string> texts;
  texts.swap(heldBack);
  for (const std::string &text : texts) Deliver(text);
}

std::string SayNotSaved(const std::string &file, const std::string &reason) {
  const std::string text = "The settings changed in this run were not saved to the settings file " + file + " (" +
                           reason + ").";
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);  // a signal's end flushes nothing
  return text;
}

}  // namespace bastra_registry_detail

void TellSettingsNotice(const std::string &text) {
  if (bastra_registry_detail::Told().insert(text).second) bastra_registry_detail::Deliver(text);
}

void SetRegistryNotice(RegistryNotice n) {
  using namespace bastra_registry_detail;
  notice = n;
  if (!notice) return;
  std::vector<std::string> pending;
  pending.swap(PendingNotices());
  for (const std::string &text : pending) notice(text);
}
