// The executable inspector built on our own bounds-checked PE reader. It is the POSIX build's
// inspector, and it runs on Windows too, where tests hold its answers against the platform's.
#pragma once

#include "ExecutableInspector.h"
#include "IconImage.h"

#include <optional>

class PeFileInspector : public ExecutableInspector {
  public:
    bool Exists(const std::string& path) override;

    // The handle points to a copy of the chosen image's record, kept until it is released.
    IconHandle IconOf(const std::string& path) override;
    IconRelease IconReleaser() const override;

    void ReadProductAndDescription(const std::string& path, std::string& product,
                                   std::string& description) override;
    std::string BinaryKindText(const std::string& path) override;
};

// The first icon group of the executable at path; nothing when the file has none or cannot be
// read.
std::optional<IconGroup> ReadIconGroup(const std::string& path);
