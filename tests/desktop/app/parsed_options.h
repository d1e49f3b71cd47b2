// tests/desktop/app/parsed_options.h - the front end's options as a command line of these arguments gives them.
#pragma once

#include "desktop/app/front_end_options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// args: the arguments after the program name.
inline FrontEndOptions parsedOptions(std::vector<std::string> args) {
  args.insert(args.begin(), "zylotica-animora");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  FrontEndOptions o;
  parseFrontEndOptions(static_cast<int>(args.size()), argv.data(), o);
  return o;
}

// The screen the options "-b10 -m2" give an 800 x 600 window.
inline void expectScreenOf800x600WithMargins10(const GUIScreen& s) {
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.safeX, 10);
  EXPECT_EQ(s.safeY, 10);
  EXPECT_EQ(s.safeWidth, 780);
  EXPECT_EQ(s.safeHeight, 580);
  EXPECT_EQ(s.navigationMode, 2);
}
