/*
 * Turns a byte string into one read of a streamed object, so that arbitrary input exercises the
 * stream readers. The first byte picks an entry from a table built once, and the rest becomes the
 * stream that entry reads. Pointer entries let the stream create the object, while in-place
 * entries build an empty object of a registered class and read into it. Either way the object
 * lives only for that one run.
 */
#include "entries.h"

#include <memory>

#include "action.h"
#include "angle.h"
#include "atrestcoeffs.h"
#include "coefftables.h"
#include "engobj.h"
#include "limitingcoeffs.h"
#include "module.h"
#include "projinfo.h"
#include "quantity.h"
#include "qvndib.h"

namespace {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Ratio = Quantity<0, 0, 0, double>;

// A typed pointer reader gives the caller a new object (the first record of
// a stream cannot be a reference) or null.
template <class T>
FuzzEntry ByPointer(const std::string &family, ipstream &(*read)(ipstream &, T *&)) {
  return {"ptr:" + family, {}, [read](ipstream &is) {
            T *p = nullptr;
            read(is, p);
            delete p;
          }};
}

FuzzEntry InPlace(const std::string &name) {
  return {"ref:" + name, name, [name](ipstream &is) {
            const TStreamableClass *cls = TStreamableClass::Find(name);
            if (!cls) return;
            std::unique_ptr<TStreamer> made(cls->Builder()(nullptr));
            if (!made || !made->GetObject()) return;
            // The streamer only serves to make the object; ownership passes to obj before the
            // streamer goes, so a read that throws still frees the object.
            std::unique_ptr<TStreamableBase> obj(made->GetObject());
            made.reset();
            TStreamableBase *target = obj.get();
            is.readObject(target);
          }};
}

std::vector<FuzzEntry> MakeEntries() {
  std::vector<FuzzEntry> entries;
  entries.push_back({"ptr:any", {}, [](ipstream &is) {
                       TStreamableBase *p = nullptr;
                       bool isNew = false;
                       is.readObjectPointer(p, isNew);
                       // Only an object the stream reports as new belongs to this entry.
                       if (isNew) delete p;
                     }});
  entries.push_back(ByPointer<EngineeringObject>("EngineeringObject", &EngineeringObject::readPtr));
  entries.push_back(ByPointer<Action>("Action", &Action::readPtr));
  // The free readPtr is overloaded; the explicit template argument selects the overload for Angle.
  entries.push_back(ByPointer<Angle>("Angle", &readPtr));
  entries.push_back(ByPointer<QVNDib>("QVNDib", &QVNDib::readPtr));
  entries.push_back(ByPointer<Length>("Length", &Length::readPtr));
  entries.push_back(ByPointer<Pressure>("Pressure", &Pressure::readPtr));
  entries.push_back(ByPointer<Ratio>("Ratio", &Ratio::readPtr));
  entries.push_back(ByPointer<ProjectInfo>("ProjectInfo", &ProjectInfo::readPtr));
  entries.push_back(ByPointer<ProjectInfo::Site>("ProjectInfo::Site", &ProjectInfo::Site::readPtr));
  entries.push_back(ByPointer<LimitingCoeffs>("LimitingCoeffs", &readPtr));
  entries.push_back(ByPointer<AtRestCoeffs>("AtRestCoeffs", &readPtr));
  entries.push_back(ByPointer<TableOfValues>("TableOfValues", &readPtr));
  // Position decides which first byte reaches an entry, so inserting one above shifts the meaning
  // of stored inputs.
  for (const std::string &name : TStreamableClass::Names()) entries.push_back(InPlace(name));
  return entries;
}

}  // namespace

const std::vector<FuzzEntry> &FuzzEntries() {
  // Built on the first call, so classes registered later get no entry.
  static const std::vector<FuzzEntry> entries = MakeEntries();
  return entries;
}

void RunFuzzInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return;
  const auto &entries = FuzzEntries();
  // With 20 entries, byte 45 gives index 5, "ptr:Length".
  const FuzzEntry &entry = entries[data[0] % entries.size()];
  // Exceptions of other types leave this function.
  try {
    imemstream is(data + 1, size - 1);
    entry.read(is);
  } catch (const TXStreamError &) {
  } catch (const TXBase &) {
    // The system's own error of what a record names (a data file that is
    // missing or damaged): clear, and the reader's to pass on.
  }
}
