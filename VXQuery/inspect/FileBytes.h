// Whole files read into memory, for the readers that parse executables from their bytes.
#pragma once

#include <string>
#include <vector>

// The file's bytes; false when it cannot be opened, read or held in memory.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);
