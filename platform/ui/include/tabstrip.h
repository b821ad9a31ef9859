// A strip of captioned tabs with pictures, along the bottom of its parent's
// pages. The strip keeps its tabs itself, so they can be set before its
// window exists; its window shows them.
//
// A click on a tab sends the parent the message WM_TABCLICKED with the
// strip's id as the first and the tab's index as the second parameter;
// the strip taking the focus reports TSN_SETFOCUS to the parent as a
// notification of the strip's id.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "window.h"

class QTabBar;

inline constexpr unsigned WM_TABCLICKED = 0x0501;
inline constexpr unsigned TSN_SETFOCUS = 51;

class TTabStrip : public TWindow {
 public:
  TTabStrip(TWindow *parent, int id, int x, int y, int w, int h, TModule *module = nullptr);
  ~TTabStrip() override;

  // Tabs beyond the count go; new ones have no caption and no picture.
  void SetTabCount(int count);
  int GetTabCount() const { return static_cast<int>(tabs_.size()); }
  // Calls for a tab outside the strip do nothing.
  void SetTabCaption(int tab, const std::string &caption);
  std::string GetTabCaption(int tab) const;
  void SetTabPicture(int tab, const QPixmap &picture);
  QPixmap GetTabPicture(int tab) const;
  // Highlights a tab; -1 for none.
  void SetActiveTab(int tab);
  int GetActiveTab() const { return active_; }
  QTabBar *GetTabBar() const;
  void SetupWindow() override;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;
  bool PreProcessMsg(QEvent *event) override;

 private:
  void Show();
  struct Tab {
    std::string caption;
    QPixmap picture;
  };
  std::vector<Tab> tabs_;
  int active_ = -1;
};
