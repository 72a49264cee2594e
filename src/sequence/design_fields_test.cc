// The field table against the program: every circuit's variant runs through
// the main sequence, and each stage is seen to write exactly the fields the
// table gives it for that circuit.
#include "dialogue/design_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/program_end.h"
#include "sequence/initial_data.h"
#include "sequence/main_sequence.h"
#include "testing/dialogue_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A value no stage computes or is typed: a field still holding it after a
// stage was not written by it.
constexpr float kPoison = -98765.4375f;

FieldStage stageOf(Stage::Proc p) {
  const struct {
    Stage::Proc proc;
    FieldStage stage;
  } kStages[] = {
      {runConverterEmf, FieldStage::ConverterEmf},
      {runTransformerSizing, FieldStage::TransformerSizing},
      {runTransformerSelection, FieldStage::TransformerSelection},
      {runThyristorStage, FieldStage::Thyristors},
      {runMotorParameters, FieldStage::MotorParameters},
      {runCurrentLimitingReactor, FieldStage::CurrentLimitingReactor},
      {runTransformerPhase, FieldStage::TransformerPhase},
      {runEqualizingReactor, FieldStage::EqualizingReactor},
      {runInductanceRequirementsTransformerless, FieldStage::InductanceRequirements},
      {runInductanceRequirements, FieldStage::InductanceRequirements},
      {runSmoothingReactor, FieldStage::SmoothingReactor},
  };
  for (const auto& s : kStages)
    if (s.proc == p) return s.stage;
  return FieldStage::None;
}

// The keys of the variant scripts, with every answer "2" (reference book)
// to the tools question turned into "1" (database) and "1" to the printer
// question, so that the launcher writes both of its fields. Every key it
// hands out is kept, so a stage can be run again with the same keys.
class DatabaseKeys : public KeySource {
 public:
  DatabaseKeys(KeySource& inner, const std::ostringstream& shown) : inner_(inner), shown_(shown) {}
  Key readKey() override {
    if (queued_.empty()) {
      const std::string& s = shown_.str();
      static const std::string kToolsQuestion = "-введите 2\n? ";
      if (s.size() >= kToolsQuestion.size() &&
          s.compare(s.size() - kToolsQuestion.size(), kToolsQuestion.size(), kToolsQuestion) == 0) {
        while (inner_.readKey().kind != Key::Kind::Enter) {
        }
        for (char32_t c : U"1\n1\n") queued_.push_back(c == U'\n' ? Key{Key::Kind::Enter, 0} : Key::character(c));
      } else {
        queued_.push_back(inner_.readKey());
      }
    }
    Key k = queued_.front();
    queued_.pop_front();
    taken.push_back(k);
    return k;
  }
  std::vector<Key> taken;

 private:
  KeySource& inner_;
  const std::ostringstream& shown_;
  std::deque<Key> queued_;
};

// Hands out recorded keys, then ends the input.
class ReplayKeys : public KeySource {
 public:
  explicit ReplayKeys(std::vector<Key> keys) : keys_(std::move(keys)) {}
  Key readKey() override {
    if (next_ == keys_.size()) throw ProgramEnd(ProgramEnd::Reason::InputEnded, "end of the recorded keys");
    return keys_[next_++];
  }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// One stage as it ran in the variant: the state it started from, where it
// left it, and the keys it read.
struct StageRun {
  Stage::Proc proc;
  DesignState before, after;
  std::vector<Key> keys;
};

// The chain is run through `observe`, which runs the stage due and notes
// what it did (a Stage is a bare function, hence the globals).
DatabaseKeys* g_keys = nullptr;
Stage::Proc g_due = nullptr;
std::vector<StageRun> g_runs;

Stage observe(DesignState& s, StagePorts p) {
  StageRun run{g_due, s, {}, {}};
  const std::size_t from = g_keys->taken.size();
  const Stage next = g_due(s, p);
  run.after = s;
  run.keys.assign(g_keys->taken.begin() + static_cast<std::ptrdiff_t>(from), g_keys->taken.end());
  g_runs.push_back(std::move(run));
  g_due = next.run;
  return next ? Stage{observe} : Stage{};
}

// The fields a stage wrote: those it changed, and those that no longer hold
// the poison when the stage runs again with the same keys from the same
// state but that one field poisoned (a field written with the value it
// already had shows only so).
std::set<std::string> writtenFields(const StageRun& run) {
  std::set<std::string> written;
  for (const FieldInfo& f : designFieldTable()) {
    if (!sameBits(run.before.*f.member, run.after.*f.member)) {
      written.insert(std::string(f.name));
      continue;
    }
    DialogueHarness h("");
    ReplayKeys keys(run.keys);
    Console console(keys, h.display);
    DesignState s = run.before;
    s.*f.member = kPoison;
    try {
      run.proc(s, StagePorts{console, nullptr});
    } catch (const ProgramEnd&) {
      // The poison changed the dialogue; what was written so far still counts.
    }
    if (!sameBits(s.*f.member, kPoison)) written.insert(std::string(f.name));
  }
  return written;
}

std::set<std::string> tableFields(FieldStage stage, int circuit) {
  std::set<std::string> names;
  for (const FieldInfo& f : designFieldTable())
    if (f.writtenBy(stage, circuit)) names.insert(std::string(f.name));
  return names;
}

std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + " ";
  return out;
}

