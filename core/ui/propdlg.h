// The tabbed property dialog and its pages. The dialog owns one tab strip
// (proptab.h) that shows one tab per page; each page is a child dialog
// made from a template with the child style, shown in the strip's page
// area while its tab is selected. OK asks every page whether it may close
// and saves every page before the dialog closes; Cancel asks nothing.
//
// Keyboard: Ctrl+Page Down / Page Up switch tabs, Tab and Shift+Tab move
// between the strip, the selected page and the dialog's own buttons, and
// Alt+letter picks a tab, else a control of the page, by its mnemonic.
// One application key filter serves every open tabbed dialog.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialog.h"
#include "proptab.h"

class QSPropertyPage;

class QSPropertyDialog : public TDialog {
 public:
  QSPropertyDialog(TWindow *parent, TResId resId, Tab::Style style, TModule *module = nullptr);
  ~QSPropertyDialog() override;

  void SetupWindow() override;
  void Destroy(int retVal = 0) override;

  virtual void AdjustMargin(TRect &rect);
  // Before the window exists: a tab for the page.
  virtual void Add(const char *text, QSPropertyPage *page, bool enabled = true);
  void CmOk() override;
  void CmCancel() override;
  virtual void CloseAction(int result);
  virtual bool SelectTab(int tab);
  virtual bool SelectNext();
  virtual bool SelectPrevious();
  // The strip has just selected tab.
  virtual void AfterSelected(int tab);
  // The strip is about to select tab; false keeps the current one.
  virtual bool CanSelect(int tab);

  int GetEntryCount() const;
  // The page of a tab; -1: the selected tab.
  QSPropertyPage *GetPageRef(int tab) const;
  QSPropertyPage *FirstPageThat(const std::function<bool(QSPropertyPage *, void *)> &test, void *arg) const;
  void ForEachPage(const std::function<void(QSPropertyPage *, void *)> &f, void *arg) const;
  // Sends the message to every page in tab order; the last answer.
  long SendMsgToEachPage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
  void SizeTabWnd(TRect rect);
  void SetActiveColor(TColor color);
  void SetFixedTabWidth(int width);
  void SetWideMarginWidth(int width);
  QSPropertyTab *GetTabs() const { return tabs; }
  Tab::Style GetStyle() const { return style; }

  // Command handlers and enablers of the selected page come first.
  const Handler *FindCommand(int id) const override;
  const Enabler *FindEnabler(int id) const override;
  // Applies the enablers (the selected page's first) to the dialog's
  // push buttons; runs while the dialog is open and after each selection.
  void UpdateButtons();

  // The key filter's work, public for the pages: a Tab move from the
  // focused widget; answers whether it moved the focus.
  bool TabMove(QWidget *focus, bool forward);

  // The system's colours changed: every open strip takes them again.
  static void TabColorChange(TApplication *application = nullptr);

  // Open strips and the key filter, for tests.
  static int OpenStripCount();
  static bool FilterInstalled();

 protected:
  void EvTimer(unsigned id) override;
  void EvSize(const TSize &size);

  QSPropertyTab *tabs;
  Tab::Style style;

 private:
  friend class QSPropertyTab;
  static bool KeyFilter(QWidget *focus, int key, unsigned modifiers);
  void Unlist();
  std::vector<QWidget *> OwnTabStops() const;
  std::set<int> disabledByEnabler_;
};

class QSPropertyPage : public TDialog {
 public:
  QSPropertyPage(TResId resId, TModule *module = nullptr);
  QSPropertyPage(QSPropertyDialog *dialog, TResId resId, TModule *module = nullptr);
  ~QSPropertyPage() override;

  virtual void SelectTab(int tab);
  virtual void SelectNext();
  virtual void SelectPrevious();
  virtual void PageSelected();
  virtual bool BeforeLeaving();
  virtual bool CanPageClose();
  virtual void Activate();
  // The data transfer out of the page's controls; true.
  virtual bool SaveData();

  void EnableTab(int tab, bool enable);
  bool IsTabEnabled(int tab) const;
  std::string GetTabText(int tab) const;
  void SetTabText(int tab, const char *text);
  // A box owned by the page's sheet; a null caption is the application's
  // name.
  int MessageBox(const char *text, const char *caption, unsigned type);
  // The first window from the page's dialog up that is a dialog window.
  TWindow *GetParentWindow() const;
  // Alt+key: a tab by its mnemonic, else a control of the page (a label
  // names the control after it); answers whether it was handled.
  bool CheckHotKey(char key);

  int tabNo = 0;
  QSPropertyDialog *dialog = nullptr;

  // Tab-stop controls of the page in Tab order.
  std::vector<QWidget *> TabStops() const;
};
