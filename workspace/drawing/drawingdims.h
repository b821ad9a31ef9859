// The range and scale of a drawing: which rectangle of the section is
// drawn (metres, x from the wall, y upwards), at which scale 1:N, whether
// mirrored left to right, and whether the page follows the drawing board
// instead of its own values. Copied by value.
#pragma once

#include "objstrm.h"
#include "quantity.h"

class DrawingDimensions : public TStreamableBase {
 public:
  using Length = Quantity<0, 1, 0, double>;

  // -50 m to 50 m both ways, 1:250, not mirrored, following the board.
  DrawingDimensions();
  explicit DrawingDimensions(StreamableInit);
  DrawingDimensions(const DrawingDimensions &) = default;
  DrawingDimensions &operator=(const DrawingDimensions &) = default;
  ~DrawingDimensions() override;

  DrawingDimensions *Clone() const { return new DrawingDimensions(*this); }

  const Length &HorizontalFrom() const { return xFrom_; }
  const Length &HorizontalTo() const { return xTo_; }
  const Length &VerticalFrom() const { return yFrom_; }
  const Length &VerticalTo() const { return yTo_; }
  // Sets the range; false (and nothing changed) when a length is not
  // finite.
  bool SetRange(const Length &xFrom, const Length &xTo, const Length &yFrom, const Length &yTo);

  int GetScale() const { return scale_; }
  // The denominator N of 1:N; false (and nothing changed) below 1, which
  // no drawing can be mapped with.
  bool SetScale(int scale);

  bool IsReverseDrawing() const { return reverse_; }
  void SetReverseDrawing(bool reverse) { reverse_ = reverse; }
  bool IsSameAsDrawingBoard() const { return sameAsBoard_; }
  void SetSameAsDrawingBoard(bool same) { sameAsBoard_ = same; }

  bool operator==(const DrawingDimensions &other) const;

  std::string StreamableName() const override { return "DrawingDimensions"; }

  // Record (class version 2): horizontal from, vertical from, horizontal
  // to, vertical to as length records, the scale as a word, the reverse
  // and same-as-board flags as words (non-zero reads as true). Versions 0
  // and 1 hold the four lengths as signed words of whole metres. A scale
  // below 1 or a length that is not finite is the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    std::string StreamableName() const override { return "DrawingDimensions"; }
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    DrawingDimensions *Get() const { return dynamic_cast<DrawingDimensions *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, DrawingDimensions &);
  static opstream &writeRef(opstream &, const DrawingDimensions &);
  // A pointer record of another class gives null (and is dropped).
  static ipstream &readPtr(ipstream &, DrawingDimensions *&);
  static opstream &writePtr(opstream &, const DrawingDimensions *);

 private:
  Length xFrom_;
  Length xTo_;
  Length yFrom_;
  Length yTo_;
  int scale_ = 250;
  bool reverse_ = false;
  bool sameAsBoard_ = true;
};
