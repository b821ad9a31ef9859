/*
 * Holds the printed pictures' settings as three vectors of owned pointers and carries them to and
 * from a layout stream. Copying and reading build the new lists in a local Lists and swap them in
 * last, so a throw on the way leaves the old lists standing and the holder's destructor frees the
 * set that loses. LoadProperties falls back to the virtual LoadDefaultProperties, which ReadLayout
 * also runs on a clone to find what the stream lacks. The path methods share one folder override
 * for the whole process, guarded by a mutex.
 */
#include "ideprintinfo.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "objstrm.h"
#include "printids.h"
#include "programtext.h"
#include "userdata.h"
#include "zuraradll.h"

// The program's folder; defined over the toolkit (printing/ui).
std::string ProgramFolder();

namespace {

std::mutex folderLock;
// The reference gives unguarded access to the shared text, so a caller holds folderLock for as
// long as it uses it and hands out copies only.
std::string &FolderOverride() {
  static std::string folder;
  return folder;
}

template <class T>
void DeleteAll(std::vector<T *> &list) {
  for (T *p : list) delete p;
  list.clear();
}

// Owned lists being built: deleted unless released.
struct Lists {
  std::vector<Category *> categories;
  std::vector<DrawingItemProps *> props;
  std::vector<DrawingDimensions *> ranges;
  Lists() = default;
  Lists(const Lists &) = delete;
  Lists &operator=(const Lists &) = delete;
  ~Lists() {
    DeleteAll(categories);
    DeleteAll(props);
    DeleteAll(ranges);
  }
};

// Items and ranges go through Clone so that a derived record keeps its class; a category is copied
// as a plain Category.
void CopyInto(Lists &to, const std::vector<Category *> &cats, const std::vector<DrawingItemProps *> &props,
              const std::vector<DrawingDimensions *> &ranges) {
  for (const Category *c : cats) to.categories.push_back(new Category(*c));
  for (const DrawingItemProps *p : props)
    to.props.push_back(dynamic_cast<DrawingItemProps *>(p->Clone()));
  for (const DrawingDimensions *d : ranges) to.ranges.push_back(d->Clone());
}

// The count of one list: a signed word, at most as many records as bytes
// remain.
std::size_t ReadCount(ipstream &in) {
  // Read as signed: a word of 0xFFFFFFFF is -1 and gives an empty list.
  const auto count = static_cast<std::int32_t>(in.readWord32());
  if (count <= 0) return 0;
  // Stops a damaged count before any record is read: 1000 records with 40 bytes left fails here.
  if (static_cast<std::size_t>(count) > in.Remaining()) in.Fail("layout list longer than the stream");
  return static_cast<std::size_t>(count);
}

// One pointer record of class T, new in the stream; anything else is
// damage.
template <class T>
T *ReadOwned(ipstream &in, const char *what) {
  TStreamableBase *obj = nullptr;
  bool isNew = false;
  in.readObjectPointer(obj, isNew);
  // The code that walks these lists dereferences each entry without a test, so a null must not get
  // in.
  if (!obj) in.Fail(std::string("null record in the layout's ") + what);
  // A back reference would put one object into the owned lists twice, and DeleteAll would then
  // delete it twice.
  if (!isNew) in.Fail(std::string("repeated record in the layout's ") + what);
  auto *typed = dynamic_cast<T *>(obj);
  if (!typed) {
    // No list owns the object yet, so it is given back to the stream before Fail leaves the
    // function.
    in.Discard(obj);
    in.Fail(std::string("record of another class in the layout's ") + what);
  }
  return typed;
}

}  // namespace

IDEPrintInfo::IDEPrintInfo() = default;

IDEPrintInfo::IDEPrintInfo(const IDEPrintInfo &other)
    : PrintInfo(other), scenarios_(other.scenarios_) {
  std::copy(std::begin(other.masks_), std::end(other.masks_), std::begin(masks_));
  CopyLists(other);
}

IDEPrintInfo &IDEPrintInfo::operator=(const IDEPrintInfo &other) {
  if (this == &other) return *this;
  Lists copies;
  CopyInto(copies, other.categories_, other.props_, other.ranges_);
  PrintInfo::operator=(other);
  std::copy(std::begin(other.masks_), std::end(other.masks_), std::begin(masks_));
  scenarios_ = other.scenarios_;
  // Only swaps remain from here, and they cannot throw.
  categories_.swap(copies.categories);
  props_.swap(copies.props);
  ranges_.swap(copies.ranges);
  return *this;  // the old lists go with `copies`
}

