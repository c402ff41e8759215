/*
 * Builds counted phrases for messages; only 1 takes the singular, so 0 gives "0 entries".
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace langcheck {

// "1 entry", "2 entries".
inline std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace langcheck
