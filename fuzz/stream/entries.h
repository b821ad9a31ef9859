// The reading entry points of the stream fuzz target: one per family of
// classes, reading a pointer record through the family's typed reader, and
// one per registered class, reading an object record in place into an
// object of that class. The first byte of a fuzz input chooses the entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objstrm.h"

struct FuzzEntry {
  std::string name;                        // "ptr:<family>", "ref:<class>", "doc:..." or "file:<name>"
  std::string className;                   // the class read in place (ref entries)
  std::function<void(ipstream &)> read;    // reads one record; the stream error on bad input
  // Instead of a stream: the bytes as a data file that a class reads
  // ("file:" entries); the system's own error on bad input.
  std::function<void(const std::uint8_t *, std::size_t)> readFile = {};
};

// Every entry, in a fixed order: the families and the data files first,
// then the registered classes by name.
const std::vector<FuzzEntry> &FuzzEntries();

// Runs one fuzz input: the entry its first byte chooses, over the stream
// that the remaining bytes hold. The stream error, and the system's own error
// of a data file that a record names, are the expected answers to bad input
// and are swallowed; any other exception escapes and is a finding.
void RunFuzzInput(const std::uint8_t *data, std::size_t size);
