// The chooser of one object out of a set of prototypes: a drop-down list
// that shows each prototype by its Type() text and maps the selected text
// back to its prototype. The combo box owns the prototypes; a caller that
// keeps a choice keeps a Clone() of it.
//
// What T must offer: a virtual destructor and Type() const giving the
// display text. The texts of one chooser must differ, since a selection is
// mapped back by its text.
#pragma once

#include <algorithm>
#include <cctype>
#include <list>
#include <string>

#include "controls.h"
#include "functor.h"

template <class T>
class ObjectComboBox : public TComboBox {
 public:
  // Adds an object's Type() text as an item of the combo box.
  class AddType : public UnaryFunctor<T *, void> {
   public:
    explicit AddType(TComboBox &box) : box_(box) {}
    void operator()(T *object) override { box_.AddString(object->Type().c_str()); }

   private:
    TComboBox &box_;
  };
  // True for the object whose Type() text equals the text (letter case
  // counts).
  class MatchType : public UnaryFunctor<T *, bool> {
   public:
    explicit MatchType(const std::string &text) : text_(text) {}
    bool operator()(T *object) override { return object->Type() == text_; }

   private:
    std::string text_;
  };

  // Bound to the combo box control id of the parent dialog's template; the
  // text limit is that of the template's control.
  ObjectComboBox(TWindow *parent, int id, unsigned int /*textLimit*/, TModule *module = nullptr)
      : TComboBox(parent, id, module) {}
  ObjectComboBox(const ObjectComboBox &) = delete;
  ObjectComboBox &operator=(const ObjectComboBox &) = delete;
  ~ObjectComboBox() override {
    for (T *object : objects_) delete object;
  }

  // The items, one per object in list order: objects added after set-up
  // are not shown.
  void SetupWindow() override {
    TComboBox::SetupWindow();
    AddType add(*this);
    for (T *object : objects_) add(object);
    // A drop-down list starts with no selection.
    SetSelIndex(-1);
  }

  // Selects the first item whose text begins with the object's Type()
  // text, letter case ignored; null changes nothing.
  virtual void SetSelObject(const T *object) {
    if (!object) return;
    int index = FindPrefix(object->Type());
    if (index >= 0) SetSelIndex(index);
  }

  // The prototype whose Type() text is exactly the selected item's text;
  // null with no selection or when no object matches. It stays owned by
  // the combo box.
  T *GetSelObject() const {
    int index = GetSelIndex();
    if (index < 0) return nullptr;
    MatchType match(GetItemText(index));
    for (T *object : objects_)
      if (match(object)) return object;
    return nullptr;
  }

  const std::list<T *> &Objects() const { return objects_; }

 protected:
  // Takes the object over; it appears when the window is set up.
  void Append(T *object) { objects_.push_back(object); }

  // The first item, from the top, whose text begins with prefix (letter
  // case ignored); -1 for none.
  int FindPrefix(const std::string &prefix) const {
    auto lower = [](std::string s) {
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
      return s;
    };
    const std::string want = lower(prefix);
    for (int i = 0; i < GetCount(); ++i)
      if (lower(GetItemText(i)).compare(0, want.size(), want) == 0) return i;
    return -1;
  }

 private:
  std::list<T *> objects_;
};
