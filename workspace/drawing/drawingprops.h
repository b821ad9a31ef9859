// Display settings of what a drawing page draws: an item (a stage, the
// rulers, the soil columns) shown or hidden, and a result overlay with the
// scale factor its drawer applies. The owner (a drawing page, a page
// layout, the print settings) holds them by pointer and deletes them; a
// list of item settings may hold overlay settings and reads them back as
// such.
#pragma once

#include <string>
#include <vector>

#include "category.h"
#include "quantity.h"

class DrawingItemProps : public Property {
 public:
  DrawingItemProps(const Category &category, const std::string &name, bool shown);
  // The name is the text of that entry of the running program's string
  // table (empty when the program has none).
  DrawingItemProps(const Category &category, unsigned nameId, bool shown);
  explicit DrawingItemProps(StreamableInit);
  DrawingItemProps(const DrawingItemProps &other);
  DrawingItemProps &operator=(const DrawingItemProps &other);
  ~DrawingItemProps() override;

  void Init(const DrawingItemProps &other);

  // Copies another item setting (an overlay's too: its scale is left
  // out); a property of another class throws std::bad_cast and changes
  // nothing.
  void Copy(const Property &other) override;
  Property *Clone() const override;
  Property *CloneEmpty() const override;
  // The "none" entry, shown.
  virtual void Empty();

  bool IsShown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  std::string StreamableName() const override { return "DrawingPage::ItemProps"; }

  // Record (class version 1): the Property base part, then the shown flag
  // as a word (any non-zero word reads as shown).
  class Streamer : public Property::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Property::Streamer(obj) {}
    std::string StreamableName() const override { return "DrawingPage::ItemProps"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    DrawingItemProps *Get() const { return dynamic_cast<DrawingItemProps *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, DrawingItemProps &);
  static opstream &writeRef(opstream &, const DrawingItemProps &);
  // A pointer record that is not an item setting gives null (and is
  // dropped).
  static ipstream &readPtr(ipstream &, DrawingItemProps *&);
  static opstream &writePtr(opstream &, const DrawingItemProps *);

 private:
  bool shown_ = true;
};

class DrawingOverlayProps : public DrawingItemProps {
 public:
  using Scale = Quantity<0, 0, 0, double>;

  DrawingOverlayProps(const Category &category, const std::string &name, bool shown, const Scale &scale);
  DrawingOverlayProps(const Category &category, unsigned nameId, bool shown, const Scale &scale);
  explicit DrawingOverlayProps(StreamableInit);
  DrawingOverlayProps(const DrawingOverlayProps &other);
  DrawingOverlayProps &operator=(const DrawingOverlayProps &other);
  ~DrawingOverlayProps() override;

  void Init(const DrawingOverlayProps &other);

  // Copies another overlay setting; any other property throws
  // std::bad_cast and changes nothing.
  void Copy(const Property &other) override;
  Property *Clone() const override;
  // The "none" entry, shown, at scale 1.
  void Empty() override;

  const Scale &GetScale() const { return scale_; }
  void SetScale(const Scale &scale) { scale_ = scale; }

  std::string StreamableName() const override { return "DrawingPage::OverlayProps"; }

  // Record (class version 1): the item setting's base part, then the
  // scale as a quantity record.
  class Streamer : public DrawingItemProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : DrawingItemProps::Streamer(obj) {}
    std::string StreamableName() const override { return "DrawingPage::OverlayProps"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    DrawingOverlayProps *Get() const { return dynamic_cast<DrawingOverlayProps *>(GetObject()); }
  };

  static ipstream &readPtr(ipstream &, DrawingOverlayProps *&);

 private:
  Scale scale_;
};

// Lookups and copies over a page's list of item settings.
//
// The last setting of that name, or null: for painting, where a missing
// item draws nothing.
DrawingItemProps *FindItemProps(const std::vector<DrawingItemProps *> &items, const std::string &name);
// The same, for a caller that relies on the item: none throws TXOwl with
// idelib's string 18132 "Internal error: unable to find property ", a
// blank and the name.
DrawingItemProps &FindItemPropsOrThrow(const std::vector<DrawingItemProps *> &items, const std::string &name);
// Deletes the destination's settings, then appends a copy of each of the
// source's in order (all copies are made first, so a failure changes
// nothing).
void CloneItemProps(const std::vector<DrawingItemProps *> &from, std::vector<DrawingItemProps *> &to);
