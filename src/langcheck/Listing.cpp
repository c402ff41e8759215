/*
 * Joins folder and file names with "/", leaving a current folder's names bare.
 */
#include "Listing.h"

namespace langcheck {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace langcheck
