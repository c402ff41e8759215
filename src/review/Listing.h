// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace review {

// The path of a file of the folder; its bare name when the folder is the current one, so
// that messages name it as the user sees it.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace review
