// Shared fixtures of the job-file tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "functor.h"
#include "message.h"
#include "scenario.h"

// The messages of a scenario, in order.
inline std::vector<const Message *> MessagesOf(const Scenario &scenario) {
  struct Collect : UnaryFunctor<const Message *, void> {
    std::vector<const Message *> list;
    void operator()(const Message *m) override { list.push_back(m); }
  } collect;
  scenario.ForEachMessage(collect);
  return collect.list;
}

// The text with the first from replaced by to; a test failure when the
// text holds no from.
inline std::string Replaced(std::string text, const std::string &from, const std::string &to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A complete job file as this system writes it, one record of every kind
// (two water tables), CR LF line ends.
inline std::string CompleteJobFile() {
  const char *lines[] = {
      "[QVM Bastra]",
      "Version=2.x",
      "File=Job Information File",
      "Units=SI",
      "",
      "[General]",
      "Gravity=9.81",
      "WaterWeight=9.81",
      "",
      "[Wall]",
      "Wall=3,12.5,0.5,0.6,0,0.0218,2.1e+11,0.00039831,0,1,AZ 18",
      "",
      "[Ground Surface]",
      "Ground=1,100,-10",
      "",
      "[Project]",
      "Company=Quorvane",
      "Project=Quay wall",
      "Notes=one\\ntwo",
      "Other=P-17,J. Smith,9862,3",
      "",
      "[Soils]",
      "Soil1=London Clay,0x3001,0x0072,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30",
      "",
      "[Layers]",
      "Layer1=2,100,10,0,1,0,0,0,0,0,0,0,0,0,0,0,0",
      "",
      "[Water Tables]",
      "Table1=1,0,9.81,0,98,2",
      "Table2=4,0,9.81,1,98,5,9.81,0,95",
      "",
      "[Props]",
      "Prop1=0,99,50,3,0,0,1e-08,0",
      "",
      "[Surcharges]",
      "Surcharge1=0,10,kPa,100,0,0,0,0,0",
      "",
      "[Options]",
      "UniformSurcharge=1",
      "PoissonsRatio=0.25",
      "SurchargeNodes=51",
      "Conditions=1",
      "RigidLayer=1.#INF",
      "",
      "[Loads]",
      "Load1=0,100,kN/m,100,0.3",
      "",
      "[Stages]",
      "Stage1=Stage 1,95,1,0x1100,0,0,0,0,1,0,0,0,0,0,10,1,1,1,",
  };
  std::string text;
  for (const char *l : lines) text += std::string(l) + "\r\n";
  return text;
}
