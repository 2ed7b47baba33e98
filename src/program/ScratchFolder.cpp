/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's in place; on failure the path
 * stays empty and the destructor removes nothing.
 */
#include "src/program/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (!ec && mkdtemp(tmpl.data())) path_ = tmpl;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
