// The two dialogs of templates. A template is a document file whose
// header says so and carries a description and a picture.
//
// SaveTemplateDlg asks, when a document is saved as a template, for the
// description and for a bitmap file to picture it. OpenTemplateDlg lists
// every template of the program's "templates" folder with its picture,
// file name and description, and answers the full path of the one chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "basedlg.h"
#include "gdi.h"

class OwnListBox;
class TEdit;

class SaveTemplateDlg : public Dialog {
 public:
  static constexpr int DialogId = 56;
  static constexpr int IdDescription = 102;
  static constexpr int IdBitmap = 103;
  static constexpr int IdBrowse = 104;

  // description: the current one; always dialog 56 of the workspace
  // library.
  SaveTemplateDlg(const std::string &description, TWindow *parent);
  ~SaveTemplateDlg() override;

  void SetupWindow() override;
  // The edits' texts become the description and the bitmap file.
  void SaveData() override;
  unsigned GetHelpTopic() const override { return 112; }
  // A file-open dialog on the program's "template" folder for bitmaps; OK
  // puts the chosen path into the bitmap edit.
  void BNClickedBrowse();

  // After OK: what the user confirmed; after Cancel: as constructed.
  const std::string &GetDescription() const { return description_; }
  const std::string &GetBitmapFile() const { return bitmapFile_; }

  TEdit *descriptionEdit;
  TEdit *bitmapEdit;

 private:
  std::string description_;
  std::string bitmapFile_;
};

class OpenTemplateDlg : public Dialog {
 public:
  static constexpr int DialogId = 57;
  static constexpr int IdList = 101;

  // module null: the workspace library's own.
  OpenTemplateDlg(TWindow *parent, TResId resId = DialogId, TModule *module = nullptr);
  ~OpenTemplateDlg() override;

  // Lists the templates of the folder (in the order of their names) and
  // selects the first. A file whose header cannot be read is left out; a
  // template without a picture, or with one that is not a square of the
  // first picture's size, shows a blank picture.
  void SetupWindow() override;
  // OK needs a selected item; the path then ends with its file name.
  bool CanClose() override;
  unsigned GetHelpTopic() const override { return 111; }
  void EvLBNDblClkList();

  // After set-up: the first templates folder (ending in a separator);
  // after OK: the chosen template's full path.
  const std::string &GetPath() const { return path_; }
  // The strip of pictures, one square per listed template; null when none
  // was listed.
  const TBitmap *GetPictures() const { return pictures_.get(); }
  // The folder of the program's templates, ending in a separator:
  // "templates" beside the program file.
  virtual std::string GetTemplatesFolder() const;
  // The folders listed, each ending in a separator: the user's templates
  // folder (where templates are saved) first, then the program's. A name
  // in both is listed once, from the first.
  virtual std::vector<std::string> GetTemplatesFolders() const;

  OwnListBox *list;

 private:
  void UpdateOk();
  std::unique_ptr<TBitmap> pictures_;
  std::string path_;
  std::vector<std::string> paths_;  // the full path of each listed item
};
