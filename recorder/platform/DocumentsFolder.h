#pragma once

#include <string>

namespace tavrin {

// Where a file dialog opens before the user has chosen a folder: the
// desktop's documents folder when it exists, else the home folder; as file
// system bytes.
std::string documentsFolder();

// Whether the path names a folder that exists now.
bool folderExists(const std::string& path);

}  // namespace tavrin
