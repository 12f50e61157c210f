// The check of Creatures 1 scripts against Creatures 2: each kind of line, each fix, and the
// bytes a fix leaves alone.

#include <gtest/gtest.h>

#include <string>

#include "caos/check.h"

namespace vellumar {
namespace {

struct Checked {
  std::string lines;  // each finding's line, one after the other
  std::string fixed;  // the script with the fixes made
};

Checked check(const std::string& script, std::string_view name = "install script") {
  const ScriptReading reading = readScript(script, Game::kCreatures1);
  const ScriptCheck checked = checkScript(script, reading, name);
  Checked result;
  for (const Finding& finding : checked.findings) result.lines += findingLine(finding) + "\n";
  result.fixed = applyEdits(script, checked.edits);
  return result;
}

// Checks `script`: its lines, and the script as fixed.
void expectChecked(const std::string& script, const std::string& fixed, const std::string& lines) {
  SCOPED_TRACE(script);
  const Checked checked = check(script);
  EXPECT_EQ(checked.lines, lines);
  EXPECT_EQ(checked.fixed, fixed);
}

TEST(CheckScriptTest, SaysWhatDiffersInCreatures2) {
  struct Case {
    std::string script;
    std::string lines;
  };
  const Case cases[] = {
      // A form that Creatures 2 lacks, or takes with other arguments.
      {"stim from 0 0 0 0 0 0 0 0 0 0 0 0",
       "Script check (install script: stim from 0 0 0 0 0 0 0 0 0 0 0 0): Creatures 2 has no "
       "STIM FROM command; the script will not run there\n"},
      {"room 1 2 3 4 5 6",
       "Script check (install script: room 1 2 3 4 5 6): Creatures 2 takes 18 arguments for "
       "ROOM command, not 6; the script will not run there\n"},
      // Event numbers: a wording change alone ("Picked-Up", "Pickup") is no difference.
      {"scrx 2 7 65 4", ""},
      {"scrx 2 7 65 28",
       "Script check (install script: scrx 2 7 65 28): event 28 is \"Extra Undef 1\" in "
       "Creatures 1 but \"Extra Eat\" in Creatures 2, so the script runs at another moment, or "
       "never\n"},
      // Classifier genus, in any command that takes a family and a genus.
      {"enum 3 1 0,next", ""},  // "Mover (Vehicle)" and "Mover"
      {"enum 2 10 0,next",
       "Script check (install script: enum 2 10 0): classifier genus 2 10 is \"Animal\" in "
       "Creatures 1 but \"Cliff Edge\" in Creatures 2, and creatures treat it as that\n"},
      // ATTR bits, one line each.
      {"setv attr 7", ""},
      {"setv attr 199",
       "Script check (install script: setv attr 199): ATTR bit 64 is \"Wallbound\" in "
       "Creatures 1 but \"Has Boundaries\" in Creatures 2\n"
       "Script check (install script: setv attr 199): ATTR bit 128 is \"Ground Bound\" in "
       "Creatures 1 but \"Suffers Gravity\" in Creatures 2\n"},
      // BHVR touch values: Creatures 2 adds them up from bits.
      {"bhvr 0 7", ""},
      {"bhvr 0 8",
       "Script check (install script: bhvr 0 8): BHVR touch value 8 is nothing in Creatures 1 "
       "but \"Can Hit\" in Creatures 2\n"},
      // A chemical with no Creatures 2 counterpart; one Creatures 1 has no name for.
      {"chem 60 1",
       "Script check (install script: chem 60 1): chemical 60 (Waste Water) does not exist in "
       "Creatures 2; the number names no chemical there\n"},
      {"setv var0 chem 80",
       "Script check (install script: setv var0 chem 80): chemical 80 (Purple Mountain Alcohol) "
       "does not exist in Creatures 2; there 80 is \"Amino Acid\"\n"},
      {"chem 150 1",
       "Script check (install script: chem 150 1): chemical 150 is nothing in Creatures 1 but "
       "\"Vitamin E\" in Creatures 2\n"},
      {"chem 0 1,chem 1 1,chem 240 1", ""},  // none, and chemicals that keep their number
      // A value the check cannot judge.
      {"chem var0 1,scrx 2 7 obv1 obv2",
       "Script check (install script: chem var0 1): a chemical is given by var0, which the "
       "check cannot judge\n"
       "Script check (install script: scrx 2 7 obv1 obv2): the event is given by obv2, which "
       "the check cannot judge\n"},
      // Other uses of clas, and sndv that cannot become snde.
      {"setv var0 clas",
       "Script check (install script: setv var0 clas): Creatures 2 objects set and read their "
       "classifier with cls2, not clas; the script may not run there\n"},
      {"setv clas 34223105",
       "Script check (install script: setv clas 34223105): clas 34223105 is no whole "
       "classifier (family, genus and species, lowest byte 0), so it cannot become cls2; the "
       "script may not run in Creatures 2\n"},
      {"sndv [boing]",
       "Script check (install script: sndv [boing]): Creatures 2 plays sounds with snde and a "
       "4-letter name, and [boing] is not one; the script may not run there\n"},
      // What the reader could not read.
      {"frob 2,endm",
       "Script check (install script: frob): \"frob\" is no Creatures 1 command or value; the "
       "check reads on from the next command\n"},
      {"new: simp ball 3 0 1000,endm",
       "Script check (install script: new: simp ball 3 0 1000): NEW: SIMP lacks its clone "
       "argument; the check reads on from the next command\n"},
      {"dbgm [oops",
       "Script check (install script: [): a \"[\" is never closed; the check reads no "
       "further\n"},
  };
  for (const Case& c : cases) expectChecked(c.script, c.script, c.lines);
}

TEST(CheckScriptTest, NamesTheObjectScriptByItsClassifierAndEvent) {
  const std::string script = "scrp 2 7 65 1,stim writ targ 0 0 0 0 102 100 0 0 0 0 0 0,endm";
  const ScriptReading reading = readScript(script, Game::kCreatures1);
  EXPECT_EQ(objectScriptName(script, reading, 3), "object script 2 7 65 1");
  EXPECT_EQ(check(script, objectScriptName(script, reading, 3)).lines,
            "Script check (object script 2 7 65 1: stim writ targ 0 0 0 0 102 100 0 0 0 0 0 0): "
            "chemical 102 (Pain Killer) does not exist in Creatures 2; the stimulus gives "
            "nothing\n");
  const std::string unnamed = "scrp 2 7 var0 1,endm";
  EXPECT_EQ(objectScriptName(unnamed, readScript(unnamed, Game::kCreatures1), 3),
            "object script number 3");
}

TEST(CheckScriptTest, FixesOnlyTheBytesOfWhatItReplaces) {
  struct Case {
    std::string script;
    std::string fixed;
    std::string lines;
  };
  const Case cases[] = {
      // A chemical: the number's characters alone, whatever the case, commas and blanks.
      {"STIM  WRIT targ,0,0,0,0,\t33 , 100 0 0 0 0 0 0\r\n",
       "STIM  WRIT targ,0,0,0,0,\t35 , 100 0 0 0 0 0 0\r\n",
       "Script fix (install script: STIM WRIT targ,0,0,0,0, 33 , 100 0 0 0 0 0 0): chemical 33 "
       "(Pain Decrease) -> 35, its number in Creatures 2\n"},
      {"doif chem 17 gt 0,chem 106 5,endi", "doif chem 18 gt 0,chem 106 5,endi",
       "Script fix (install script: doif chem 17 gt 0): chemical 17 (Pain Increase) -> 18, its "
       "number in Creatures 2\n"
       "Script check (install script: chem 106 5): chemical 106 (Anti-Oxidant) does not exist "
       "in Creatures 2; there 106 is \"Testosterone\"\n"},
      // setv clas N: "clas N" alone becomes "cls2 F G S", and the genus is checked.
      {"inst,SETV CLAS\t34223104,endm", "inst,SETV cls2 2 10 52,endm",
       "Script fix (install script: SETV CLAS 34223104): clas 34223104 -> cls2 2 10 52, as "
       "Creatures 2 objects set their classifier\n"
       "Script check (install script: SETV CLAS 34223104): classifier genus 2 10 is \"Animal\" "
       "in Creatures 1 but \"Cliff Edge\" in Creatures 2, and creatures treat it as that\n"},
      // sndv [x] becomes snde x.
      {"wait 2, SNDV [b0om] ,wait 3", "wait 2, snde b0om ,wait 3",
       "Script fix (install script: SNDV [b0om]): sndv [b0om] -> snde b0om, as Creatures 2 "
       "plays a sound\n"},
  };
  for (const Case& c : cases) expectChecked(c.script, c.fixed, c.lines);
}

TEST(CheckScriptTest, FixedCommandsAreCreatures2Commands) {
  // snde and the chemicals read as Creatures 2 reads them. (The tables give cls2 three
  // arguments of its own as a value set, and so would have setv cls2 F G S lack a value: the
  // real Creatures 2 objects write it so.)
  const Checked checked = check("sndv [boom],stim writ targ 0 0 0 0 33 1 17 1 0 0 0 0");
  EXPECT_EQ(checked.fixed, "snde boom,stim writ targ 0 0 0 0 35 1 18 1 0 0 0 0");
  EXPECT_TRUE(readScript(checked.fixed, Game::kCreatures2).problems.empty());
}

TEST(CheckScriptTest, ShowsCommandsInPlainAsciiOfBoundedLength) {
  EXPECT_EQ(shownText("  dbgm\t[caf\xE9\x01]\r\n"), "dbgm [caf??]");
  EXPECT_EQ(shownText(std::string(100, 'a')), std::string(60, 'a') + "...");
}

}  // namespace
}  // namespace vellumar
