// The print settings of one document: the report fonts and margins of
// every printout, which stockyard tables, result tables and pictures are
// printed, for which scenarios, and the display settings of the printed
// pictures (their categories, item settings and one drawing range per
// picture). The picture part is kept in the print layout file
// "_default.qzp" in the "layouts" folder beside the program; a program
// derives its own settings to supply its factory layout.
//
// Layout file: an object stream of three lists, each a 32-bit count and
// that many pointer records: the categories ("Category"), the item
// settings ("DrawingPage::ItemProps" or a derived record such as
// "DrawingPage::OverlayProps") and the drawing ranges
// ("DrawingDimensions"). A count of zero or less (read as signed) holds no
// records.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "printinfo.h"

class Category;
class DrawingDimensions;
class DrawingItemProps;
class Scenario;
class ipstream;
class opstream;

class IDEPrintInfo : public PrintInfo {
 public:
  // A selection word: bit i chooses entry i of the document's list.
  using Mask = std::uint32_t;
  enum Word { StockyardTables = 0, ResultTables = 1, Pictures = 2 };

  // Empty lists, every table and picture selected.
  IDEPrintInfo();
  IDEPrintInfo(const IDEPrintInfo &other);
  // Deep copy; the old lists go only once the copies are made.
  IDEPrintInfo &operator=(const IDEPrintInfo &other);
  ~IDEPrintInfo() override;

  // A new deep copy of the same class; the caller owns it.
  virtual IDEPrintInfo *Clone() const;
  virtual void Copy(const IDEPrintInfo &other);
  // Empties the categories, item settings and drawing ranges; a program's
  // settings build their factory layout here.
  virtual void LoadDefaultProperties();
  // Whether the pictures of the mask have item settings the user may edit.
  virtual bool CanEditPictureProperties(Mask pictures) const;
  // Appends new copies of the item settings of the pictures of the mask;
  // the caller owns them.
  virtual void GetPictureProperties(std::vector<DrawingItemProps *> &out, Mask pictures) const;

  // ---- scenarios to print (not owned)
  bool HasScenario(const Scenario *scenario) const;
  // Appends a scenario not yet listed (null and repeats: nothing).
  void AddScenario(const Scenario *scenario);
  // Drops a scenario, as the document does when it deletes one.
  void RemoveScenario(const Scenario *scenario);
  void EraseScenarios() { scenarios_.clear(); }
  const std::list<const Scenario *> &GetScenarios() const { return scenarios_; }

  // ---- selection words
  bool IsSelected(int word, Mask mask) const;
  void ClearSelection(int word);
  void Select(int word, Mask mask);
  Mask Selection(int word) const;

  // ---- owned lists
  void EraseCategories();
  void EraseProperties();
  void EraseDrawingDimensions();
  std::vector<Category *> &GetCategories() { return categories_; }
  const std::vector<Category *> &GetCategories() const { return categories_; }
  std::vector<DrawingItemProps *> &GetProperties() { return props_; }
  const std::vector<DrawingItemProps *> &GetProperties() const { return props_; }
  std::vector<DrawingDimensions *> &GetDrawingDimensions() { return ranges_; }
  const std::vector<DrawingDimensions *> &GetDrawingDimensions() const { return ranges_; }
  // The drawing range of picture i; past the list, range 0; with no
  // ranges at all, the default range.
  const DrawingDimensions &DrawingRange(std::size_t i) const;

  // The item setting named by entry id of the program's string table (the
  // last of that name); none throws TXOwl with idelib's 18143 "Cannot find
  // the layout property", ": " and the name.
  DrawingItemProps &FindProp(unsigned id) const;

  // ---- the print layout file
  std::string GetPrintingLayoutName() const { return "_default.qzp"; }
  // The folder of the layout files: "layouts" beside the program unless
  // set (an empty text restores that).
  static std::string LayoutFolder();
  static void SetLayoutFolder(const std::string &folder);
  // The layout file read (the user's copy first) and the one written (in
  // the user's data folder when there is one).
  std::string LayoutPath() const;
  std::string SavedLayoutPath() const;

  // Reads the layout file; a missing, damaged or foreign file gives the
  // factory layout instead, and nothing is reported.
  void LoadProperties();
  // Writes the layout file through a temporary file that replaces it only
  // when complete; a failure throws TXOwl with idelib's 18142 "Cannot save
  // layout print properties" and the reason, and the old file stays.
  void SaveProperties() const;

  // The three lists of a layout stream. Reading builds new lists, adds what
  // the factory layout has and the stream lacks (ranges appended up to the
  // factory's count, categories and item settings missing by name), and
  // only then replaces the lists. A damaged stream, a null record, a record
  // of another class or bytes after the last list throw TXStreamError and
  // change nothing.
  void ReadLayout(ipstream &in);
  void WriteLayout(opstream &out) const;

 private:
  void CopyLists(const IDEPrintInfo &other);

  std::vector<DrawingDimensions *> ranges_;
  Mask masks_[3] = {~Mask(0), ~Mask(0), ~Mask(0)};
  std::list<const Scenario *> scenarios_;
  std::vector<DrawingItemProps *> props_;
  std::vector<Category *> categories_;
};
