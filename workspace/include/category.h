// Named groups and named items in them: the common base of the settings
// with which drawing and spreadsheet pages choose what they show (their
// item, overlay and column settings derive from Property).
#pragma once

#include <string>

#include "objstrm.h"

class Category : public TStreamableBase {
 public:
  explicit Category(const std::string &name) : name_(name) {}
  explicit Category(StreamableInit) {}
  Category(const Category &) = default;
  Category &operator=(const Category &) = default;
  ~Category() override;

  const std::string &GetName() const { return name_; }
  void SetName(const std::string &name) { name_ = name; }
  // Ordered and compared by name alone.
  virtual bool operator<(const Category &other) const { return name_ < other.name_; }
  virtual bool operator==(const Category &other) const { return name_ == other.name_; }

  std::string StreamableName() const override { return "Category"; }

  // Record (class version 1): the name.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    std::string StreamableName() const override { return "Category"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    Category *Get() const { return dynamic_cast<Category *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, Category &);
  static opstream &writeRef(opstream &, const Category &);
  // A pointer record of another class gives null (and is dropped).
  static ipstream &readPtr(ipstream &, Category *&);
  static opstream &writePtr(opstream &, const Category *);

 private:
  std::string name_;
};

// A named item of a category. Abstract: derived settings give the copies.
// Properties are ordered and compared by their names alone, whatever
// their categories.
class Property : public TStreamableBase {
 public:
  explicit Property(StreamableInit) : category_(streamableInit) {}
  Property(const Category &category, const std::string &name) : category_(category), name_(name) {}
  Property(const Property &other) : TStreamableBase(other), category_(other.category_), name_(other.name_) {}
  ~Property() override;

  // Copies category name and name; nothing for a property assigned to
  // itself.
  Property &operator=(const Property &other);
  void Init(const Property &other);

  virtual void Copy(const Property &other) = 0;
  virtual Property *Clone() const = 0;
  virtual Property *CloneEmpty() const = 0;
  virtual bool operator<(const Property &other) const { return name_ < other.name_; }
  virtual bool operator==(const Property &other) const { return name_ == other.name_; }
  // The "none" entry: category and name both "<New>".
  void Empty();

  const Category &GetCategory() const { return category_; }
  const std::string &GetName() const { return name_; }
  void SetName(const std::string &name) { name_ = name; }

  // The base part of every derived record (class version 1): the category
  // as a full "Category" record, then the name. Derived streamers write it
  // with WriteBaseObject<Property> and read it with ReadBaseObject.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    Property *Get() const { return dynamic_cast<Property *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, Property &);
  static opstream &writeRef(opstream &, const Property &);
  // A pointer record that is not a property gives null (and is dropped).
  static ipstream &readPtr(ipstream &, Property *&);
  static opstream &writePtr(opstream &, const Property *);

 private:
  Category category_;
  std::string name_;
};
