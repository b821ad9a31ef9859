// What a discarded object's record brought that the object does not own.
// Some classes read parts that they do not own (a layer its soil, a
// borehole its layers): the owner of the reader adopts them once the record
// has read. When the stream discards such an object instead (a new object
// of another class than the reader expects), those parts would have no
// owner: the library of the class deletes them here.
#pragma once

#include <vector>

class TStreamableBase;

// Called by ipstream::Discard before it deletes the object, with the
// objects read within the object's record; deletes those of them that the
// object brought and does not own, and leaves the rest.
using DiscardParts = void (*)(TStreamableBase *discarded, const std::vector<TStreamableBase *> &readWithin);

// Adds one for the process (a library's static initialisation).
void AddDiscardParts(DiscardParts parts);

// The same parts for an object that the stream brought new and that its
// reader keeps: what the object's record brought that the object does not
// own, which the owner of the reader adopts (a document reading the
// objects of its list). Each library adds to `brought` the parts of its own
// classes, from the objects read within the record.
using UnownedParts = void (*)(TStreamableBase *read, const std::vector<TStreamableBase *> &readWithin,
                              std::vector<TStreamableBase *> &brought);

// Adds one for the process (a library's static initialisation).
void AddUnownedParts(UnownedParts parts);

// Every part the registered functions name for the object, each once, in
// the order they were read.
std::vector<TStreamableBase *> UnownedPartsOf(TStreamableBase *read, const std::vector<TStreamableBase *> &readWithin);
