// Button gadgets whose enablers show a mode: the exclusive group driven by
// SetCheck.
#include <gtest/gtest.h>

#include <vector>

#include "cmdgadget.h"
#include "ui_support.h"

TEST(UiButtonGadget, AnEnablersCheckPressesOneButtonOfAnExclusiveGroup) {
  TGadgetWindow bar(nullptr);
  auto *a = new ButtonGadget(1, 501, TButtonGadget::Exclusive, true, TButtonGadget::Down);
  auto *b = new ButtonGadget(1, 502, TButtonGadget::Exclusive, true);
  auto *c = new ButtonGadget(1, 503, TButtonGadget::SemiExclusive, true);
  auto *other = new ButtonGadget(1, 504, TButtonGadget::Exclusive, true, TButtonGadget::Down);  // another group
  auto *plain = new ButtonGadget(1, 505, TButtonGadget::Command, true);
  for (auto *g : {a, b, c}) bar.Insert(g);
  bar.InsertSeparator();
  bar.Insert(other);
  bar.Insert(plain);
  int mode = 502;
  int texts = 0;
  for (int id : {501, 502, 503, 504})
    bar.SetEnabler(id, [&, id](TCommandEnabler &ce) {
      ce.Enable(true);
      ce.SetText("ignored");
      ++texts;
      if (id != 504) ce.SetCheck(id == mode ? 1 : 0);
    });
  bar.SetEnabler(505, [](TCommandEnabler &ce) { ce.Enable(false); });
  auto states = [&] {
    std::vector<int> s;
    for (auto *g : {a, b, c, other}) s.push_back(g->GetButtonState());
    return s;
  };
  bar.CommandEnable();
  EXPECT_EQ(states(), (std::vector<int>{TButtonGadget::Up, TButtonGadget::Down, TButtonGadget::Up, TButtonGadget::Down}));
  EXPECT_FALSE(plain->GetEnabled());
  EXPECT_EQ(texts, 4);
  // SetCheck(1) on the button that is down already changes nothing.
  bar.CommandEnable();
  EXPECT_EQ(states(), (std::vector<int>{TButtonGadget::Up, TButtonGadget::Down, TButtonGadget::Up, TButtonGadget::Down}));
  // A semi-exclusive button of the group going down releases the others.
  c->SetButtonState(TButtonGadget::Down);
  EXPECT_EQ(states(), (std::vector<int>{TButtonGadget::Up, TButtonGadget::Up, TButtonGadget::Down, TButtonGadget::Down}));
  EXPECT_EQ(bar.ExclusiveGroupOf(other).size(), 1u);
  EXPECT_TRUE(bar.ExclusiveGroupOf(plain).empty());
}
