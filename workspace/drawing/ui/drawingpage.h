// The drawing page: a workbook page that shows its scenario (a construction
// stage) at a true scale of 1:N. In the middle sits the drawing window (a
// Drawing), on each side of it a soil column, above it and on its left a
// ruler, in the top corners the scale indicator and a plain framed box, and
// two loose rulers the user may pull into the drawing. The page owns the
// range and scale, maps world points (metres, y upwards) to the drawing
// window's pixels and back, scrolls its children together through its
// ScaledScroller, keeps the focus object and the display settings of the
// drawn items, and answers the workbook's page operations.
//
// Every device context of the page and its children is set up by SetupDC:
// one logical unit is a centimetre of world length (ToLogicalUnits), y
// grows upwards, the range's top-left corner lies at the scrolled origin.
#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>

#include "drawingcommands.h"
#include "drawingdims.h"
#include "drawinglayout.h"
#include "drawingprops.h"
#include "layoutwin.h"
#include "point.h"
#include "scaledscroller.h"
#include "workbook.h"

class Drawing;
class EngineeringObject;
class QMimeData;
class QScrollBar;
class QVNDocument;
class TDC;
class TRect;

// A property sheet or dialog that edits copies for a drawing page: the
// page's own sheets (drawingsheets.h) are ones. The base answers cancel
// at once, so a page never changes through it.
class DrawingPropsSheet {
 public:
  virtual ~DrawingPropsSheet();
  // IDOK (1) when the user confirmed the copies.
  virtual int Execute();
};

class DrawingPage : public WorkbookPage, public ScrolledDrawingPage, public DrawingLayoutPage {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using ItemProps = DrawingItemProps;
  using OverlayProps = DrawingOverlayProps;
  // The property sheets and their pages (drawingsheets.h).
  class PagePropsDlg;
  class ItemPropsDlg;
  class ShowPage;
  class ScalePage;
  class ItemScalePage;

  // The page's children besides the drawing window, in the order they are
  // made. The rulers, scale indicator, corner box and soil columns are
  // made by CreateChildWindows (drawingpagechildren.cpp) and reached
  // through the hooks there.
  enum Child {
    HorzDraggableRulerChild,
    VertDraggableRulerChild,
    HorzRulerChild,
    VertRulerChild,
    ScaleIndicatorChild,
    CornerBoxChild,
    LeftSoilColumnChild,
    RightSoilColumnChild,
    ChildCount
  };

  // Switches the page's redrawing off while it is visible and on again at
  // the end, then repaints the whole page once: put around every change
  // that moves or rescales the picture.
  class Redraw {
   public:
    explicit Redraw(DrawingPage &page);
    ~Redraw();
    Redraw(const Redraw &) = delete;
    Redraw &operator=(const Redraw &) = delete;

   private:
    DrawingPage &page_;
    bool switchedOff_;
  };

  // The factory range: -50 m to 50 m both ways, 1:250, following the
  // board. No drawing window yet: a derived page installs one.
  DrawingPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~DrawingPage() override;
  // The status bar names no object of a page whose window has gone (its
  // workbook closed, or its document).
  void CleanupWindow() override;

  // ---- workbook page
  void Refresh() override;
  // Factory range and flags, the derived page's factory items, Refresh.
  void RestoreFactoryLayout() override;
  void SetupWindow() override;
  PageLayout *CreatePageLayout() const override;
  // The drawing window, so that commands reach the drawing first.
  TWindow *GetCommandTarget() override;

  // ---- the drawing window
  // Installs the drawing window (a child of the page); a different
  // previous one is deleted.
  void SetDrawing(Drawing *drawing);
  Drawing *GetDrawing() const { return drawing_; }
  // A child window of the page (null when it was not made).
  TWindow *GetChild(Child which) const { return children_[which]; }
  // True for either soil column.
  virtual bool IsDrawingExtension(const TWindow *window) const;

