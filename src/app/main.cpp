#include <iostream>

#include "Options.h"
#include "Runner.h"

int main(int argc, char** argv) {
  app::Options options;
  try {
    options = app::parseOptions(argc, argv);
  } catch (const std::invalid_argument& e) {
    std::cerr << "soulgate: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  app::Runner runner(options);
  return runner.run();
}
