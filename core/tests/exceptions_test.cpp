/*
 * Checks how exceptions get their texts and how they are copied and thrown through a base pointer.
 * A message starts as a template, taken by id from a module's string table or given directly, and
 * its %WHERE, %VALUE and %TYPE are then replaced one occurrence at a time. Cloning and throwing
 * matter because a caller may hold just an Exception pointer and still need the derived class to
 * survive. The last test checks the string table behind the templates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "exceptions.h"
#include "qvndll.h"

TEST(Exceptions, GenericTextsComeFromCorelib) {
  struct Case {
    // Holds a copy, because what() points into an exception that is gone once the table is built.
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {InvalidInput("FiniteSurcharge::Interval", -1).what(),
       "Invalid input to FiniteSurcharge::Interval: value = -1"},
      {InvalidInput("Layer::Thickness", 0.25).what(), "Invalid input to Layer::Thickness: value = 0.25"},
      {InvalidInput("Soil::Name", std::string("x")).what(), "Invalid input to Soil::Name: value = x"},
      {InvalidObject("C'tor", "Borehole").what(), "Invalid object in C'tor: type = Borehole"},
      {InvalidCtor("Wall::Wall").what(), "Invalid constructor for Wall::Wall"},
      {OutOfMemory().what(), "Failed to allocate global memory needed to stream engineering object"},
      {MemoryLockFailed().what(), "Failed to lock global memory needed to stream engineering object"},
      {Exception(37, nullptr).what(), "Invalid input to %WHERE: value = %VALUE"},
      {Exception("ready text").what(), "ready text"},
      {InvalidInput("Invalid input to %WHERE: diameter = %VALUE", "Pile::Diameter", 1e-7).what(),
       "Invalid input to Pile::Diameter: diameter = 1e-07"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Exceptions, ReplacePlaceholderTakesTheFirstOccurrenceOnly) {
  std::string text = "low tide (= %VALUE m) above high tide (= %VALUE m)";
  Exception::ReplacePlaceholder(text, "%VALUE", "3");
  EXPECT_EQ(text, "low tide (= 3 m) above high tide (= %VALUE m)");
  Exception::ReplacePlaceholder(text, "%VALUE", "2");
  EXPECT_EQ(text, "low tide (= 3 m) above high tide (= 2 m)");
  // No %VALUE is left, so the text stays as it is.
  Exception::ReplacePlaceholder(text, "%VALUE", "1");
  EXPECT_EQ(text, "low tide (= 3 m) above high tide (= 2 m)");
  // The type placeholder is filled after the place, so a place that
  // carries the word is filled too.
  EXPECT_EQ(InvalidObject::ConstructMessage("%WHERE in %TYPE", "A %TYPE", "B"), "A B in %TYPE");
}

TEST(Exceptions, CloneAndThrowKeepTheClassTheyShould) {
  std::unique_ptr<Exception> oom(OutOfMemory().Clone());
  EXPECT_NE(dynamic_cast<OutOfMemory *>(oom.get()), nullptr);
  std::unique_ptr<Exception> lock(MemoryLockFailed().Clone());
  EXPECT_NE(dynamic_cast<MemoryLockFailed *>(lock.get()), nullptr);
  // Unlike the two classes above, MemoryException itself is cloned as a plain Exception with the
  // same text.
  MemoryException mem(33);
  std::unique_ptr<Exception> plain(mem.Clone());
  EXPECT_EQ(dynamic_cast<MemoryException *>(plain.get()), nullptr);
  EXPECT_STREQ(plain->what(), mem.what());

  EXPECT_THROW(oom->Throw(), OutOfMemory);
  try {
    // The handler for MemoryException must stand first; after the handler for its base it would
    // never be reached.
    mem.Throw();
  } catch (const MemoryException &) {
    FAIL() << "a memory exception is thrown as a plain Exception";
  } catch (const Exception &e) {
    EXPECT_STREQ(e.what(), mem.what());
  }
}

TEST(Exceptions, CorelibStringTableParses) {
  // Every string file of corelib is well formed and no id is repeated.
  EXPECT_NO_THROW(QVNDLL::Instance()->StringIds());
  EXPECT_TRUE(QVNDLL::Instance()->HasString(38));
}
