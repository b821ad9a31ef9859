// A push button that shows one picture, unscaled at its top-left corner,
// and nothing else: no pressed, focused or disabled look. Clicking it
// sends its command as any push button does.
#pragma once

#include <memory>

#include "controls.h"
#include "dc.h"
#include "gdi.h"

class PictureButton : public TButton {
 public:
  PictureButton(TWindow *parent, int id, const char *text, int x, int y, int w, int h, bool isDefault = false,
                TModule *module = nullptr);
  PictureButton(TWindow *parent, int id, TModule *module = nullptr);
  ~PictureButton() override;

  // Takes ownership (null: no picture); passing the picture held keeps it.
  void Bitmap(TBitmap *bitmap);
  // The picture becomes a copy of the given one.
  void Bitmap(const TBitmap &bitmap);
  // Loads the bitmap resource "bitmaps/<id>.png" from module (null: the
  // button's module). The old picture is released first; a picture that
  // cannot be loaded leaves the button without one and throws.
  void Bitmap(TResId id, TModule *module);
  const TBitmap *GetBitmap() const { return picture_.get(); }

  // Paints the picture at the top-left corner of the button.
  void DrawPicture(TDC &dc, const TRect &itemRect);
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  std::unique_ptr<TBitmap> picture_;
};
