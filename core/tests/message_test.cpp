/*
 * Checks the tree of messages: printing, visiting, copying, icons and texts. Compound messages own
 * their children, so a copy must duplicate the whole branch, and the tests show this by deleting
 * or clearing one tree and printing the others. A message's text and its icon are looked up
 * separately: the text may come from another module's string table while the icon stays with
 * corelib until SetBitmap changes it. The last test covers the lookup by reference that the
 * messages rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gdi.h"
#include "message.h"
#include "otherlib.h"
#include "qvndll.h"

namespace {

std::string Printed(const Message &m, bool newline = true, int indent = 0) {
  std::ostringstream os;
  m.Print(os, newline, indent);
  return os.str();
}

// Stage 1
//   Check water
//   Supports
//     !!Prop 1 fails!!
//     Stiffness
//       Note
std::unique_ptr<CompoundMsg> MakeTree() {
  auto top = std::make_unique<CompoundMsg>("Stage 1");
  // Add takes ownership of the new message, whether given as a raw pointer or as a unique_ptr.
  top->Add(new WarningMsg("Check water"));
  auto supports = std::make_unique<CompoundMsg>("Supports");
  supports->Add(new ErrorMsg("Prop 1 fails"));
  auto stiffness = std::make_unique<CompoundMsg>("Stiffness");
  stiffness->Add(new CalculationMsg("Note"));
  // The branch is filled before it is moved in, because the unique_ptr is null afterwards.
  supports->Add(std::move(stiffness));
  top->Add(std::move(supports));
  return top;
}

struct Collect : UnaryFunctor<const Message *, void> {
  std::vector<std::string> texts;
  void operator()(const Message *m) override { texts.push_back(m->Text()); }
};

}  // namespace

TEST(Messages, CompoundTreePrintsIndentedByLevel) {
  auto tree = MakeTree();
  // The title and its direct children share the left edge; tabs start one level further down, one
  // for 'Prop 1 fails' and two for 'Note'. The !! marks come from ErrorMsg.
  EXPECT_EQ(Printed(*tree), "Stage 1\nCheck water\nSupports\n\t!!Prop 1 fails!!\n\tStiffness\n\t\tNote\n");
  // Without newline just the last line break is dropped; those between the lines stay.
  EXPECT_EQ(Printed(*tree, false), "Stage 1\nCheck water\nSupports\n\t!!Prop 1 fails!!\n\tStiffness\n\t\tNote");
  EXPECT_EQ(Printed(CompoundMsg("Empty")), "Empty\n");
  EXPECT_EQ(Printed(CompoundMsg("Empty"), false), "Empty");
  EXPECT_EQ(Printed(ErrorMsg("bad"), false), "!!bad!!");
  // An indent of 3 puts no tabs before a lone warning.
  EXPECT_EQ(Printed(WarningMsg("w"), true, 3), "w\n");

  Collect visit;
  tree->ForEachChildMessage(visit);  // direct children only
  EXPECT_EQ(visit.texts, (std::vector<std::string>{"Check water", "Supports"}));
  Collect none;
  ErrorMsg("x").ForEachChildMessage(none);
  EXPECT_TRUE(none.texts.empty());
}

TEST(Messages, CopiesAreIndependent) {
  auto tree = MakeTree();
  const std::string expected = Printed(*tree);
  std::unique_ptr<Message> clone(tree->Clone());
  CompoundMsg copy(*tree);
  CompoundMsg assigned("other");
  // This child must be gone after the assignment.
  assigned.Add(new ErrorMsg("to be replaced"));
  assigned = copy;
  // Self-assignment: deleting the old children before copying them would lose the tree.
  assigned = assigned;
  EXPECT_EQ(copy.TimeStamp(), tree->TimeStamp());
  EXPECT_NE(copy.Children().front(), tree->Children().front());
  // A child still shared with the first tree would be dangling when the copies are printed below.
  tree.reset();  // deletes the whole first tree
  EXPECT_EQ(Printed(*clone), expected);
  EXPECT_EQ(Printed(copy), expected);
  EXPECT_EQ(Printed(assigned), expected);
  EXPECT_EQ(dynamic_cast<CompoundMsg *>(clone.get())->Children().size(), 2u);
  // Clear removes the children and keeps the message's own text.
  copy.Clear();
  EXPECT_EQ(Printed(copy), "Stage 1\n");
  EXPECT_EQ(Printed(assigned), expected);
}

// Every kind of message finds its icon among corelib's bitmaps, at its
// size and in its colour: a blue disc, a yellow triangle, a red disc, a
// yellow flash, a white page with a green plus.
TEST(Messages, EveryKindLoadsItsIcon) {
  struct Case {
    std::unique_ptr<Message> message;
    int size, x, y;
    TColor colour;
  };
  Case cases[] = {
      {std::make_unique<InformationMsg>("i"), 16, 3, 8, TColor(20, 90, 200)},
      {std::make_unique<WarningMsg>("w"), 16, 4, 13, TColor(250, 210, 0)},
      {std::make_unique<ErrorMsg>("e"), 16, 2, 8, TColor(200, 20, 20)},
      {std::make_unique<CalculationMsg>("c"), 16, 7, 8, TColor(227, 187, 0)},
      {std::make_unique<CompoundMsg>("g"), 20, 10, 11, TColor(0, 130, 0)},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.message->BitmapId());
    // The path is built from the id, for example bitmaps/1058.png for an InformationMsg.
    TBitmap icon = TBitmap::FromResource(*k.message->Module(),
                                         "bitmaps/" + std::to_string(k.message->BitmapId()) + ".png");
    ASSERT_FALSE(icon.IsNull());
    EXPECT_EQ(icon.Width(), k.size);
    EXPECT_EQ(icon.Height(), k.size);
    const TColor c = icon.Pixel(k.x, k.y);
    EXPECT_NEAR(c.Red(), k.colour.Red(), 2);
    EXPECT_NEAR(c.Green(), k.colour.Green(), 2);
    EXPECT_NEAR(c.Blue(), k.colour.Blue(), 2);
  }
}

TEST(Messages, FieldsIconsAndTextsOfOtherLibraries) {
  // Taken before the message exists, so that its time stamp cannot be earlier.
  const QVNTime before;
  WarningMsg fromOther(*OtherDLL::Instance(), 900);
  EXPECT_EQ(fromOther.Text(), "Only in the other library");
  EXPECT_EQ(fromOther.Module(), QVNDLL::Instance());  // the icon still comes from corelib
  EXPECT_EQ(fromOther.BitmapId(), 1059u);
  EXPECT_GE(fromOther.TimeStamp(), before);
  EXPECT_EQ(InformationMsg(*QVNDLL::Instance(), 37).Text(), "Invalid input to %WHERE: value = %VALUE");
  EXPECT_EQ(InformationMsg(*OtherDLL::Instance(), 37).Text(), "The other library's string 37");
  EXPECT_EQ(InformationMsg("i").BitmapId(), 1058u);
  EXPECT_EQ(ErrorMsg("e").BitmapId(), 1060u);
  EXPECT_EQ(CalculationMsg("c").BitmapId(), 1061u);
  EXPECT_EQ(CompoundMsg("c").BitmapId(), 1062u);
  fromOther.SetBitmap(7, OtherDLL::Instance());
  EXPECT_EQ(fromOther.Module(), OtherDLL::Instance());
  EXPECT_EQ(fromOther.BitmapId(), 7u);
  // A null module is kept as given, so code that dereferences Module() needs one to be set.
  fromOther.SetBitmap(8, nullptr);
  EXPECT_EQ(fromOther.Module(), nullptr);
}

// The messages read their texts from the table without a copy: the same
// text as a loaded one for every entry, the same string on every call,
// and an empty one for an id without an entry.
TEST(Messages, TextsReadFromTheTableWithoutACopyAreTheLoadedOnes) {
  const TModule &corelib = *QVNDLL::Instance();
  const std::vector<unsigned> ids = corelib.StringIds();
  ASSERT_FALSE(ids.empty());
  for (unsigned id : ids) {
    EXPECT_EQ(corelib.StringRef(id), corelib.LoadString(id)) << id;
    // Equal addresses show that the reference is to a stored string, not to one built for the
    // call.
    EXPECT_EQ(&corelib.StringRef(id), &corelib.StringRef(id)) << id;
  }
  // One past the last id has no entry as long as StringIds() lists the ids in ascending order.
  EXPECT_EQ(corelib.StringRef(ids.back() + 1), "");
  EXPECT_EQ(OtherDLL::Instance()->StringRef(900), "Only in the other library");
}
