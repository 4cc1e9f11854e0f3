// Test support: where the outside test files live (BMP Suite, public .3ds models). They are not
// part of the project, so the folder is looked up rather than assumed: $KAVO_TESTDATA when it is
// set, else ../shared/testdata beside the project. A test that reads them starts with
// SKIP_WITHOUT_TESTDATA(), so that a clone of the project on its own still passes, and says where
// it looked.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The folder the outside test files are looked for in (whether it exists or not).
std::string testdataFolder();
bool haveTestdata();
// Path of a file in that folder.
std::string testdataPath(const std::string& relative);

// The else keeps a caller's own else from binding to this if.
#define SKIP_WITHOUT_TESTDATA()                                                                    \
    if (haveTestdata()) {                                                                          \
    } else                                                                                         \
        GTEST_SKIP() << "no outside test files: " << testdataFolder() << " does not exist"
