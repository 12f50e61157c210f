// Finding the files a Creatures 1 object's scripts use, where the table says an argument is a
// sprite file or a sound.

#include "port/script_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "c2cob/c2cob.h"

namespace vellumar {
namespace {

constexpr uint16_t kSprite = C2Dependency::kSprite;
constexpr uint16_t kSound = C2Dependency::kSound;

ScriptUses filesOf(const std::vector<std::string_view>& scripts) {
  std::vector<ScriptReading> readings;
  for (std::string_view script : scripts) readings.push_back(readScript(script, Game::kCreatures1));
  return filesOfScripts(scripts, readings);
}

// The files written as one line: "s:word" for a sprite file, "w:word" for a sound, and
// "!command word" for a word that names no file.
std::string summary(const ScriptUses& uses) {
  std::string text;
  for (const FileUse& use : uses.files) {
    text += (use.type == kSprite ? " s:" : use.type == kSound ? " w:" : " ?:") + use.word;
  }
  for (const NonFileWord& word : uses.nonFileWords) text += " !" + word.command + " " + word.word;
  return text.empty() ? text : text.substr(1);
}

TEST(FilesOfScriptsTest, FindsTheFilesEachCommandNames) {
  struct Case {
    std::vector<std::string_view> scripts;
    std::string expected;
  };
  const Case cases[] = {
      // Every command that names a file.
      {{"new: simp a 3 0 1000 0"}, "s:a"},
      {{"new: comp b 1 0 1000 0"}, "s:b"},
      {{"new: vhcl c 1 0 1000 0"}, "s:c"},
      {{"new: bkbd d 1 0 1000 0 0 0 0 0"}, "s:d"},
      {{"new: cbtn f 1 0 1000"}, "s:f"},
      {{"new: lift g 1 0"}, "s:g"},
      {{"snde h,sndc i,sndl j,sndq k 0,sndv [l],plds m"}, "w:h w:i w:j w:k w:l w:m"},
      // Only where the table says: new: scen is Creatures 2's alone, and words in text, or
      // after a command that names no file, are no files.
      {{"new: scen e 1 0 1000 0"}, ""},
      {{"dbgm [x snde sndb y],setv var0 snde"}, ""},
      {{"sndv [boom],snde [boing]"}, "w:boom"},
      // Inside a value command and a condition.
      {{"doif tokn snde eq 1,endi"}, ""},
      // Any letter case; names are lower-cased.
      {{"NEW: SIMP Ball 3 0 1000 0,SnDe BOING"}, "s:ball w:boing"},
      // Commas and every kind of blank, as real scripts mix them.
      {{"inst,new: simp hpup 8 0 3500 0,setv clas 34223104,endm"}, "s:hpup"},
      {{"scrp 2 10 52 1,snde tckl,tick 0"}, "w:tckl"},
      {{"new:\tsimp\r\nhpup ,, 8 0 1 0\n\nsnde\v,\fbark"}, "s:hpup w:bark"},
      // Each name once, in the order of first use, across scripts; a sprite file and a sound
      // of one word are two files.
      {{"snde b,snde a", "snde B,new: simp a 1 0 0 0", "snde a"}, "w:b w:a s:a"},
      // A command at the end of a script names nothing; a name at the very end counts.
      {{"endm,snde", "setv obv0 1,new: simp", "new:"}, ""},
      {{"endm,snde last"}, "w:last"},
      // Words that only look like commands.
      {{"new: gene x, new simp y, snd z, sndex w, new: simpy v"}, ""},
      // Words that name no file: each said once, with its command.
      {{"snde 12,snde -3,snde 0.5,snde \"boing\",sndv [a/b]"},
       "!snde 12 !snde -3 !snde 0.5 !snde \"boing\" !sndv a/b"},
      {{"snde a/b,snde ..\\x,new: simp .. 1 0 0 0,snde c:d,snde e*f,snde end."},
       "!snde a/b !snde ..\\x !new: simp .. !snde c:d !snde e*f !snde end."},
      {{"snde con,snde Nul,snde com1,snde lpt9.x,snde 12,snde 12"},
       "!snde con !snde Nul !snde com1 !snde lpt9.x !snde 12"},
      // Names that are plain though they look close to the rules.
      {{"snde com,snde com0,snde 3d,snde a.b,snde a..b,snde x]"},
       "w:com w:com0 w:3d w:a.b w:a..b w:x]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scripts.front());
    EXPECT_EQ(summary(filesOf(c.scripts)), c.expected);
  }
}

TEST(FilesOfScriptsTest, ControlCharactersNameNoFile) {
  const std::string script = std::string("snde a") + '\x01' + "b";
  EXPECT_EQ(summary(filesOf({script})), std::string("!snde a") + '\x01' + "b");
}

}  // namespace
}  // namespace vellumar
