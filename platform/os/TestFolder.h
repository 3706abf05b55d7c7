/*
 * Ties a uniquely named folder to an object's life, with helpers that write and read files in it
 * by name.
 */
#pragma once
// Tests: a fresh temporary folder per test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

struct OsTempFolder {
    std::filesystem::path root;
    OsTempFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ostestXXXXXX").string();
        // mkdtemp puts the unique name into tmpl itself, so it needs the writable data().
        root = mkdtemp(tmpl.data());
    }
    ~OsTempFolder()
    {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string Path(const std::string& name = "") const { return (root / name).string(); }
    std::string Folder() const { return root.string() + "/"; }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream closes as this statement ends, so the bytes are written out before
        // the path is answered.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    }
};