  // ---- range, scale and mapping
  // The range drawn: the page's own, or the drawing board's when the own
  // follow flag is set and the page stands in a workbook whose first page
  // is another drawing page.
  DrawingDimensions GetDrawingDimensions() const override;
  DrawingDimensions &OwnDrawingDimensions() override { return dimensions_; }
  const DrawingDimensions &OwnDrawingDimensions() const { return dimensions_; }
  // Stores a new range (lengths not finite are refused, false) and shows
  // it with the world origin in view again.
  bool SetRange(const Length &xFrom, const Length &xTo, const Length &yFrom, const Length &yTo);
  // Stores a new denominator (below 1 refused, false), keeping the centre.
  bool SetScale(int scale);
  // The scroll range of the present size and scale, then the stored
  // centre in the middle (or on the first showing the world origin in the
  // middle across and a third down).
  void SetScrollRange();
  void SetDrawingScale(TDC &dc) const;
  // The scroll offset, the drawing scale and the range's top-left corner
  // as the window origin.
  void SetupDC(TDC &dc, TRect &rect) const;
  // The world point under a point of the drawing window's client area.
  Point<Length> ConvertPoint(const QPoint &drawingPoint) const;
  // Brings the world point (x, y) to the middle of the drawing window,
  // zooming in one step first when zoom is true.
  void CentreTo(const Length &x, const Length &y, bool zoom);
  const TPoint &GetCentre() const { return centre_; }
  ScaledScroller &GetScroller() const { return *scroller_; }
  // Marks the mouse position on the rulers and visible loose rulers.
  void ShowPosition(const Length &x, const Length &y);

  // ---- what the scroller asks
  void ScrollChildren(int dx, int dy) override;
  void UpdateChildren() override;
  void StoreCentrePoint() override;

  // ---- focus, selection, objects
  // Shows the name in the status bar's second field, repaints the drawing
  // and the soil columns and tells the document's views (114).
  void SetFocusObject(const EngineeringObject *object);
  const EngineeringObject *GetFocusObject() const { return focus_; }
  std::list<EngineeringObject *> &GetSelection() { return selection_; }
  const std::list<EngineeringObject *> &GetSelection() const { return selection_; }
  // Offers an object dropped at a point of the drawing window to the
  // scenario; answers whether the scenario placed it. The document hears
  // of the scenario either way, and of the borehole at the point when the
  // object went into it.
  virtual bool DropObject(const EngineeringObject &object, const QPoint &drawingPoint);
  // Clears the focus when it is the object, then removes it from the
  // scenario.
  void Remove(const EngineeringObject &object);
  void DrawBoreholes(TDC &dc, TRect &rect, const std::list<EngineeringObject *> &selection,
                     const EngineeringObject *focus, bool retainedSide) const;
  EngineeringObject *ObjectAt(const Point<Length> &point) const;
  EngineeringObject *BoreholeAt(const Point<Length> &point) const;
  // The document of the workbook, when it is a QVNDocument.
  QVNDocument *GetQvnDocument() const;

  // ---- view state
  bool ShowsRulers() const { return showRulers_; }
  bool ShowsSoilColumns() const { return showSoilColumns_; }
  bool ShowsDatumLines() const { return showDatumLines_; }
  // A derived page may start without soil columns: call in its constructor.
  void SetShowSoilColumns(bool show) { showSoilColumns_ = show; }
  bool UsesSIUnits() const { return siUnits_; }
  int GetTool() const { return tool_; }
  bool IsMirrored() const { return mirror_; }

  // ---- commands (and their enablers, through DrawingCommandUi)
  void CmScale(int scale) { SetScale(scale); }
  void CmScaleZoomIn();
  void CmScaleZoomOut();
  void CmTool(int tool) { tool_ = tool; }
  void CmViewRulers();
  void CmViewSoilColumns();
  void CmViewDatumLines();
  void CmWindowRefresh() { Refresh(); }
  void CmPropertiesPage() { EditPageProps(); }
  void CmEditCopy() { CopyToClipboard(); }
  // The page's state as its command items see it.
  DrawingPageState CommandState() const;

