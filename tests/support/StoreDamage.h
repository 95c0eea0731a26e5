// Stores damaged as a failing disk or a copy cut short leaves them, made by the tests from a store
// they built, so that no damaged database is ever kept in the repository.
#pragma once

#include <string>

// Spoils the middle leaf page of table's b-tree (the table must have outgrown its root page):
// its page-type byte is overwritten, so that a scan reads the leaves before it and then fails
// with the engine's "database disk image is malformed". Returns the spoiled page's number.
// Throws std::runtime_error when the store does not have that shape.
int DamageMiddleLeaf(const std::string& path, const std::string& table);

// Cuts the file to half its length, as an interrupted copy leaves it.
void CutInHalf(const std::string& path);
