// Writes the seed corpus of the stream fuzz target into the folder given:
// for every entry point, a real record of each class it can read (a filled
// object where one is made here, else the class's empty object), each
// checked to read back cleanly through that entry.
//   stream_fuzz_seeds <folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "angle.h"
#include "atrestcoeffs.h"
#include "coefftables.h"
#include "entries.h"
#include "limitingcoeffs.h"
#include "projinfo.h"
#include "qvndib.h"

namespace {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Ratio = Quantity<0, 0, 0, double>;

// A 2 x 2 bitmap of 24 bits a pixel, as a packed device-independent bitmap.
std::vector<std::uint8_t> SmallBitmap() {
  std::vector<std::uint8_t> b(40 + 2 * 8, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  b[12] = 1;
  b[14] = 24;
  for (std::size_t i = 40; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37);
  return b;
}

// Filled objects of the classes that have more than an empty form.
std::map<std::string, std::function<TStreamableBase *()>> FilledObjects() {
  std::map<std::string, std::function<TStreamableBase *()>> made;
  made["Angle"] = [] { return new Angle(32.5); };
  made["QVNDib"] = [] { return new QVNDib(SmallBitmap()); };
  made["QVMDib"] = made["QVNDib"];  // the old name reads as the class
  made["ProjectInfo::Site"] = [] {
    return new ProjectInfo::Site("North quay", Length(408000.5), Length(285000.25), "Dock road", "", "Hull",
                                 "East Riding", "HU1 1AA", "England");
  };
  made["ProjectInfo"] = [] {
    auto *p = new ProjectInfo("Quorvane", "Quay wall", "notes\non two lines", "J-17", "A. Engineer", 'C',
                              QVNDate(1, 1, 2002));
    p->SiteName("North quay");
    return p;
  };
  made["Coulomb"] = [] {
    auto *c = new Coulomb;
    c->Set(Angle(30.0), Angle(20.0), Pressure(5000.0), Pressure(2000.0), Angle(10.0));
    c->Ka();
    return c;
  };
  made["Rankine"] = [] {
    auto *c = new Rankine;
    c->Set(Angle(32.0), Angle(12.0), Pressure(0.0), Pressure(0.0), Angle(10.0));
    c->Ka();
    return c;
  };
  made["Jaky"] = [] {
    auto *c = new Jaky;
    c->Set(Angle(30.0), Ratio(2.0));
    return c;
  };
  made["Meyerhof"] = [] {
    auto *c = new Meyerhof;
    c->Set(Angle(30.0), Ratio(2.0));
    return c;
  };
  made["CustomK0"] = [] { return new CustomK0(Ratio(0.6)); };
  made["CustomCoeffs"] = [] { return new CustomCoeffs(Ratio(0.4), Ratio(1.2), Ratio(2.5), Ratio(3.1)); };
  made["TableOfValues"] = [] { return new TableOfValues("caquot.qdb", "@Kp"); };
  return made;
}

// The object of a registered class to seed with.
std::unique_ptr<TStreamableBase> SampleOf(const std::string &name) {
  static const auto filled = FilledObjects();
  try {
    if (auto it = filled.find(name); it != filled.end()) return std::unique_ptr<TStreamableBase>(it->second());
    const TStreamableClass *cls = TStreamableClass::Find(name);
    if (!cls) return nullptr;
    std::unique_ptr<TStreamer> s(cls->Builder()(nullptr));
    if (!s || !s->GetObject()) return nullptr;
    std::unique_ptr<TStreamableBase> obj(s->GetObject());
    return obj;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "no sample of %s: %s\n", name.c_str(), e.what());
    return nullptr;
  }
}

bool ReadsCleanly(std::size_t entry, const std::string &seed) {
  const auto &entries = FuzzEntries();
  try {
    imemstream is(seed.data() + 1, seed.size() - 1);
    entries[entry].read(is);
    return is.AtEnd();
  } catch (const std::exception &) {
    return false;
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  const auto &entries = FuzzEntries();
  std::vector<std::pair<std::string, std::unique_ptr<TStreamableBase>>> samples;
  for (const std::string &name : TStreamableClass::Names())
    if (auto obj = SampleOf(name)) samples.emplace_back(name, std::move(obj));

  int written = 0;
  std::vector<bool> covered(entries.size(), false);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    for (const auto &[name, obj] : samples) {
      // In-place entries take a record of their own class only.
      if (!entries[e].className.empty() && entries[e].className != name) continue;
      // Pointer entries take each class once, not again under an alias.
      if (entries[e].className.empty() && obj->StreamableName() != name) continue;
      omemstream os;
      try {
        if (entries[e].className.empty())
          os.writeObjectPointer(obj.get());
        else
          os.writeObject(obj.get());
      } catch (const std::exception &ex) {
        continue;
      }
      const std::string seed = std::string(1, static_cast<char>(e)) + os.Buffer();
      if (!ReadsCleanly(e, seed)) continue;
      std::string file = entries[e].name + "-" + name;
      for (char &c : file)
        if (c == ':' || c == '<' || c == '>' || c == ',') c = '_';
      std::ofstream(folder / file, std::ios::binary) << seed;
      covered[e] = true;
      ++written;
    }
  }
  for (std::size_t e = 0; e < entries.size(); ++e)
    if (!covered[e]) std::fprintf(stderr, "entry %zu (%s) has no seed\n", e, entries[e].name.c_str());
  std::printf("%d seeds for %zu entries\n", written, entries.size());
  return 0;
}
