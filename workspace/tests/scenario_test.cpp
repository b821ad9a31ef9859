// The scenario's command queue: progress, failures and their summary,
// message groups, and the scenario's record.
#include "qvndll.h"
#include "record_checks.h"
#include "workspace_test.h"

namespace {

// The counter lives in a function-local static and goes out by reference, so the constructor and
// destructor of TestCommand change the same number. It runs on across the tests of one process: a
// command leaked by an earlier test would spoil the count that
// ANumberQueuedTwiceKeepsTheFirstCommand expects.
int &LiveCommands() {
  static int n = 0;
  return n;
}

// A command that fails with Exception when asked to, adds a message of its
// own while it runs, and counts what it was made to do.
class TestCommand : public Scenario::Command {
 public:
  TestCommand(const Scenario &owner, const std::string &name, bool fails = false)
      : Command(owner, name), fails_(fails) {
    ++LiveCommands();
  }
  ~TestCommand() override { --LiveCommands(); }
  // The run is counted and the message added before the throw, so a failing command still shows
  // one run and leaves its own message ahead of the error text.
  void Execute() override {
    ++runs;
    AddMessage(new InformationMsg("working on " + Name()));
    // The percent sequences are there to be compared unchanged later; they would come out altered
    // if the text were used as a format string.
    if (fails_) throw Exception("no equilibrium %NUMBER %s");
  }
  void OnFailure() override { ++failures; }
  int runs = 0;
  int failures = 0;

