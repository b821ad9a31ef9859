#include "scenario.h"

#include <typeinfo>

#include "exceptions.h"
#include "idehost.h"
#include "qvndll.h"
#include "zuraradll.h"

Scenario::Scenario(const std::string &name) : EngineeringObject(name) {}
Scenario::Scenario(StreamableInit i) : EngineeringObject(i) {}
Scenario::Scenario(const Scenario &other) : EngineeringObject(other) {}

Scenario &Scenario::operator=(const Scenario &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Cleanup();
  }
  return *this;
}

Scenario::~Scenario() {
  // Cleanup here runs the base's ClearResults: a derived class has already
  // dropped its own results in its destructor.
  EraseCommands();
  ClearMessages();
}

void Scenario::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Scenario &>(other); }

void Scenario::ClearResults() { EraseCommands(); }

std::list<EngineeringObject *> Scenario::TakeReadObjects() { return {}; }

void Scenario::AddMessage(Message *message) const {
  if (message) messages_.push_back(message);
}

void Scenario::Cleanup() {
  ClearResults();
  ClearMessages();
}

void Scenario::AddCommand(int number, Command *command) {
  if (!command) return;
  if (!commands_.emplace(number, command).second) delete command;
}

void Scenario::ExecuteCommands() {
  if (commands_.empty()) return;
  const unsigned step = 100u / static_cast<unsigned>(commands_.size());
  unsigned progress = 0;
  unsigned failures = 0;
  for (auto &[number, command] : commands_) {
    progress += step;
    if (IDEHost *host = IDEHost::Current()) host->UpdateProgress(static_cast<int>(progress), command->Name());
    if (command->Done()) continue;
    try {
      command->Run();
    } catch (const Exception &) {
      ++failures;
    }
  }
  if (failures > 0) {
    std::string text = IdeString(IdeStrings::CalculationErrors);
    Exception::ReplacePlaceholder(text, "%NUMBER", std::to_string(failures));
    throw Exception(text);
  }
}

Scenario::Command *Scenario::GetCommand(int number) const {
  auto it = commands_.find(number);
  return it == commands_.end() ? nullptr : it->second;
}

void Scenario::EraseCommands() {
  std::map<int, Command *> commands;
  commands.swap(commands_);
  for (auto &entry : commands) delete entry.second;
}

void Scenario::ForEachCommand(UnaryFunctor<const Command *, void> &f) const {
  for (const auto &entry : commands_) f(entry.second);
}

void Scenario::TransformCommands(UnaryFunctor<Command *, Command *> &f) {
  for (auto &entry : commands_) entry.second = f(entry.second);
}

void Scenario::ClearMessages() {
  for (Message *m : TakeMessages()) delete m;
}

std::list<Message *> Scenario::TakeMessages() {
  for (auto &entry : commands_)
    if (entry.second) entry.second->group_ = nullptr;
  std::list<Message *> messages;
  messages.swap(messages_);
  return messages;
}

void Scenario::ForEachMessage(UnaryFunctor<const Message *, void> &f) const {
  for (const Message *m : messages_) f(m);
}

// ------------------------------------------------------------- commands

Scenario::Command::Command(const Scenario &owner, const std::string &name) : owner_(&owner), name_(name) {}

Scenario::Command::~Command() = default;

void Scenario::Command::Run() {
  auto *group = new CompoundMsg(name_);
  group->SetBitmap(Message::CalculationIcon, QVNDLL::Instance());
  owner_->AddMessage(group);
  group_ = group;
  group_->Add(new InformationMsg(IdeString(IdeStrings::CommandStarted) + QVNTime().AsString()));
  done_ = true;
  try {
    Execute();
  } catch (const Exception &e) {
    // The group may have been cleared by Execute itself (ClearMessages).
    if (group_) {
      group_->Add(new ErrorMsg(e.why()));
      group_->SetBitmap(Message::ErrorIcon, QVNDLL::Instance());
    }
    failed_ = true;
    failure_ = e.why();
    OnFailure();
    throw;
  }
  if (group_) group_->Add(new InformationMsg(IdeString(IdeStrings::CommandFinished) + QVNTime().AsString()));
  group_ = nullptr;
}

void Scenario::Command::AddMessage(Message *message) {
  if (!message) return;
  if (group_)
    group_->Add(message);
  else
    owner_->AddMessage(message);
}

// --------------------------------------------------------------- stream

void *Scenario::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<EngineeringObject>(scenario_, is);
  return scenario_;
}

void Scenario::Streamer::Write(opstream &os) const { WriteBaseObject<EngineeringObject>(scenario_, os); }

// -------------------------------------------------------------- painter

void Scenario::Painter::operator()(const EngineeringObject *object) {
  if (auto *s = dynamic_cast<const Scenario *>(object)) (*this)(s);
}

void Scenario::Painter::operator()(const Scenario *scenario) {
  if (!scenario) return;
  scenario->DrawSymbol(dc_, rect_);
  if (IsFocus(scenario)) {
    scenario->DrawHandles(dc_, rect_);
    SetGDIObjects();
  }
}
