/*
 * Checks clash detection against real files and links in a new folder under /tmp. The table test
 * compares two names at a time, including links, other spellings and files not yet made. The last
 * test puts the clash between later entries of a longer list.
 */
#include "platform/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tpd {
namespace {

// a.json and b.json have equal contents, so they can be told apart by identity but not by their
// bytes. link.json and hard.json both lead to a.json.
class SameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tpd-same-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::ofstream(dir + "/a.json") << "{}";
    std::ofstream(dir + "/b.json") << "{}";
    ASSERT_EQ(::symlink((dir + "/a.json").c_str(), (dir + "/link.json").c_str()), 0);
    ASSERT_EQ(::link((dir + "/a.json").c_str(), (dir + "/hard.json").c_str()), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

TEST_F(SameFileTest, NamesOfOneFileClash) {
  struct Case {
    const char* what;
    std::string a, b;
    bool clash;
  };
  // substr(5) cuts "/tmp/" off dir, so that row goes up out of the folder and back in by its own
  // name. The new.pdf rows use a file that is not created, which takes the comparison by folder
  // and name.
  const Case cases[] = {
      {"the same path", dir + "/a.json", dir + "/a.json", true},
      {"a symbolic link to it", dir + "/a.json", dir + "/link.json", true},
      {"a hard link to it", dir + "/hard.json", dir + "/a.json", true},
      {"the folder spelt another way", dir + "/a.json", dir + "/./../" + dir.substr(5) + "/a.json", true},
      {"two new names alike", dir + "/new.pdf", dir + "/./new.pdf", true},
      {"two files", dir + "/a.json", dir + "/b.json", false},
      {"a file and a new name", dir + "/a.json", dir + "/new.pdf", false},
      {"a name not given", dir + "/a.json", "", false},
  };
  for (const Case& c : cases) {
    const auto clash = sameFileClash({{"the design file", c.a}, {"the PDF", c.b}});
    EXPECT_EQ(clash.has_value(), c.clash) << c.what;
    if (clash) {
      // The message must carry the second name as it was spelt, not a resolved path.
      EXPECT_EQ(*clash, c.b + " is both the design file and the PDF") << c.what;
    }
  }
}

// The first entry exists and the other two do not, so the search must pass over it to reach the
// pair at positions 1 and 2.
TEST_F(SameFileTest, AnyPairOfSeveral) {
  EXPECT_EQ(sameFileClash({{"the design file", dir + "/a.json"}, {"the netlist", dir + "/n.cir"},
                           {"the dialogue file", dir + "/./n.cir"}}),
            dir + "/./n.cir is both the netlist and the dialogue file");
}

}  // namespace
}  // namespace tpd
