#pragma once
// The command line of `barrierduel`. Parsing never exits: it reports an error text that
// main prints with the usage.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool checkData = false;
  std::optional<int> frames;        //!< --frames N: stop after N frames
  std::optional<std::string> assets;  //!< --assets DIR: the asset folder
  std::string error;                //!< non-empty when the arguments could not be read

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static const char* Usage();
};