 private:
  bool fails_;
};

// Gathers the scenario's top-level messages in visiting order; the children of a group are not
// unfolded. The pointers are borrowed, so they must not be used once the scenario has cleared its
// messages or is gone.
std::vector<const Message *> Messages(const Scenario &s) {
  struct Collect : UnaryFunctor<const Message *, void> {
    std::vector<const Message *> all;
    void operator()(const Message *m) override { all.push_back(m); }
  } c;
  s.ForEachMessage(c);
  return c.all;
}

using ScenarioTest = WorkspaceTest;

TEST_F(ScenarioTest, ProgressStepsByTheShareOfEachCommand) {
  struct Case {
    int commands;
    std::vector<int> progress;
  };
  // The share is a whole number, 100 / 3 = 33, and is added up per command: 33, 66, 99. Three
  // commands therefore end at 99 and not at 100, and an empty queue reports nothing.
  for (const Case &c : {Case{0, {}}, Case{1, {100}}, Case{3, {33, 66, 99}}}) {
    // The host serves all three cases, so the reports of the case before have to go first.
    host.progress.clear();
    TestScenario s("Stage 1");
    for (int i = 0; i < c.commands; ++i) s.AddCommand(i + 1, new TestCommand(s, "c" + std::to_string(i)));
    EXPECT_NO_THROW(s.ExecuteCommands());
    EXPECT_EQ(host.progress, c.progress);
    EXPECT_EQ(s.HasMessages(), c.commands > 0);
  }
}

TEST_F(ScenarioTest, FailuresDoNotStopTheQueueAndAreCountedAtTheEnd) {
  TestScenario s("Stage 1");
  auto *a = new TestCommand(s, "Validation", true);
  auto *b = new TestCommand(s, "Earth pressures");
  auto *c = new TestCommand(s, "Embedment", true);
  // The commands are queued as 3, 1, 2 so that the group order checked below can only come from
  // the numbers, not from the order of adding.
  s.AddCommand(3, c);
  s.AddCommand(1, a);
  s.AddCommand(2, b);
  // The 2 counts the failed commands alone: the information message that each of the three
  // commands adds is not part of it.
  EXPECT_EQ(ThrownMessage<Exception>([&] { s.ExecuteCommands(); }),
            "2 error/warning message(s) generated during the calculations: please inspect the Messages View for "
            "more information");
  for (TestCommand *cmd : {a, b, c}) EXPECT_EQ(cmd->runs, 1);
  EXPECT_EQ(a->failures + b->failures + c->failures, 2);
  EXPECT_TRUE(a->Failed() && c->Failed() && !b->Failed());
  EXPECT_EQ(s.GetCommand(1), a);  // a failed command stays queued

  // One group per command, in number order; a failed one shows the error
  // symbol, ends with the error text (as text, not a format) and has no
  // finish message.
  std::vector<const Message *> groups = Messages(s);
  ASSERT_EQ(groups.size(), 3u);
  const std::vector<std::string> names = {"Validation", "Earth pressures", "Embedment"};
  for (std::size_t i = 0; i < 3; ++i) {
    auto *g = dynamic_cast<const CompoundMsg *>(groups[i]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Text(), names[i]);
    // Index 1 is "Earth pressures", the one command made without the fails flag.
    const bool failed = i != 1;
    EXPECT_EQ(g->BitmapId(), failed ? unsigned(Message::ErrorIcon) : unsigned(Message::CalculationIcon));
    EXPECT_EQ(g->Module(), QVNDLL::Instance());
    std::vector<const Message *> kids(g->Children().begin(), g->Children().end());
    // Each group holds the start message, the command's own message, and then either the finish
    // message or the error text.
    ASSERT_EQ(kids.size(), 3u);
    // A result of 0 from rfind with position 0 means "starts with"; what follows the prefix
    // differs from run to run and is not compared.
    EXPECT_EQ(kids[0]->Text().rfind("Command started at ", 0), 0u);
    EXPECT_EQ(kids[1]->Text(), "working on " + names[i]);
    if (failed) {
      EXPECT_EQ(kids[2]->Text(), "no equilibrium %NUMBER %s");
      EXPECT_EQ(kids[2]->BitmapId(), unsigned(Message::ErrorIcon));
    } else {
      EXPECT_EQ(kids[2]->Text().rfind("Command finished at ", 0), 0u);
    }
  }
}

TEST_F(ScenarioTest, ANumberQueuedTwiceKeepsTheFirstCommand) {
  TestScenario s("Stage 1");
  auto *first = new TestCommand(s, "first");
  s.AddCommand(2, first);
  s.AddCommand(2, new TestCommand(s, "second"));
  // AddCommand owns what it is given, even when it turns it down: the second command is already
  // deleted here, which is why the test kept no pointer to it.
  EXPECT_EQ(LiveCommands(), 1);
  s.ExecuteCommands();
  EXPECT_EQ(first->runs, 1);
  EXPECT_EQ(Messages(s).size(), 1u);
}

TEST_F(ScenarioTest, ASecondRunReportsProgressButRunsNothing) {
  TestScenario s("Stage 1");
  auto *a = new TestCommand(s, "a");
  auto *b = new TestCommand(s, "b", true);
  s.AddCommand(1, a);
  s.AddCommand(2, b);
  EXPECT_THROW(s.ExecuteCommands(), Exception);
  host.progress.clear();
  EXPECT_NO_THROW(s.ExecuteCommands());  // done commands, failed or not, stay done
  // Two commands give steps of 100 / 2 = 50, reported although neither command runs again.
  EXPECT_EQ(host.progress, (std::vector<int>{50, 100}));
  EXPECT_EQ(a->runs + b->runs, 2);
  EXPECT_EQ(Messages(s).size(), 2u);
}

TEST_F(ScenarioTest, MessagesAfterClearMessagesGoToTheScenarioNotAFreedGroup) {
  TestScenario s("Stage 1");
  // The command is made to fail so that the scenario holds a filled group for ClearMessages to
  // delete, while the command itself stays queued and usable.
  auto *cmd = new TestCommand(s, "Validation", true);
  s.AddCommand(1, cmd);
  EXPECT_THROW(s.ExecuteCommands(), Exception);
  s.ClearMessages();
  EXPECT_FALSE(s.HasMessages());
  cmd->AddMessage(new InformationMsg("after the clear"));  // the sanitizer build sees any use of the group
  std::vector<const Message *> m = Messages(s);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->Text(), "after the clear");
}

