/*
 * Shows a page's text as a list filling the page's client area. The constructor creates the list
 * and sets its style; SetupWindow sizes it, links the focus and then calls Refresh, whose text
 * comes back through Add. Later resizes and focus changes arrive in PreProcessMsg, which still
 * passes the event on to the base page.
 */
#include "listpage.h"

#include <QEvent>
#include <QWidget>

#include "clipboard.h"
#include "uiconst.h"
#include "zuraradll.h"

ListBoxPage::ListBoxPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : WorkbookPage(scenario, parent, title, module), list_(new OwnListBox(this, IDC_LIST, 0, 0, 0, 0, module)) {
  list_->Attr.Style |= WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT;
  // LBS_SORT would order the lines by their text instead of keeping the order in which they were
  // added.
  list_->Attr.Style &= ~LBS_SORT;
  SetCommand(CM_EDITCOPY, &ListBoxPage::CmEditCopy);
}

ListBoxPage::~ListBoxPage() = default;

void ListBoxPage::SetupWindow() {
  WorkbookPage::SetupWindow();
  if (list_->IsWindow()) list_->MoveWindow(GetClientRect());
  // The focus given to the page goes to its list.
  if (GetHandle() && list_->GetHandle()) GetHandle()->setFocusProxy(list_->GetHandle());
  Refresh();
}

bool ListBoxPage::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Resize && list_->IsWindow()) list_->MoveWindow(GetClientRect());
  if (event->type() == QEvent::FocusIn && list_->GetHandle()) list_->GetHandle()->setFocus();
  return WorkbookPage::PreProcessMsg(event);
}

void ListBoxPage::Add(std::stringstream &text) {
  std::string line;
  // Empty lines in the middle count: "a\n\nb" gives three items, the second of them empty.
  while (std::getline(text, line)) {
    TBitmap *picture = nullptr;
    try {
      picture =
          new TBitmap(TBitmap::FromResource(*ZURARADLL::Instance(), "bitmaps/" + std::to_string(LinePicture) + ".png"));
    } catch (const TXOwl &) {
      picture = nullptr;  // the line shows without its picture
    }
    list_->AddData(line, picture, false);
  }
}

void ListBoxPage::CmEditCopy() {
  std::string text;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (const OwnListBoxData *d = list_->GetData(i)) text += d->text + "\n";
  TClipboard::SetText(text);
}
