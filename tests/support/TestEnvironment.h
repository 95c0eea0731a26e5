// What every test process shares: its own scratch folder, which stands in for the program
// directory, so that the store (vx.db) and the trace log (VXTrace.txt) of a test live there.
#pragma once

#include "vxshared/StoreConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scratch program directory, with its trailing separator.
const std::string& TestProgramDirectory();

// Full path of the store file the tests open, vx.db in the scratch program directory.
std::string TestStorePath();

// That store, as the operations name it.
Store TestStore();

// The trace file's bytes, exactly as written ("" when there is none).
std::string TraceFileBytes();

// The trace file's lines without their line ends.
std::vector<std::string> TraceLines();

// The names of the tables of the store at path, comma-separated in creation order, read without
// changing it.
std::string StoreTableNames(const std::string& path);

// The trace records: the lines without the empty ones that a message ending in a line break (the
// system's error texts) leaves behind.
std::vector<std::string> TraceRecords();

// Removes the store file and the trace file.
void RemoveStoreAndTrace();

// Every test of this kind starts without a store and without trace records.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { RemoveStoreAndTrace(); }
};
