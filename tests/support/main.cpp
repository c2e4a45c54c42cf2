// Test entry: the program's data and configuration folders point into a
// temporary folder, so no test touches the user's own.
#include "support/CartellaTemporanea.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char **argv)
{
    CartellaTemporanea home;
    ::mkdir(home.file("data").c_str(), 0700);
    ::mkdir(home.file("config").c_str(), 0700);
    ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
