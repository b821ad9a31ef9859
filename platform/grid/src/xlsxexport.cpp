#include "xlsxexport.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include <xlsxwriter.h>

#include "processfolder.h"
#include "savefile.h"
#include "workbookcheck.h"

namespace grid {

namespace {

// libxlsxwriter takes colours as 0xRRGGBB.
lxw_color_t ToLxw(Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

uint8_t BorderStyle(int style) {
  switch (style) {
    case kBorderThin: return LXW_BORDER_THIN;
    case kBorderMedium: return LXW_BORDER_MEDIUM;
    case kBorderThick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
  }
}

// Control characters other than tab and newline cannot stand in the XML of
// a workbook.
std::string CleanText(const std::string &text) {
  std::string out = text;
  for (auto &ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n') ch = '?';
  return out;
}

class FormatCache {
 public:
  FormatCache(lxw_workbook *wb, const Sheet &sheet) : wb_(wb), sheet_(sheet) {}

  lxw_format *Get(const Style &s) {
    if (s == Style{}) return nullptr;
    auto it = cache_.find(s);
    if (it != cache_.end()) return it->second;
    lxw_format *f = workbook_add_format(wb_);
    if (s.format > 0) format_set_num_format(f, sheet_.Format(s.format).Text().c_str());
    switch (s.hAlign) {
      case kAlignLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
      case kAlignCentre: format_set_align(f, LXW_ALIGN_CENTER); break;
      case kAlignRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
      default: break;
    }
    switch (s.vAlign) {
      case kAlignTop: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
      case kAlignMiddle: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
      case kAlignBottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
      default: break;
    }
    if (s.pattern == 1) {
      // A solid fill: libxlsxwriter takes its colour as the background.
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, ToLxw(s.foreground));
    } else if (s.pattern > 1) {
      format_set_pattern(f, static_cast<uint8_t>(s.pattern));
      format_set_fg_color(f, ToLxw(s.foreground));
      format_set_bg_color(f, ToLxw(s.background));
    }
    if (s.border[kLeft] > 0) {
      format_set_left(f, BorderStyle(s.border[kLeft]));
      format_set_left_color(f, ToLxw(s.borderColour[kLeft]));
    }
    if (s.border[kRight] > 0) {
      format_set_right(f, BorderStyle(s.border[kRight]));
      format_set_right_color(f, ToLxw(s.borderColour[kRight]));
    }
    if (s.border[kTop] > 0) {
      format_set_top(f, BorderStyle(s.border[kTop]));
      format_set_top_color(f, ToLxw(s.borderColour[kTop]));
    }
    if (s.border[kBottom] > 0) {
      format_set_bottom(f, BorderStyle(s.border[kBottom]));
      format_set_bottom_color(f, ToLxw(s.borderColour[kBottom]));
    }
    cache_[s] = f;
    return f;
  }

 private:
  lxw_workbook *wb_;
  const Sheet &sheet_;
  std::map<Style, lxw_format *> cache_;
};

bool Shows(const Style &s) {
  return s.pattern > 0 || s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0;
}

// Fills the worksheet; the first error of libxlsxwriter, if any.
lxw_error WriteSheet(lxw_workbook *wb, lxw_worksheet *ws, const Sheet &sheet) {
  FormatCache formats(wb, sheet);
  const int lastRow = sheet.LastRow(), lastCol = sheet.LastCol();
  for (int c = 1; c <= sheet.MaxCol(); ++c) {
    bool hidden = sheet.ColHidden(c);
    int width = hidden ? kStandardWidth : sheet.ColWidth(c);
    if (!hidden && width == kStandardWidth) continue;
    lxw_row_col_options opt{};
    opt.hidden = hidden ? 1 : 0;
    if (lxw_error e = worksheet_set_column_opt(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1),
                                               width / 256.0, nullptr, &opt))
      return e;
  }
  for (int r = 1; r <= std::max(lastRow, sheet.LastSizedRow()); ++r) {
    bool hidden = sheet.RowHidden(r);
    int height = sheet.RowHeight(r);
    if (!hidden && height == kStandardHeight) continue;
    lxw_row_col_options opt{};
    opt.hidden = hidden ? 1 : 0;
    if (lxw_error e = worksheet_set_row_opt(ws, static_cast<lxw_row_t>(r - 1),
                                            hidden ? LXW_DEF_ROW_HEIGHT : height / 20.0, nullptr, &opt))
      return e;
  }
  for (int r = 1; r <= lastRow; ++r) {
    for (int c = 1; c <= lastCol; ++c) {
      CellKind kind = sheet.Kind(r, c);
      Style style = sheet.EffectiveStyle(r, c);
      lxw_format *f = formats.Get(style);
      auto row = static_cast<lxw_row_t>(r - 1);
      auto col = static_cast<lxw_col_t>(c - 1);
      lxw_error e = LXW_NO_ERROR;
      if (kind == CellKind::Number) {
        e = worksheet_write_number(ws, row, col, ExportedNumber(sheet, r, c), f);
      } else if (kind == CellKind::Text) {
        e = worksheet_write_string(ws, row, col, CleanText(sheet.Text(r, c)).c_str(), f);
      } else if (f && Shows(style)) {
        e = worksheet_write_blank(ws, row, col, f);
      }
      if (e) return e;
    }
  }
  int rowFirst, rowCount, colFirst, colCount;
  sheet.GetFixedRows(rowFirst, rowCount);
  sheet.GetFixedCols(colFirst, colCount);
  int frozenRows = rowCount > 0 ? rowFirst - 1 + rowCount : 0;
  int frozenCols = colCount > 0 ? colFirst - 1 + colCount : 0;
  if (frozenRows > 0 || frozenCols > 0)
    worksheet_freeze_panes(ws, static_cast<lxw_row_t>(frozenRows), static_cast<lxw_col_t>(frozenCols));
  return LXW_NO_ERROR;
}

}  // namespace

double ExportedNumber(const Sheet &sheet, int row, int col) {
  double v = 0;
  sheet.GetNumber(row, col, v);
  const Style style = sheet.EffectiveStyle(row, col);
  if (style.format > 0) return sheet.Format(style.format).ShownValue(v);
  return NumberFormat().ShownValue(v);
}

namespace {

std::string Failure(const std::string &path, const std::string &reason) {
  return "Cannot write the workbook \"" + path + "\": " + reason;
}

bool IsFolder(const char *path) {
  struct stat st;
  return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The prefix of the process's folder of the workbook library's temporary
// files.
constexpr char kLibraryFolder[] = "bastra-workbook-";

// The folder of the workbook library's temporary files, given to it so
// that none of them stays behind and a failure can name it: the process's
// own (ProcessFolder), which goes when the process ends, and with the next
// export when it was ended before it could remove it (the library makes a
// file and removes its name at once: a process ended in between leaves an
// empty one); those of other processes that ended go meanwhile too. Where
// no such folder can be made, the folder the library itself would take:
// TMPDIR, else the system's, else the current folder.
std::string LibraryTempFolder() {
  const std::string &own = ProcessFolder(kLibraryFolder);
  if (!own.empty()) {
    RemoveFoldersOfEndedProcesses(kLibraryFolder);
    return own;
  }
  const char *tmpdir = std::getenv("TMPDIR");
  if (IsFolder(tmpdir)) return tmpdir;
  if (IsFolder(P_tmpdir)) return P_tmpdir;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? "." : current.string();
}

// A file that stopped at size bytes, as far as the system still shows why:
// the process may not make files larger (EFBIG, as RLIMIT_FSIZE stands for
// a full disk in the tests). A full disk cannot be told afterwards: the
// library's temporary file that filled it is gone, and its space with it.
std::string StoppedBy(uint64_t size) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size >= limit.rlim_cur)
    return std::strerror(EFBIG);
  return {};
}

// The reason of an error of libxlsxwriter's workbook_close: the system's,
// where the error is one the system reported (errno, as the library leaves
// it), else the library's own words.
std::string CloseFailure(lxw_error e, int error, const std::string &tmpdir) {
  if (error != 0 && e == LXW_ERROR_CREATING_TMPFILE)
    return "the workbook library cannot make its temporary files in " + tmpdir + ": " + std::strerror(error);
  if (error != 0 && (e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_ZIP_FILE_OPERATION))
    return std::strerror(error);
  return lxw_strerror(e);
}

// Why the workbook read back is not the one written, in words for the user.
std::string ReadBackFailure(const WorkbookCheck &check, const std::string &file, const std::string &tmpdir) {
  using F = WorkbookCheck::Fault;
  if (check.fault == F::kCutShort) {
    std::string reason = "the workbook library's temporary file of its part " + check.part + " in " + tmpdir +
                         " was cut short after " + std::to_string(check.size) + " bytes";
    const std::string why = StoppedBy(check.size);
    return why.empty() ? reason + " (the library does not tell why; a full disk there would do it)" : reason + ": " + why;
  }
  if (check.fault == F::kNotWellFormed)
    return "the workbook library wrote its part " + check.part + " as XML that is not well-formed (" + check.detail +
           ")";
  std::string reason = check.fault == F::kContainer ? "the workbook written is not a whole zip file: " + check.detail
                                                     : "the workbook written is damaged: its part " + check.part + " " +
                                                           check.detail;
  struct stat st;
  const std::string why = stat(file.c_str(), &st) == 0 ? StoppedBy(static_cast<uint64_t>(st.st_size)) : "";
  return why.empty() ? reason : reason + ": " + why;
}

}  // namespace

