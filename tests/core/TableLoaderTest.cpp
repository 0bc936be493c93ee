#include "core/util/TableLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ResFiles.h"
#include "support/TempDir.h"

using namespace rdv;
using testing::ElementsAre;

TEST(TableLoader, MapsModuleNamesToJsonFilesAndRefusesOtherNames) {
    EXPECT_EQ(TableLoader::fileNameFor("app.platform.en.lang"), "app/platform/en/lang.json");
    EXPECT_EQ(TableLoader::fileNameFor("app.platform.india.lang"), "app/platform/india/lang.json");
    EXPECT_EQ(TableLoader::fileNameFor("Res_2"), "Res_2.json");
    for (const char* name : {"", ".", "a..b", "a.", ".a", "../etc", "a/b", "a b", "a.b-c", "/abs"}) {
        EXPECT_EQ(TableLoader::fileNameFor(name), "") << name;
    }
}

TEST(TableLoader, LoadsTheFileInItsOwnKeyOrderAndGivesNullOnFailure) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("good.json")) << R"({"z": 1, "a": 2, "m": 3})";
    std::ofstream(dir.file("bad.json")) << R"({"z": )";
    testsupport::ResFiles res;
    res.putFirst(dir.path());

    Json good = TableLoader::load("good");
    std::vector<std::string> keys;
    for (const auto& [key, value] : good.items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("z", "a", "m"));

    EXPECT_TRUE(TableLoader::load("bad").is_null());
    EXPECT_TRUE(TableLoader::load("missing").is_null());
    EXPECT_TRUE(TableLoader::load("../good").is_null());
}
