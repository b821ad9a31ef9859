// The program's document templates: documents (.qzd), template files
// (.qzt) and old job files (.job) of BastraDoc with the stockyard view, and
// the workbook's template, which the stockyard uses and the user never
// sees. The views are the template arguments: the application names its
// stockyard and workbook classes. The flags are also the registration
// items "docflags" and "ExtraDocFlags" (decimal text); the workspace's
// document manager reads "ExtraDocFlags" to decide which templates it
// offers for new documents, opening, import, export and template files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "docmanager.h"

// The template of BastraDoc with views of class V (made from the document
// and no parent window).
template <class V>
class BastraDocTemplate : public TDocTemplate {
 public:
  BastraDocTemplate(const std::string &description, const std::string &filter, const std::string &extension,
                    long docFlags, long extraFlags)
      : TDocTemplate(description, filter, "", extension, docFlags,
                     {{"description", description},
                      {"docfilter", filter},
                      {"extension", extension},
                      {"docflags", std::to_string(docFlags)},
                      {"ExtraDocFlags", std::to_string(extraFlags)}}) {}
  TDocument *ConstructDoc(TDocument *parent = nullptr) override { return new BastraDoc(parent); }
  TView *ConstructView(TDocument &doc) override { return new V(static_cast<BastraDoc &>(doc), nullptr); }
  bool IsMyKindOfDoc(const TDocument &doc) const override { return dynamic_cast<const BastraDoc *>(&doc); }
};

// Delete the document with its last view, one view per document, open on
// creation, follow the file dialog's folder, hide the read-only box, prompt
// before overwriting; the workbook's is also hidden from the user and has
// no read-only rule.
inline constexpr long BastraStockyardFlags = 0x5c000006;
inline constexpr long BastraWorkbookFlags = 0x5e000002;

// The four templates in the order they are registered: document, template
// file, workbook, job file.
template <class Stockyard, class Workbook>
std::vector<std::unique_ptr<TDocTemplate>> MakeBastraTemplates() {
  std::vector<std::unique_ptr<TDocTemplate>> t;
  t.push_back(std::make_unique<BastraDocTemplate<Stockyard>>("Bastra Document", "*.QZD", "QZD",
                                                             BastraStockyardFlags, 0));
  t.push_back(std::make_unique<BastraDocTemplate<Stockyard>>("Bastra Template", "*.QZT", "QZT",
                                                             BastraStockyardFlags, 4));
  t.push_back(std::make_unique<BastraDocTemplate<Workbook>>("Bastra Document", "*.QZD", "QZD",
                                                            BastraWorkbookFlags, 0));
  t.push_back(std::make_unique<BastraDocTemplate<Stockyard>>("Bastra v1 Job File", "*.JOB", "JOB",
                                                             BastraStockyardFlags, 3));
  return t;
}

// Whether the template is the workbook's (false for null).
template <class Workbook>
bool IsBastraWorkbookTemplate(const TDocTemplate *tpl) {
  return dynamic_cast<const BastraDocTemplate<Workbook> *>(tpl) != nullptr;
}

// The template of "*.QZT" among the manager's templates, or null: the one
// whose flags the application sets and clears.
inline TDocTemplate *FindBastraTemplateFileTemplate(const TDocManager &manager) {
  for (TDocTemplate *t : manager.GetTemplates())
    if (t->GetFileFilter() == "*.QZT") return t;
  return nullptr;
}
