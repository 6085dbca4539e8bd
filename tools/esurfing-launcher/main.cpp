// The broadband kit's privileged launcher (see Launcher.h), started through pkexec.
#include <iostream>
#include <string>
#include <vector>

#include "tools/esurfing-launcher/Launcher.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  esurfing_launcher::Launcher launcher{esurfing_launcher::Launcher::Config{}};
  return launcher.run(args, std::cin, std::cout);
}
