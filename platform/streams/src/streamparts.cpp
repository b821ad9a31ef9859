// The registry of what objects bring within their records and do not own.
#include <algorithm>

#include "streamdiscard.h"

namespace {
std::vector<UnownedParts> &PartsOfRead() {
  static std::vector<UnownedParts> parts;
  return parts;
}
}  // namespace

void AddUnownedParts(UnownedParts parts) { PartsOfRead().push_back(parts); }

std::vector<TStreamableBase *> UnownedPartsOf(TStreamableBase *read, const std::vector<TStreamableBase *> &readWithin) {
  std::vector<TStreamableBase *> brought;
  if (!read) return brought;
  for (UnownedParts parts : PartsOfRead()) parts(read, readWithin, brought);
  // In the order of the stream, each once, never the object itself.
  std::vector<TStreamableBase *> ordered;
  for (TStreamableBase *o : readWithin)
    if (o != read && std::find(brought.begin(), brought.end(), o) != brought.end() &&
        std::find(ordered.begin(), ordered.end(), o) == ordered.end())
      ordered.push_back(o);
  return ordered;
}