  // ---- view notifications
  bool VnDataChanged();
  bool VnDeletingObject(const EngineeringObject *object);

  // ---- item properties
  void AppendCategory(Category *category) { categories_.push_back(category); }
  void AppendItemProperties(ItemProps *props) { items_.push_back(props); }
  void ClearItemProperties() override;
  void ClearCategories();
  const std::vector<ItemProps *> &GetItemProperties() const override { return items_; }
  void AppendItemProperty(ItemProps *props) override { AppendItemProperties(props); }
  const std::vector<Category *> &GetCategories() const { return categories_; }
  // The item named by the program's string id: the last of that name;
  // none throws TXOwl (18132 and the name). FindPropOrNull answers null
  // instead, for painting.
  ItemProps &FindProp(unsigned nameId) const;
  ItemProps *FindPropOrNull(unsigned nameId) const;
  static void CloneProps(const std::vector<ItemProps *> &from, std::vector<ItemProps *> &to);
  // Derived pages append their factory categories and items here.
  virtual void SetupItemProperties() {}
  // A dialog on a copy of one item (none by default).
  virtual DrawingPropsSheet *GetItemPropsDlg(ItemProps &copy);
  // The page-properties sheet on copies of the range and the items: a
  // PagePropsDlg over the page's categories, following the board unless
  // the page is the board, from the program's frame 15003, under the main
  // window.
  virtual DrawingPropsSheet *GetPagePropsDlg(DrawingDimensions &range, std::vector<ItemProps *> &items);
  void EditDrawingProps(unsigned index);
  void EditPageProps();
  // True when the page is the first page of its workbook.
  bool IsDrawingBoard() const;

  // ---- clipboard
  // Puts the picture (SVG and PNG), the scenario in the engineering-object
  // format and its name as text on the clipboard together. When the
  // clipboard cannot be filled the user is told (and false answered).
  bool CopyToClipboard();
  // The copy's contents, as CopyToClipboard puts them.
  QMimeData *MakeClipboardData();

  // ---- layout of the children
  // The constraints of every child from the view flags (R = 12, C = 15
  // layout units), then Layout.
  void SetLayoutMetrics();
  // Places the children over the client area less the scroll bars.
  void Layout();
  const TLayoutMetrics *GetChildMetrics(const TWindow &child) const;

 protected:
  bool PreProcessMsg(QEvent *event) override;
  // Hands the finished clipboard data over; false when the clipboard could
  // not take it. Tests replace it.
  virtual bool PutOnClipboard(QMimeData *data);

  void SetChild(Child which, TWindow *window) { children_[which] = window; }

 private:
  // drawingpagechildren.cpp: the rulers, scale indicator, corner box and
  // soil columns, and what the page asks of them.
  void CreateChildWindows();
  void ScrollRulers(int dx, int dy);
  void ShowPositionOnRulers(const Length &x, const Length &y);
  void RepositionLooseRulers();

  void ApplyScrollBars(long xRange, long yRange, long xPos, long yPos);
  QSize DrawingClientSize() const;
  void SetMetrics(TWindow *child, const TLayoutMetrics &m);

  Drawing *drawing_ = nullptr;
  std::array<TWindow *, ChildCount> children_{};
  bool showRulers_ = true;
  bool showSoilColumns_ = true;
  bool showDatumLines_ = true;
  bool mirror_ = false;
  bool firstShow_ = true;
  bool firstShowEnding_ = false;  // cleared once the showing size has settled
  bool settled_ = false;          // the drawing has been shown at its size
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // expires with the page
  bool siUnits_ = true;
  int tool_ = 0;
  const EngineeringObject *focus_ = nullptr;
  std::list<EngineeringObject *> selection_;
  DrawingDimensions dimensions_;
  TPoint centre_;
  std::vector<ItemProps *> items_;
  std::vector<Category *> categories_;
  std::unique_ptr<ScaledScroller> scroller_;
  QScrollBar *hBar_ = nullptr;
  QScrollBar *vBar_ = nullptr;
  std::map<const TWindow *, TLayoutMetrics> metrics_;
};