IDEPrintInfo::~IDEPrintInfo() {
  EraseCategories();
  EraseDrawingDimensions();
  EraseProperties();
}

void IDEPrintInfo::CopyLists(const IDEPrintInfo &other) {
  Lists copies;
  CopyInto(copies, other.categories_, other.props_, other.ranges_);
  categories_.swap(copies.categories);
  props_.swap(copies.props);
  ranges_.swap(copies.ranges);
}

IDEPrintInfo *IDEPrintInfo::Clone() const { return new IDEPrintInfo(*this); }

void IDEPrintInfo::Copy(const IDEPrintInfo &other) { *this = other; }

// Leaves the selection, the scenarios and the base settings alone. An override has to empty the
// lists before filling them: ReadLayout calls it on a clone that still holds the current entries,
// which would otherwise pass for factory ones.
void IDEPrintInfo::LoadDefaultProperties() {
  EraseCategories();
  EraseProperties();
  EraseDrawingDimensions();
}

bool IDEPrintInfo::CanEditPictureProperties(Mask) const { return false; }

void IDEPrintInfo::GetPictureProperties(std::vector<DrawingItemProps *> &, Mask) const {}

bool IDEPrintInfo::HasScenario(const Scenario *scenario) const {
  return std::find(scenarios_.begin(), scenarios_.end(), scenario) != scenarios_.end();
}

void IDEPrintInfo::AddScenario(const Scenario *scenario) {
  if (scenario && !HasScenario(scenario)) scenarios_.push_back(scenario);
}

void IDEPrintInfo::RemoveScenario(const Scenario *scenario) { scenarios_.remove(scenario); }

namespace {
bool ValidWord(int word) { return word >= 0 && word < 3; }
}  // namespace

// True when at least one bit of the mask is chosen: a word of 4 matches mask 6, and a mask of 0
// matches nothing. The word is checked first, so a bad one never indexes masks_.
bool IDEPrintInfo::IsSelected(int word, Mask mask) const { return ValidWord(word) && (masks_[word] & mask) != 0; }

void IDEPrintInfo::ClearSelection(int word) {
  if (ValidWord(word)) masks_[word] = 0;
}

// Only adds bits. The words start with all bits set, so choosing entry 2 alone takes
// ClearSelection and then Select with mask 4.
void IDEPrintInfo::Select(int word, Mask mask) {
  if (ValidWord(word)) masks_[word] |= mask;
}

IDEPrintInfo::Mask IDEPrintInfo::Selection(int word) const { return ValidWord(word) ? masks_[word] : 0; }

void IDEPrintInfo::EraseCategories() { DeleteAll(categories_); }
void IDEPrintInfo::EraseProperties() { DeleteAll(props_); }
void IDEPrintInfo::EraseDrawingDimensions() { DeleteAll(ranges_); }

const DrawingDimensions &IDEPrintInfo::DrawingRange(std::size_t i) const {
  static const DrawingDimensions fallback;
  // With three ranges, index 5 gives range 0. The reference lasts only until the lists are erased
  // or replaced.
  if (i < ranges_.size()) return *ranges_[i];
  return ranges_.empty() ? fallback : *ranges_.front();
}

DrawingItemProps &IDEPrintInfo::FindProp(unsigned id) const {
  const std::string name = ProgramText(id);
  for (auto it = props_.rbegin(); it != props_.rend(); ++it)
    if ((*it)->GetName() == name) return **it;
  throw TXOwl(IdeString(PrintStrings::CannotFindLayoutProperty) + ": " + name);
}

std::string IDEPrintInfo::LayoutFolder() {
  {
    std::lock_guard<std::mutex> lock(folderLock);
    if (!FolderOverride().empty()) return FolderOverride();
  }
  std::string folder = ProgramFolder();
  // "/opt/app" becomes "/opt/app/layouts"; an empty program folder gives the relative "layouts".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "layouts";
}

void IDEPrintInfo::SetLayoutFolder(const std::string &folder) {
  std::lock_guard<std::mutex> lock(folderLock);
  FolderOverride() = folder;
}

// The file read: a folder set for the process, else the user's copy in
// their data folder, else the one in "layouts" beside the program.
std::string IDEPrintInfo::LayoutPath() const {
  {
    std::lock_guard<std::mutex> lock(folderLock);
    if (!FolderOverride().empty()) return FolderOverride() + "/" + GetPrintingLayoutName();
  }
  return FindDataFile("layouts/" + GetPrintingLayoutName(), ProgramFolder());
}

