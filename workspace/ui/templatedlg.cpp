#include "templatedlg.h"

#include <QAbstractButton>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <cfenv>
#include <cstring>
#include <filesystem>
#include <vector>

#include "application.h"
#include "controls.h"
#include "gdi_impl.h"
#include "ownlistbox.h"
#include "prompter.h"
#include "qvnapp.h"
#include "qvndib.h"
#include "qvndoc.h"
#include "uiconst.h"
#include "userdata.h"
#include "zuraradll.h"

namespace fs = std::filesystem;

namespace {
// The folder of the program file, ending with a separator.
std::string ProgramFolder() {
  if (auto *app = dynamic_cast<QVNApplication *>(TApplication::Current())) return app->GetModulePath();
  TApplication *app = TApplication::Current();
  if (app && app->GetModule()) return app->GetModule()->GetModulePath();
  return {};
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string TemplateExtension() {
  auto *app = dynamic_cast<QVNApplication *>(TApplication::Current());
  return app ? app->TemplateExtension() : std::string("QZT");
}

bool SameTextNoCase(const std::string &a, const std::string &b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The header's picture as a bitmap: the record with a file header in
// front, read by the picture reader. Null for none or one it cannot read.
std::unique_ptr<TBitmap> PictureOf(const QVNDib *dib) {
  if (!dib || !dib->IsOk()) return nullptr;
  const std::vector<std::uint8_t> &block = dib->Block();
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(dib->Pixels() - block.data());
  const std::uint32_t size = 14 + static_cast<std::uint32_t>(block.size());
  std::string bytes = "BM";
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(size);
  put32(0);
  put32(offset);
  bytes.append(reinterpret_cast<const char *>(block.data()), block.size());
  try {
    return std::make_unique<TBitmap>(TBitmap::FromBytes(bytes, "template picture"));
  } catch (const std::exception &) {
    return nullptr;
  }
}

constexpr int kDefaultCell = 32;
}  // namespace

// ---- saving a template

SaveTemplateDlg::SaveTemplateDlg(const std::string &description, TWindow *parent)
    : Dialog(parent, DialogId, ZURARADLL::Instance()),
      descriptionEdit(new TEdit(this, IdDescription, 1024)),
      bitmapEdit(new TEdit(this, IdBitmap, 260)),
      description_(description) {
  SetCommand(IdBrowse, [this] { BNClickedBrowse(); });
}

SaveTemplateDlg::~SaveTemplateDlg() = default;

void SaveTemplateDlg::SetupWindow() {
  Dialog::SetupWindow();
  descriptionEdit->SetText(description_.substr(0, 1023));
}

void SaveTemplateDlg::SaveData() {
  description_ = descriptionEdit->GetText().substr(0, 1023);
  bitmapFile_ = bitmapEdit->GetText().substr(0, 259);
}

void SaveTemplateDlg::BNClickedBrowse() {
  TFileDialogRequest request;
  request.owner = GetHandle();
  request.types.push_back({"Bitmap (*.bmp)", "*.bmp"});
  // The pictures' folder: the user's or the program's; before either
  // exists the user's is made, so that the dialog starts in a folder (a
  // missing one would start it elsewhere with the folder's name filled in).
  std::error_code ec;
  request.directory = FindDataFolder("template", ProgramFolder());
  if (!fs::is_directory(request.directory, ec))
    if (const std::string mine = WritableDataFolder("template"); !mine.empty()) request.directory = mine;
  if (!fs::is_directory(request.directory, ec)) request.directory = ProgramFolder();
  request.defaultExt = TemplateExtension();
  if (!RunFileDialog(request)) return;
  // The common dialog may leave the floating-point state changed.
  std::feclearexcept(FE_ALL_EXCEPT);
  bitmapEdit->SetText(request.fileName.substr(0, 259));
}

// ---- opening a template

OpenTemplateDlg::OpenTemplateDlg(TWindow *parent, TResId resId, TModule *module)
    : Dialog(parent, resId, module ? module : ZURARADLL::Instance()), list(new OwnListBox(this, IdList)) {
  list->SetWordBreak(true);
  SetNotify(IdList, LBN_DBLCLK, [this] { EvLBNDblClkList(); });
  SetNotify(IdList, LBN_SELCHANGE, [this] { UpdateOk(); });
  SetEnabler(IDOK, [this](TCommandEnabler &ce) { ce.Enable(list->GetSelIndex() >= 0); });
}

OpenTemplateDlg::~OpenTemplateDlg() = default;

std::string OpenTemplateDlg::GetTemplatesFolder() const {
  return WithSeparator((fs::path(ProgramFolder()) / "templates").string());
}

std::vector<std::string> OpenTemplateDlg::GetTemplatesFolders() const {
  std::vector<std::string> folders;
  if (const std::string user = UserDataFolder(); !user.empty())
    folders.push_back(WithSeparator((fs::path(user) / "templates").string()));
  folders.push_back(GetTemplatesFolder());
  return folders;
}

void OpenTemplateDlg::SetupWindow() {
  Dialog::SetupWindow();
  const std::vector<std::string> folders = GetTemplatesFolders();
  path_ = folders.empty() ? std::string() : folders.front();
  const std::string ext = "." + TemplateExtension();

  // Every template's name with its folder, in the order of the names.
  std::vector<std::pair<std::string, std::string>> names;
  for (const std::string &folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fec;
      if (!it->is_regular_file(fec)) continue;
      std::string name = it->path().filename().string();
      if (name.size() <= ext.size() || !SameTextNoCase(name.substr(name.size() - ext.size()), ext)) continue;
      if (std::none_of(names.begin(), names.end(), [&](const auto &n) { return n.first == name; }))
        names.emplace_back(name, folder);
    }
  }
  std::sort(names.begin(), names.end());
  paths_.clear();

  std::vector<QImage> cells;
  int side = 0;
  for (const auto &[name, folder] : names) {
    std::string description;
    std::unique_ptr<TBitmap> picture;
    try {
      QVNDocument::DocHeader header = QVNDocument::ReadDocHeader((folder + name).c_str());
      description = header.Description();
      picture = PictureOf(header.Bitmap());
    } catch (const std::exception &) {
      continue;  // not a readable template: left out
    }
    if (side == 0) side = picture && picture->Width() == picture->Height() ? picture->Height() : kDefaultCell;
    QImage cell;
    if (picture && picture->Width() == side && picture->Height() == side) {
      cell = picture->GetImpl().image.convertToFormat(QImage::Format_RGB32);
    } else {
      cell = QImage(side, side, QImage::Format_RGB32);
      cell.fill(Qt::white);
    }
    cells.push_back(cell);
    list->AddData(name + "\n" + description, static_cast<int>(cells.size()) - 1, false);
    paths_.push_back(folder + name);
  }
  if (!cells.empty()) {
    QImage strip(side * static_cast<int>(cells.size()), side, QImage::Format_RGB32);
    QPainter p(&strip);
    for (std::size_t i = 0; i < cells.size(); ++i) p.drawImage(static_cast<int>(i) * side, 0, cells[i]);
    p.end();
    pictures_ = std::make_unique<TBitmap>(side * static_cast<int>(cells.size()), side);
    pictures_->GetImpl().image = strip;
    list->SetPicture(new TBitmap(*pictures_));
  }
  if (list->GetCount() > 0) list->SetSelIndex(0);
  UpdateOk();
}

void OpenTemplateDlg::UpdateOk() {
  if (auto *ok = qobject_cast<QAbstractButton *>(GetDlgItem(IDOK))) ok->setEnabled(list->GetSelIndex() >= 0);
}

bool OpenTemplateDlg::CanClose() {
  if (!Dialog::CanClose()) return false;
  int index = list->GetSelIndex();
  if (index < 0) return false;
  if (static_cast<std::size_t>(index) >= paths_.size()) return false;
  path_ = paths_[static_cast<std::size_t>(index)];
  return true;
}

void OpenTemplateDlg::EvLBNDblClkList() { CloseWindow(IDOK); }
