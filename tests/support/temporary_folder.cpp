/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it along with
 * the object.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Testing {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "kestrune-XXXXXX") {
    // mkdtemp writes the final name over the X's in `path_` itself.
    if (mkdtemp(path_.data()) == nullptr) throw std::system_error(errno, std::generic_category(), path_);
}

TemporaryFolder::~TemporaryFolder() {
    // Failures to delete are dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Testing
