// The title blocks of the printed reports: the first-page block with the
// company logo, the project and a small table of page, job, engineer,
// revision, date and checker; and the smaller block of the following pages.
#pragma once

#include <concepts>
#include <string>

#include "cell.h"
#include "projinfo.h"
#include "table.h"

// What the blocks print of the document and the program.
struct TitleBlockSource {
  std::string documentPath;  // empty: the document was never saved
  // The program's version information; by default this build's own.
  std::string productName;
  std::string productVersion;
  std::string legalCopyright;
  // The company logo, optional: "company.bmp" beside projlib by default.
  std::string logoPath;
  // The source for a document at a path (empty when not saved), with this
  // build's version information and logo.
  static TitleBlockSource ForDocument(const std::string &path);
  // The same for a document that tells its path (GetDocPath(), null or
  // empty while it was never saved).
  template <class Doc>
    requires requires(const Doc &d) { d.GetDocPath(); }
  static TitleBlockSource ForDocument(const Doc &doc) {
    return ForDocument(PathText(doc.GetDocPath()));
  }

 private:
  static std::string PathText(const char *p) { return p ? p : ""; }
  static std::string PathText(const std::string &p) { return p; }
};

// A text cell in column 1 and one in column 2.
class TwoCellRow : public Row {
 public:
  TwoCellRow(Table *table, const std::string &left, const std::string &right);
};

// A text over columns 1 and 2, and a size-to-fit text in column 3.
class WideAndNarrowRow : public Row {
 public:
  WideAndNarrowRow(Table *table, const std::string &wide, const std::string &narrow);
};

// A text over columns 1 to 3.
class FullWidthRow : public Row {
 public:
  FullWidthRow(Table *table, const std::string &text);
};

// A text over columns 1 to 4 and one over columns 5 and 6.
class ContinuationWideAndNarrowRow : public Row {
 public:
  ContinuationWideAndNarrowRow(Table *table, const std::string &wide, const std::string &narrow);
};

class ProjectTable : public Table {
 public:
  ProjectTable(const ProjectInfo &info, const TitleBlockSource &source);
  // For the document itself.
  template <class Doc>
    requires requires(const Doc &d) { d.GetDocPath(); }
  ProjectTable(const ProjectInfo &info, const Doc &doc)
      : ProjectTable(info, TitleBlockSource::ForDocument(doc)) {}
  ~ProjectTable() override;

  // The body font of the block and of its nested table.
  void SetFont(TFont *font) override;
  void SetFootnoteFont(TFont *font);
  TextCell *PageNumberCell() const { return pageNumber_; }
  Table *NestedTable() const { return nested_; }
  bool HasLogo() const { return hasLogo_; }

  // The logo file beside projlib.
  static std::string LogoPath();

 private:
  const ProjectInfo *project_;
  Row *footnote_ = nullptr;
  Table *nested_ = nullptr;
  TextCell *pageNumber_ = nullptr;
  bool hasLogo_ = false;
};

class ProjectContinuationTable : public Table {
 public:
  ProjectContinuationTable(const ProjectInfo &info, const TitleBlockSource &source);
  template <class Doc>
    requires requires(const Doc &d) { d.GetDocPath(); }
  ProjectContinuationTable(const ProjectInfo &info, const Doc &doc)
      : ProjectContinuationTable(info, TitleBlockSource::ForDocument(doc)) {}
  ~ProjectContinuationTable() override;
  TextCell *PageNumberCell() const { return pageNumber_; }

 private:
  const ProjectInfo *project_;
  TextCell *pageNumber_ = nullptr;
};

// The texts the blocks compute.
namespace TitleBlockText {
// The revision letter as a one-character text.
std::string Revision(const ProjectInfo &info);
// Day/month/year, in full, without leading zeros: 4/7/2001.
std::string Date(const QVNDate &date);
// "Document: " and the path, or "(Not saved)".
std::string Document(const std::string &path);
// Product name, a blank and the product version.
std::string Product(const TitleBlockSource &source);
}  // namespace TitleBlockText