std::string readKeys(int circuit) {
  std::ifstream in(std::string(TPD_TESTDATA) + "/variant-c" + std::to_string(circuit) + ".keys",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DesignFields, EachStageWritesExactlyTheFieldsTheTableGivesIt) {
  for (int circuit = 0; circuit <= 8; ++circuit) {
    SCOPED_TRACE("C = " + std::to_string(circuit));
    const std::string keys = readKeys(circuit);
    ASSERT_FALSE(keys.empty());
    MemoryFolder folder;
    DialogueHarness h(keys, &folder);
    DatabaseKeys database(h.keys, h.out);
    Console console(database, h.display, &folder);
    RecordingPictures pictures;
    RecordingPrinter printer;
    InitialData data{};
    g_keys = &database;
    g_due = runConverterEmf;
    g_runs.clear();

    // The fields of the main sequence start poisoned, so that each shows
    // written even when it is given the value it held.
    DesignState start;
    for (const FieldInfo& f : designFieldTable())
      if (f.writtenBy(FieldStage::Sequence, circuit)) start.*f.member = kPoison;
    DesignState s = start;
    MainPorts ports{console, pictures, folder, printer, Stage{observe}};
    runMainSequence(s, data, ports);
    ASSERT_FALSE(g_runs.empty());

    std::set<FieldStage> ran;
    for (const StageRun& run : g_runs) {
      const FieldStage stage = stageOf(run.proc);
      ASSERT_NE(stage, FieldStage::None);
      ran.insert(stage);
      EXPECT_EQ(joined(writtenFields(run)), joined(tableFields(stage, circuit)))
          << "stage " << static_cast<int>(stage);
    }

    // The main sequence: what changed before the chain and after it, and
    // every poisoned field overwritten.
    std::set<std::string> sequence;
    for (const FieldInfo& f : designFieldTable()) {
      const bool before = !sameBits(start.*f.member, g_runs.front().before.*f.member);
      const bool after = !sameBits(g_runs.back().after.*f.member, s.*f.member);
      if (before || after) sequence.insert(std::string(f.name));
    }
    EXPECT_EQ(joined(sequence), joined(tableFields(FieldStage::Sequence, circuit)));

    // A stage the table names for this circuit ran.
    for (const FieldInfo& f : designFieldTable()) {
      for (const StageWrite& w : f.writes) {
        if (w.stage == FieldStage::None || w.stage == FieldStage::Sequence || !(w.circuits >> circuit & 1u))
          continue;
        EXPECT_TRUE(ran.count(w.stage)) << f.name << ": stage " << static_cast<int>(w.stage) << " did not run";
      }
    }
  }
}

// The entry form, the review and the .DAT file take the initial data in
// the order of the table's 17 rows, and the form asks for each by the
// table's symbol.
TEST(DesignFields, InitialDataAreTheSeventeenOfTheEntryFormInOrder) {
  const auto members = initialDataFields();
  const auto table = initialDataTable();
  DialogueHarness h{std::string(kStandardKeys)};
  enterInitialData(h.state, h.console, false);
  const std::string form = h.transcript();
  std::size_t at = 0;
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_TRUE(table[i].member == members[i]) << table[i].name;
    const std::string asked = std::string(table[i].symbol) + "=";
    const std::size_t found = form.find(asked, at);
    ASSERT_NE(found, std::string::npos) << asked << " after byte " << at << " of\n" << form;
    at = found + asked.size();
  }
}

}  // namespace
}  // namespace tpd
