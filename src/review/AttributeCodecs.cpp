// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "AttributeCodecs.h"

#include "GitRepository.h"
#include "langfile/GitAttributes.h"
#include "langfile/LanguageFolder.h"

using namespace langfile;

namespace review {

// Finds a codec for each name from git attributes, giving one result per name in the same order.
// It asks the repository around the folder when one opens, else reads the attribute files directly
// for each path.
std::vector<std::optional<TextCodec>> AttributeCodecs(const std::string& folder,
                                                      const std::vector<std::string>& names) {
    std::vector<std::optional<TextCodec>> codecs(names.size());
    std::unique_ptr<GitRepository> repository;
    try {
        repository = GitRepository::Open(folder.empty() ? "." : folder);
    } catch (const GitError&) {
        // A repository that cannot be read: its .gitattributes files still can.
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (repository) {
            const std::string path = repository->FolderPrefix() + names[i];
            codecs[i] = CodecOfAttributes(repository->Attribute(path, "working-tree-encoding"),
                                          repository->Attribute(path, "encoding"));
        } else {
            codecs[i] = AttributeCodecFromFiles(JoinPath(folder, names[i]));
        }
    }
    return codecs;
}

}  // namespace review
