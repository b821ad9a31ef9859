#include "workbookcheck.h"

#include <expat.h>
#include <zip.h>

#include <memory>
#include <vector>

namespace grid {

namespace {

bool EndsWith(const std::string &s, const char *end) {
  const std::string e(end);
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

bool IsXml(const std::string &name) { return EndsWith(name, ".xml") || EndsWith(name, ".rels") || EndsWith(name, ".vml"); }

// A well-formedness check of one XML document fed in pieces.
class XmlCheck {
 public:
  XmlCheck() : parser_(XML_ParserCreate(nullptr)) {}
  ~XmlCheck() {
    if (parser_) XML_ParserFree(parser_);
  }
  XmlCheck(const XmlCheck &) = delete;
  XmlCheck &operator=(const XmlCheck &) = delete;

  bool Started() const { return parser_ != nullptr; }
  // False once the document broke a rule; the last piece is fed with
  // final, where a document that stops early is told.
  bool Feed(const char *data, int size, bool final) {
    return XML_Parse(parser_, data, size, final ? 1 : 0) == XML_STATUS_OK;
  }
  std::string Error() const {
    return std::string(XML_ErrorString(XML_GetErrorCode(parser_))) + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser_));
  }

 private:
  XML_Parser parser_;
};

struct ZipCloser {
  void operator()(zip_t *zip) const { zip_discard(zip); }
};

struct EntryCloser {
  void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};

WorkbookCheck Fault(WorkbookCheck::Fault fault, std::string part, uint64_t size, std::string detail) {
  WorkbookCheck check;
  check.fault = fault;
  check.part = std::move(part);
  check.size = size;
  check.detail = std::move(detail);
  return check;
}

}  // namespace

WorkbookCheck CheckWorkbook(const std::string &file) {
  using F = WorkbookCheck::Fault;
  // ZIP_CHECKCONS: the directory at the end agrees with the whole file
  // and each entry's own header with its line in the directory.
  int error = 0;
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    std::string detail = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    return Fault(F::kContainer, {}, 0, detail);
  }
  std::vector<char> buffer(1 << 16);
  const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t st;
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return Fault(F::kContainer, {}, 0, zip_strerror(zip.get()));
    const std::string part = st.name;
    // Read whole, libzip checks the entry's size and CRC at its end.
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
    if (!entry) return Fault(F::kEntry, part, 0, zip_strerror(zip.get()));
    const bool xml = IsXml(part);
    XmlCheck check;
    if (xml && !check.Started()) return Fault(F::kEntry, part, 0, "cannot be parsed: out of memory");
    uint64_t total = 0;
    zip_int64_t n;
    while ((n = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
      if (xml && !check.Feed(buffer.data(), static_cast<int>(n), false))
        return Fault(F::kNotWellFormed, part, total + static_cast<uint64_t>(n), check.Error());
      total += static_cast<uint64_t>(n);
    }
    if (n < 0) return Fault(F::kEntry, part, total, zip_file_strerror(entry.get()));
    if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
      return Fault(F::kEntry, part, total,
                   "holds " + std::to_string(total) + " of its " + std::to_string(st.size) + " bytes");
    if (xml && !check.Feed(nullptr, 0, true)) return Fault(F::kCutShort, part, total, check.Error());
  }
  if (entries < 0) return Fault(F::kContainer, {}, 0, zip_strerror(zip.get()));
  return {};
}

}  // namespace grid