TEST_F(ScenarioTest, TakenMessagesAreHandedOverInOrderAndLaterOnesGoToTheScenario) {
  TestScenario s("Stage 1");
  auto *cmd = new TestCommand(s, "Validation", true);
  s.AddCommand(1, cmd);
  EXPECT_THROW(s.ExecuteCommands(), Exception);
  s.AddMessage(new WarningMsg("second"));
  const std::vector<const Message *> before = Messages(s);
  ASSERT_EQ(before.size(), 2u);
  const auto *group = dynamic_cast<const CompoundMsg *>(before[0]);
  ASSERT_NE(group, nullptr);
  // Counted before the hand-over, to show at the end that the late message was not appended to the
  // group the caller now owns.
  const std::size_t children = group->Children().size();
  std::list<Message *> taken = s.TakeMessages();
  EXPECT_FALSE(s.HasMessages());
  // The very messages, in their order.
  EXPECT_EQ(std::vector<const Message *>(taken.begin(), taken.end()), before);
  // The failed command's group now belongs to the caller: later messages
  // go to the scenario.
  cmd->AddMessage(new InformationMsg("after the hand-over"));
  const std::vector<const Message *> m = Messages(s);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0]->Text(), "after the hand-over");
  EXPECT_EQ(group->Children().size(), children);
  // TakeMessages passed ownership to the caller, so the messages are deleted here; the pointers in
  // before and group dangle afterwards.
  for (Message *t : taken) delete t;
}

TEST_F(ScenarioTest, OtherExceptionsPassWithoutAFailureMark) {
  class Crashing : public TestCommand {
   public:
    using TestCommand::TestCommand;
    // The base version is not called, so this command adds no message of its own and its runs stay
    // 0.
    void Execute() override { throw std::logic_error("bug"); }
  };
  TestScenario s("Stage 1");
  auto *cmd = new Crashing(s, "x");
  s.AddCommand(1, cmd);
  EXPECT_THROW(s.ExecuteCommands(), std::logic_error);
  EXPECT_FALSE(cmd->Failed());
  EXPECT_EQ(cmd->failures, 0);
  // A command counts as done even when its exception leaves ExecuteCommands, so done does not
  // imply that it succeeded or was marked as failed.
  EXPECT_TRUE(cmd->Done());
}

TEST_F(ScenarioTest, CopiesAndRecordsCarryNoCommandsOrMessages) {
  TestScenario s("Stage 1");
  s.SetNotes("first dig");
  s.AddCommand(1, new TestCommand(s, "a"));
  s.ExecuteCommands();

  TestScenario copy(s);
  EXPECT_EQ(copy.GetCommand(1), nullptr);
  EXPECT_FALSE(copy.HasMessages());
  TestScenario target("other");
  // The target gets a command and messages of its own first; otherwise the checks after the
  // assignment would hold without anything being dropped.
  target.AddCommand(1, new TestCommand(target, "b"));
  target.ExecuteCommands();
  target = s;
  EXPECT_EQ(target.Name(), "Stage 1");
  EXPECT_EQ(target.GetCommand(1), nullptr);
  EXPECT_FALSE(target.HasMessages());
  // Copying from an object of another class is refused by an exception, not by a silent partial
  // copy.
  EXPECT_THROW(target.Copy(Part("soil")), std::bad_cast);

  const std::string bytes = StreamBytesOf(s);
  std::unique_ptr<EngineeringObject> back = ObjectFromBytes(bytes);
  auto *read = dynamic_cast<TestScenario *>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Name(), "Stage 1");
  EXPECT_EQ(read->Notes(), "first dig");
  EXPECT_FALSE(read->HasMessages());
  ExpectHostileStreamsRefused(bytes);
}

}  // namespace
