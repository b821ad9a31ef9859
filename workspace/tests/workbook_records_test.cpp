// The named records of the workbook: page layouts, categories and
// properties, written, read back, cut and damaged; properties compared by
// name alone and the "none" entry.
#include <gtest/gtest.h>

#include <memory>

#include "category.h"
#include "pagelayout.h"
#include "record_checks.h"

namespace {

// A setting derived from Property, as the drawing and table pages have
// them: its base part, then a width of its own.
class ColumnSetting : public Property {
 public:
  explicit ColumnSetting(StreamableInit i) : Property(i) {}
  ColumnSetting(const Category &c, const std::string &name, int width) : Property(c, name), width(width) {}
  void Copy(const Property &other) override { *this = dynamic_cast<const ColumnSetting &>(other); }
  Property *Clone() const override { return new ColumnSetting(*this); }
  Property *CloneEmpty() const override { return new ColumnSetting(Category(""), "", 0); }
  std::string StreamableName() const override { return "ColumnSetting"; }

  class Streamer : public Property::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Property::Streamer(obj) {}
    std::string StreamableName() const override { return "ColumnSetting"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &out) const override {
      auto *s = dynamic_cast<ColumnSetting *>(GetObject());
      WriteBaseObject<Property>(s, out);
      out.writeWord32(static_cast<uint32>(s->width));
    }
    void *Read(ipstream &in, uint32) const override {
      auto *s = dynamic_cast<ColumnSetting *>(GetObject());
      ReadBaseObject<Property>(s, in);
      s->width = static_cast<int>(in.readWord32());
      return s;
    }
  };
  int width = 0;
};

const TStreamableClass columnSettingRegistration("ColumnSetting", &BuildStreamer<ColumnSetting>);

template <class T>
std::string PointerBytes(const T *obj) {
  omemstream os;
  T::writePtr(os, obj);
  return os.Buffer();
}

template <class T>
std::unique_ptr<T> FromPointerBytes(const std::string &bytes) {
  imemstream in(bytes);
  T *p = nullptr;
  T::readPtr(in, p);
  return std::unique_ptr<T>(p);
}

}  // namespace

TEST(PageLayoutRecord, ReadsBackItsNameAndRefusesDamage) {
  PageLayout layout("Bending Moments");
  const std::string good = PointerBytes(&layout);
  EXPECT_EQ(FromPointerBytes<PageLayout>(good)->GetName(), "Bending Moments");
  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<PageLayout>(b); });
  // A record of another class reads as no layout.
  Category other("Soils");
  EXPECT_EQ(FromPointerBytes<PageLayout>(PointerBytes(&other)), nullptr);
}

TEST(CategoryRecord, ReadsBackAndComparesByName) {
  Category c("Walls");
  const std::string good = PointerBytes(&c);
  EXPECT_EQ(FromPointerBytes<Category>(good)->GetName(), "Walls");
  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<Category>(b); });
  EXPECT_TRUE(Category("A") < Category("B"));
  EXPECT_FALSE(Category("B") < Category("A"));
  EXPECT_TRUE(Category("A") == Category("A"));
  EXPECT_FALSE(Category("A") == Category("a"));
}

TEST(PropertyRecord, DerivedRecordCarriesTheBasePartAndRefusesDamage) {
  ColumnSetting s(Category("Forces"), "Shear", 42);
  const std::string good = PointerBytes<Property>(&s);
  auto back = FromPointerBytes<Property>(good);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetCategory().GetName(), "Forces");
  EXPECT_EQ(back->GetName(), "Shear");
  EXPECT_EQ(dynamic_cast<ColumnSetting &>(*back).width, 42);
  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<Property>(b); });
  // A record that is not a property reads as none.
  Category c("Forces");
  EXPECT_EQ(FromPointerBytes<Property>(PointerBytes(&c)), nullptr);
}

TEST(Property, ComparesByNameAloneAndHasANoneEntry) {
  ColumnSetting a(Category("Forces"), "Shear", 1), b(Category("Pressures"), "Shear", 2), c(Category("A"), "Moment", 3);
  EXPECT_TRUE(a == b) << "categories are not compared";
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(c < a);
  EXPECT_FALSE(a < b);

  a.Empty();
  EXPECT_EQ(a.GetCategory().GetName(), "<New>");
  EXPECT_EQ(a.GetName(), "<New>");

  // Assignment copies category and name; assigning to itself changes
  // nothing.
  Property &pb = b;
  Property &pc = c;
  pb = pc;
  EXPECT_EQ(b.GetCategory().GetName(), "A");
  EXPECT_EQ(b.GetName(), "Moment");
  const Property &same = b;
  pb = same;
  EXPECT_EQ(b.GetName(), "Moment");
}
