// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TextCodec.h"

namespace langfile {

// The code page a folder's .gitattributes gives a file, read from the .gitattributes files
// themselves: those of the file's folder and of its parents, up to the top of the work tree
// (the folder that holds .git) or the root, the nearer file and the later line winning, as
// git reads them. langcheck and the window ask git itself (libgit2) inside a work tree,
// which also knows .git/info/attributes and the user's attribute file.

// The value a .gitattributes line sets for attribute on the file at path: nothing when no
// line sets it, or the last that matches unsets it ("-encoding", "!encoding"). Macros
// ("[attr]koi working-tree-encoding=koi8-r", then "*.ini koi") are expanded as git expands
// them, from any of the files. A .gitattributes that is no regular file, a link, or larger
// than kAttributesLimit (SuppliedFile.h) is passed over, and so is a line of 2048 bytes or
// more, as git does.
std::optional<std::string> AttributeFromFiles(const std::string& path, std::string_view attribute);

// The same for the text of one .gitattributes file and the path below its folder.
std::optional<std::string> AttributeFromText(std::string_view text, std::string_view relative,
                                             std::string_view attribute);

// The page of the two attributes' values: working-tree-encoding, the page the file's bytes
// are in, before encoding, the page git's own GUI tools show the file in. Nothing when
// neither names a page of ours.
std::optional<TextCodec> CodecOfAttributes(const std::optional<std::string>& workingTreeEncoding,
                                           const std::optional<std::string>& encoding);

// CodecOfAttributes of the values AttributeFromFiles finds.
std::optional<TextCodec> AttributeCodecFromFiles(const std::string& path);

// True when a .gitattributes pattern matches path, given relative to the folder of the
// .gitattributes file ("sub/German.ini"): a pattern without "/" matches the name in any
// folder below; "*" and "?" match within a name, "**" across folders (git's wildmatch, in
// time linear in the pattern times the path).
bool AttributePatternMatches(std::string_view pattern, std::string_view path);

}  // namespace langfile
