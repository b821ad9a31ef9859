// The About box, the splash box of the start-up and the folder chooser.
// Both boxes take their texts from the version information of the
// application's module (versioninfo.h) and their pictures from its
// bitmaps: 1051 (icon) and 1053 (name) on a screen of 256 colours or more,
// else 1050 and 1052.
#pragma once

#include <string>

#include "basedlg.h"
#include "controls.h"
#include "picbutton.h"

class AboutDlg : public Dialog {
 public:
  // module null: corelib's.
  AboutDlg(TWindow *parent, TResId resId = 1, TModule *module = nullptr);
  ~AboutDlg() override;

  // "Version" and the product version, the copyright, and the special
  // build when there is one; a field that is missing leaves its text.
  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 1; }
  bool PreProcessMsg(QEvent *event) override;
  // The credits: the application module's string 64, captioned with
  // corelib's string 65.
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point);

  TStatic *version, *copyright, *specialBuild;
  PictureButton *icon, *name;
};

class SplashDlg : public Dialog {
 public:
  static constexpr unsigned TimerId = 1002;
  static constexpr unsigned Delay = 3000;  // ms

  SplashDlg(TWindow *parent, TResId resId = 2, TModule *module = nullptr);
  ~SplashDlg() override;

  // Product name and version, copyright; starts the timer.
  void SetupWindow() override;
  bool PreProcessMsg(QEvent *event) override;
  // Any of them closes the box.
  void EvTimer(unsigned id) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvRButtonDown(unsigned modKeys, const QPoint &point);

  TStatic *version, *copyright;
  PictureButton *icon, *name;

 private:
  bool closing_ = false;
};

// The folder chooser: the user picks a folder of the file system through
// the prompter (prompter.h), so tests answer it.
class ShellBrowser {
 public:
  static constexpr std::size_t MaxPath = 260;

  explicit ShellBrowser(TWindow *owner, const char *title = nullptr);
  // At most MaxPath - 1 characters are kept.
  void SetTitle(const char *title);
  const std::string &GetTitle() const { return title_; }
  // True with the chosen folder in GetSelectedFolder; false when the
  // choice was cancelled or its path is too long to keep.
  bool SelectFolder();
  const std::string &GetSelectedFolder() const { return path_; }

 private:
  TWindow *owner_;
  std::string title_;
  std::string path_;
};
