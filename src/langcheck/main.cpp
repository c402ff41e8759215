#include <iostream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "History.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    langcheck::KeepFreedMemoryForHistory();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return langcheck::RunLangcheck(args, std::cout, std::cerr);
}
