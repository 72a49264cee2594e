/*
 * Checks the text side of the page's simulator without a page: a netlist goes in and its stripped
 * form is compared, or an answer goes in with a table standing for the page's waveforms. The
 * failure cases share one table and one request, so only the answer's lines decide which message
 * comes out. The last test follows a full answer through to the values.
 */
#include "web/page_simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tpd {
namespace {

TEST(PageNetlist, LeavesOutTheControlBlockOnly) {
  const std::string netlist = "title\nR1 a 0 1k\n.tran 1u 1m\n.CONTROL\nrun\necho x\n.endc\n.end\n";
  // The upper-case .CONTROL is found because the first word of a line is lowered before comparing,
  // while the kept lines pass unchanged.
  EXPECT_EQ(pageNetlist(netlist), "title\nR1 a 0 1k\n.tran 1u 1m\n.end\n");
  EXPECT_EQ(pageNetlist("title\nR1 a 0 1k\n.end\n"), "title\nR1 a 0 1k\n.end\n");
}

// The waveforms of an answer, by their numbers.
WaveformReader fromTable(std::vector<std::vector<double>> table) {
  return [table](int index, std::vector<double>& to) {
    // A number outside the table stands for a waveform the page does not have, as 9 does in the
    // cases below.
    if (index < 0 || index >= static_cast<int>(table.size())) return false;
    to = table[static_cast<size_t>(index)];
    return true;
  };
}

// Each way the page's answer can fall short, with the line the check shows.
TEST(PageSimulationResult, AnAnswerThatFallsShortSaysWhy) {
  struct Case {
    const char* answer;
    const char* error;
  } cases[] = {
      {"seconds soon\n", "the page's simulator gave no readable answer"},
      {"vector x time\n", "the page's simulator gave no readable answer"},
      {"what\n", "the page's simulator gave no readable answer"},
      {"seconds 60.2\ntimed-out\n", "the simulation did not finish within 60 s"},
      {"error the simulator could not be loaded\n", "the simulator could not be loaded"},
      {"message Error: unknown subckt: x1\n", "the simulator refused the netlist: Error: unknown subckt: x1"},
      // Waveforms: 0 ends at 0.01 s, 1 and 3 have two values, 2 one.
      {"vector 0 time\nvector 1 v(j1)\nvector 1 i(vid1)\nmessage Timestep too small\n",
       "the simulation did not converge: Timestep too small"},
      {"vector 0 time\n", "the simulation did not converge"},
      {"vector 4 time\nvector 1 i(vid1)\n", "the simulator gave no vector j1"},
      {"vector 4 time\nvector 2 v(j1)\nvector 1 i(vid1)\n", "the simulator gave no vector j1"},
      {"vector 4 time\nvector 9 v(j1)\nvector 1 i(vid1)\n", "the simulator gave no vector j1"},
  };
  for (const Case& c : cases) {
    // The stop time is 0.02 s, so waveform 0 falls short as a time and waveform 4 reaches it.
    SimulationResult r = pageSimulationResult(c.answer, {"j1", "vid1#branch"}, 0.02, 60,
                                              fromTable({{0, 0.01}, {1, 2}, {3}, {3, 4}, {0, 0.02}}));
    EXPECT_FALSE(r.ok) << c.answer;
    EXPECT_EQ(r.error, c.error) << c.answer;
    // A failure found late must leave nothing behind, even when the time had already been read.
    EXPECT_TRUE(r.time.empty() && r.vectors.empty()) << c.answer;
  }
}

// The answer spells the names as v(j1), I(VID1) and i(@rfp[i]), the request as j1, vid1#branch and
// @rfp[i]; both sides meet through vectorKey.
TEST(PageSimulationResult, TakesTheVectorsUnderTheNamesAskedFor) {
  double seconds = 0;
  SimulationResult r = pageSimulationResult(
      "seconds 0.25\nvector 0 time\nvector 1 v(j1)\nvector 2 I(VID1)\nvector 3 v(b1)\nvector 4 i(@rfp[i])\n",
      {"j1", "vid1#branch", "@rfp[i]"}, 0.02, 60,
      fromTable({{0, 0.5e-2, 0.02}, {1.25, -2, 0.1}, {3, 4, 5}, {7, 8, 9}, {6, 7, 8}}), &seconds);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_THAT(r.time, testing::ElementsAre(0, 0.5e-2, 0.02));
  EXPECT_THAT(r.vectors["j1"], testing::ElementsAre(1.25, -2, 0.1));
  EXPECT_THAT(r.vectors["vid1#branch"], testing::ElementsAre(3, 4, 5));
  EXPECT_THAT(r.vectors["@rfp[i]"], testing::ElementsAre(6, 7, 8));
  // The answer also offers v(b1), which was not asked for and so must not appear.
  EXPECT_EQ(r.vectors.size(), 3u);
  EXPECT_EQ(seconds, 0.25);
}

}  // namespace
}  // namespace tpd
