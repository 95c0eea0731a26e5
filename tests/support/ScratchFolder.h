// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder's path with a trailing separator, as ProgramDirectory gives one.
    std::string WithSeparator() const;

  private:
    std::filesystem::path path_;
};