std::string WorksheetName(const std::string &name) {
  std::string clean;
  for (char ch : name)
    if (ch != '\0' && !std::strchr("[]:*?/\\", ch)) clean.push_back(ch);
  while (!clean.empty() && clean.front() == '\'') clean.erase(clean.begin());
  // Cut to 31 characters, never inside a UTF-8 sequence.
  int count = 0;
  size_t cut = clean.size();
  for (size_t i = 0; i < clean.size(); ++i) {
    if ((static_cast<unsigned char>(clean[i]) & 0xC0) != 0x80) {
      if (count == 31) {
        cut = i;
        break;
      }
      ++count;
    }
  }
  clean.resize(cut);
  while (!clean.empty() && clean.back() == '\'') clean.pop_back();
  return clean.empty() ? "Sheet1" : clean;
}

ExportResult WriteXlsx(const Sheet &sheet, const std::string &path) {
  ExportResult result;
  // Saved as a document is: the workbook library writes a temporary file of
  // the export's own, which takes the name once complete; what must not be
  // replaced (not a regular file, read-only) is refused first.
  const std::string failure = SaveFileWrittenBy(path, [&sheet](const std::string &file) -> std::string {
    const std::string tmpdir = LibraryTempFolder();
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.c_str());  // copied by the library
    lxw_workbook *wb = workbook_new_opt(file.c_str(), &options);
    if (!wb) return "cannot start the workbook";
    lxw_worksheet *ws = workbook_add_worksheet(wb, WorksheetName(sheet.Name()).c_str());
    lxw_error e = ws ? WriteSheet(wb, ws, sheet) : LXW_ERROR_INVALID_SHEETNAME_CHARACTER;
    errno = 0;
    lxw_error closed = workbook_close(wb);  // frees the workbook in every case
    const int closeErrno = errno;
    if (e) return lxw_strerror(e);
    if (closed) return CloseFailure(closed, closeErrno, tmpdir);
    // The library does not tell the writes into its temporary files that
    // failed: the workbook takes the name only when it reads back whole.
    const WorkbookCheck check = CheckWorkbook(file);
    if (check.fault != WorkbookCheck::Fault::kNone) return ReadBackFailure(check, file, tmpdir);
    return {};
  });
  if (!failure.empty()) {
    result.message = Failure(path, failure);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace grid