// The file written: a folder set for the process, else "layouts" in the
// user's data folder (the program's own folder may be read-only once
// installed), else the one beside the program.
std::string IDEPrintInfo::SavedLayoutPath() const {
  {
    std::lock_guard<std::mutex> lock(folderLock);
    if (!FolderOverride().empty()) return FolderOverride() + "/" + GetPrintingLayoutName();
  }
  const std::string folder = WritableDataFolder("layouts");
  if (folder.empty()) return LayoutFolder() + "/" + GetPrintingLayoutName();
  return folder + "/" + GetPrintingLayoutName();
}

void IDEPrintInfo::ReadLayout(ipstream &in) {
  Lists read;
  for (std::size_t n = ReadCount(in); n > 0; --n) read.categories.push_back(ReadOwned<Category>(in, "categories"));
  for (std::size_t n = ReadCount(in); n > 0; --n)
    read.props.push_back(ReadOwned<DrawingItemProps>(in, "item settings"));
  for (std::size_t n = ReadCount(in); n > 0; --n)
    read.ranges.push_back(ReadOwned<DrawingDimensions>(in, "drawing ranges"));
  if (!in.AtEnd()) in.Fail("bytes after the layout's last list");

  // What the factory layout has and the file lacks: a file of an older
  // program, or one that lost an item, still gives every picture its
  // settings and its range.
  std::unique_ptr<IDEPrintInfo> factory(Clone());
  // Clone keeps the derived class, so this call builds that program's own factory lists in place
  // of the copied ones.
  factory->LoadDefaultProperties();
  for (const Category *c : factory->categories_) {
    const bool has = std::any_of(read.categories.begin(), read.categories.end(),
                                 [&](const Category *r) { return r->GetName() == c->GetName(); });
    if (!has) read.categories.push_back(new Category(*c));
  }
  for (const DrawingItemProps *p : factory->props_) {
    const bool has = std::any_of(read.props.begin(), read.props.end(), [&](const DrawingItemProps *r) {
      // Both names must match: the same item name under two categories counts as two settings.
      return r->GetName() == p->GetName() && r->GetCategory().GetName() == p->GetCategory().GetName();
    });
    if (!has) read.props.push_back(dynamic_cast<DrawingItemProps *>(p->Clone()));
  }
  // Ranges are matched by position: with two in the file and five in the factory layout, factory
  // ranges 2, 3 and 4 are appended. Extra ranges in the file stay.
  for (std::size_t i = read.ranges.size(); i < factory->ranges_.size(); ++i)
    read.ranges.push_back(factory->ranges_[i]->Clone());

  // The last step, after everything that can throw; the old lists are deleted with read.
  categories_.swap(read.categories);
  props_.swap(read.props);
  ranges_.swap(read.ranges);
}

// The order of the lists must stay that of ReadLayout, which tells them apart by position alone.
void IDEPrintInfo::WriteLayout(opstream &out) const {
  out.writeWord32(static_cast<uint32>(categories_.size()));
  for (const Category *c : categories_) out.writeObjectPointer(c);
  out.writeWord32(static_cast<uint32>(props_.size()));
  for (const DrawingItemProps *p : props_) out.writeObjectPointer(p);
  out.writeWord32(static_cast<uint32>(ranges_.size()));
  for (const DrawingDimensions *d : ranges_) out.writeObjectPointer(d);
}

void IDEPrintInfo::LoadProperties() {
  try {
    const std::string path = LayoutPath();
    std::error_code ec;
    // With ec, a failed file query does not throw but counts as not found. The exception only
    // leads to the handler below, which drops its text.
    if (!std::filesystem::is_regular_file(path, ec)) throw TXOwl(IdeString(PrintStrings::LayoutNotFound));
    ifpstream in(path);
    ReadLayout(in);
  } catch (const TXStreamError &) {
    LoadDefaultProperties();
  } catch (const TXOwl &) {
    LoadDefaultProperties();
  }
}

void IDEPrintInfo::SaveProperties() const {
  const std::string path = SavedLayoutPath();
  try {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    ofpstream out(path);
    WriteLayout(out);
    // Closed inside the try, so that a stream error while finishing the file also reaches the
    // caller as TXOwl.
    out.Close();
  } catch (const TXStreamError &e) {
    throw TXOwl(IdeString(PrintStrings::CannotSaveLayout) + ": " + e.what());
  }
}
