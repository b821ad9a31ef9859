// List pages: workbook pages that show lines of text as a list, each line
// with the same small picture, in the order they were added, and copy them
// to the clipboard, each line ended by a line feed. A concrete page writes
// its lines into a string stream in its Refresh and hands it to Add.
#pragma once

#include <sstream>

#include "ownlistbox.h"
#include "workbook.h"

class ListBoxPage : public WorkbookPage {
 public:
  static constexpr int IDC_LIST = 100;
  static constexpr int CM_EDITCOPY = 24323;
  // The lines' picture in idelib's resources.
  static constexpr int LinePicture = 16114;

  ListBoxPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~ListBoxPage() override;

  void SetupWindow() override;
  // One item per line (split at line feeds, which are not kept). An empty
  // text adds none, and a line feed at the very end starts no empty item.
  void Add(std::stringstream &text);
  void CmEditCopy();
  OwnListBox *GetList() const { return list_; }

 protected:
  bool PreProcessMsg(QEvent *event) override;

 private:
  OwnListBox *list_;
};
