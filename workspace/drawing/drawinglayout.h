// The saved layout of one drawing page: its range and its item settings,
// under the page's title. The workbook keeps such records in its layout
// files and gives each back to the page of the same title.
#pragma once

#include <string>
#include <vector>

#include "drawingdims.h"
#include "drawingprops.h"
#include "pagelayout.h"

// What a drawing page lets its layout read and set. A page that a layout
// is handed must be a workbook page with this face too.
class DrawingLayoutPage {
 public:
  virtual ~DrawingLayoutPage();
  // The page's own range (its follow flag included).
  virtual DrawingDimensions &OwnDrawingDimensions() = 0;
  const DrawingDimensions &OwnDrawingDimensions() const {
    return const_cast<DrawingLayoutPage *>(this)->OwnDrawingDimensions();
  }
  // The range the page draws with: the board's when it follows the board.
  virtual DrawingDimensions GetDrawingDimensions() const = 0;
  virtual const std::vector<DrawingItemProps *> &GetItemProperties() const = 0;
  // Deletes every item setting of the page.
  virtual void ClearItemProperties() = 0;
  // Appends an item setting, which the page then owns.
  virtual void AppendItemProperty(DrawingItemProps *props) = 0;
};

class DrawingPageLayout : public PageLayout {
 public:
  explicit DrawingPageLayout(const std::string &name);
  explicit DrawingPageLayout(StreamableInit);
  DrawingPageLayout(const DrawingPageLayout &) = delete;
  DrawingPageLayout &operator=(const DrawingPageLayout &) = delete;
  ~DrawingPageLayout() override;

  // Gives the page the layout's range (all seven values) and copies of
  // its item settings, in order, then refreshes it. A page that is not a
  // drawing page throws TXOwl (18133) and changes nothing.
  void SetLayout(WorkbookPage &page) override;
  // Takes the range the page draws with, but keeps the page's own
  // follow-the-board flag with it, so that a layout saved and restored
  // leaves a following page following; and copies of its item settings.
  // A page that is not a drawing page throws TXOwl (18133) and changes
  // nothing.
  void GetLayout(const WorkbookPage &page) override;

  void EraseItemProperties();
  const std::vector<DrawingItemProps *> &GetItemProperties() const { return items_; }
  // Appends an item setting, which the layout then owns.
  void AppendItemProperty(DrawingItemProps *props) { items_.push_back(props); }
  const DrawingDimensions &GetDrawingDimensions() const { return range_; }
  DrawingDimensions &GetDrawingDimensions() { return range_; }

  std::string StreamableName() const override { return "DrawingPageLayout"; }

  // Record (class version 1): the PageLayout base part, the range as a
  // full record, the count of item settings and their pointer records.
  // A count of zero or less reads none; a null or foreign record among
  // them is the stream error.
  class Streamer : public PageLayout::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PageLayout::Streamer(obj) {}
    std::string StreamableName() const override { return "DrawingPageLayout"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    DrawingPageLayout *Get() const { return dynamic_cast<DrawingPageLayout *>(GetObject()); }
  };

  static ipstream &readPtr(ipstream &, DrawingPageLayout *&);

 private:
  std::vector<DrawingItemProps *> items_;
  DrawingDimensions range_;
};
