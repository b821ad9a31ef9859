#include "picturenotice.h"

#include "dc.h"

TRect DrawWallLineText(TDC &dc, const std::string &text, int bandsBelow) {
  TRect r(0, 0, 0, 0);
  dc.DrawText(text, r, DT_CALCRECT | DT_NOPREFIX);
  // Integer division truncates towards zero, as the centring asks.
  r.Offset(-(r.left + r.right) / 2, -bandsBelow * r.bottom);
  dc.DrawText(text, r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  return r;
}

TRect DrawNotCalculatedNotice(TDC &dc, const std::string &text) { return DrawWallLineText(dc, text, 2); }
