#include <csignal>
#include <iostream>
#include <memory>

#include "Options.h"
#include "Runner.h"
#include "platform/core/MainLoop.h"

int main(int argc, char** argv) {
  // Past a file size limit a write fails and the save says so; the signal would end the game instead.
  std::signal(SIGXFSZ, SIG_IGN);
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
  auto runner = std::make_unique<app::Runner>(options);
  const int code = runner->run();
  // In a browser the frames go on after main returns, and they use the runner.
  if (sg::kMainLoopOutlivesMain && code == 0) runner.release();
  return code;
}
