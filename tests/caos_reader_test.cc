// Reading scripts command by command: every Creatures 1 command form of the tables, in each
// role it has, with each kind of argument, and what the reader cannot read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caos/reader.h"

namespace vellumar {
namespace {

// A sample argument of each type as a script writes it, and the kind it is read as.
struct Sample {
  std::string text;
  ArgumentKind kind;
};

Sample sampleOf(CaosType type) {
  switch (type) {
    case CaosType::kInteger:
      return {"12", ArgumentKind::kNumber};
    case CaosType::kToken:
      return {"abcd", ArgumentKind::kWord};
    case CaosType::kBracketString:
      return {"[some, text]", ArgumentKind::kText};
    case CaosType::kAnim:
      return {"[0120]", ArgumentKind::kText};
    case CaosType::kAgent:
      return {"targ", ArgumentKind::kValueCommand};
    case CaosType::kAny:
      return {"-3", ArgumentKind::kNumber};
    case CaosType::kCondition:
      return {"var0 eq 1 AND obv2 ne chem 4", ArgumentKind::kCondition};
    case CaosType::kVariable:
      return {"VAR9", ArgumentKind::kVariable};
    case CaosType::kPictDimensions:
      return {"3x3", ArgumentKind::kWord};
    case CaosType::kHexadecimal:
      return {"ff", ArgumentKind::kWord};
    case CaosType::kString:
      break;
  }
  return {"word", ArgumentKind::kWord};
}

// `name` as a script may write it: in lower case, or upper case for every other form, and with
// commas and blanks between its words.
std::string written(std::string_view name, bool upper) {
  std::string text;
  for (char c : name) {
    if (c == ' ') {
      text += ",\t";
    } else {
      text += upper || c < 'A' || c > 'Z' ? c : static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

TEST(ReadScriptTest, ReadsEveryCreatures1FormInEachOfItsRoles) {
  size_t index = 0;
  size_t read = 0;
  for (const CaosForm& form : formsOf(Game::kCreatures1)) {
    for (const CaosRole role : {kCommandRole, kValueRole, kSettableRole}) {
      if (!(form.roles & role)) continue;
      const std::string name = written(form.name, ++index % 2 == 0);
      std::string command = name;
      std::vector<Sample> samples;
      for (size_t i = 0; i < form.paramCount; ++i) {
        samples.push_back(sampleOf(form.params[i].type));
        command += " " + samples.back().text;
      }
      // As a command; as the value set by setv; as the value it sets.
      const std::string before = role == kCommandRole ? "inst,"
                                 : role == kValueRole ? "setv var0 "
                                                      : "setv ";
      const std::string after = role == kSettableRole ? " 5,endm" : ",endm";
      const std::string script = before + command + after;
      SCOPED_TRACE(script);

      const ScriptReading reading = readScript(script, Game::kCreatures1);
      EXPECT_TRUE(reading.problems.empty());
      const auto found =
          std::find_if(reading.commands.begin(), reading.commands.end(),
                       [&](const CaosCommand& c) { return c.form == &form && c.role == role; });
      ASSERT_NE(found, reading.commands.end());
      EXPECT_EQ(found->name.of(script), name);
      EXPECT_EQ(found->span.of(script), command);
      ASSERT_EQ(found->arguments.size(), samples.size());
      for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(found->arguments[i].kind, samples[i].kind) << i;
        EXPECT_EQ(found->arguments[i].span.of(script), samples[i].text) << i;
        if (samples[i].kind == ArgumentKind::kValueCommand) {
          EXPECT_EQ(reading.commands[found->arguments[i].command].span.of(script), "targ");
        }
      }
      EXPECT_EQ(reading.commands.back().form->name, "ENDM");
      EXPECT_EQ(reading.commands.back().statement, reading.commands.size() - 1);
      ++read;
    }
  }
  // The 206 forms that are not variables (the tables' VARx and OBVx are), in each role: 195
  // commands and values, and 11 of them also values set.
  EXPECT_EQ(read, 206u + 11u);
}

TEST(ReadScriptTest, KeepsTheStatementThatHoldsEachValueCommand) {
  const std::string script = "doif chem 4 gt var0,stim writ targ 0 0 0 0 chem 5 1 0 0 0 0 0 0";
  const ScriptReading reading = readScript(script, Game::kCreatures1);
  ASSERT_TRUE(reading.problems.empty());
  std::string summary;
  for (const CaosCommand& c : reading.commands) {
    summary += std::string(c.span.of(script)) + "@" + std::to_string(c.statement) + ";";
  }
  EXPECT_EQ(summary,
            "doif chem 4 gt var0@0;chem 4@0;"
            "stim writ targ 0 0 0 0 chem 5 1 0 0 0 0 0 0@2;targ@2;chem 5@2;");
}

TEST(ReadScriptTest, SaysWhatItCannotReadAndReadsOnFromTheNextCommand) {
  struct Case {
    std::string script;
    ReadProblemKind kind;
    std::string word;      // the problem's span
    std::string param;     // the argument it concerns, if any
    std::string commands;  // every statement read, by name
  };
  const Case cases[] = {
      {"inst,frob 3 [x],endm", ReadProblemKind::kUnknownWord, "frob", "", "INST ENDM"},
      {"new: scen a 1 0 0 0,endm", ReadProblemKind::kUnknownWord, "new:", "", "ENDM"},
      {"setv var0 frob,endm", ReadProblemKind::kUnknownWord, "frob", "value", "SETV ENDM"},
      {"new: simp ball 3", ReadProblemKind::kMissingArgument, "", "firstImage", "NEW: SIMP"},
      {"new: simp ball 3 0 1000,endm", ReadProblemKind::kMissingArgument, "endm", "clone",
       "NEW: SIMP ENDM"},
      {"setv var0 chem", ReadProblemKind::kMissingArgument, "", "chemical", "SETV"},
      {"doif var0 eq", ReadProblemKind::kMissingArgument, "", "condition", "DOIF"},
      {"setv 5 3,endm", ReadProblemKind::kWrongArgument, "5", "var", "SETV ENDM"},
      {"sndv boom,endm", ReadProblemKind::kWrongArgument, "boom", "filename", "SNDV ENDM"},
      {"snde [boom],endm", ReadProblemKind::kWrongArgument, "[boom]", "filename", "SNDE ENDM"},
      {"doif var0 is 2,endi", ReadProblemKind::kWrongArgument, "is", "condition", "DOIF ENDI"},
      {"dbgm [never, closed,endm", ReadProblemKind::kUnclosedText, "[never, closed,endm", "",
       "DBGM"},
      {"new: simp [ball", ReadProblemKind::kUnclosedText, "[ball", "", "NEW: SIMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptReading reading = readScript(c.script, Game::kCreatures1);
    ASSERT_EQ(reading.problems.size(), 1u);
    const ReadProblem& problem = reading.problems.front();
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.span.of(c.script), c.word);
    EXPECT_EQ(problem.form ? std::string(problem.form->params[problem.param].name) : "", c.param);
    std::string commands;
    for (const CaosCommand& command : reading.commands) {
      if (&command == &reading.commands[command.statement]) {
        commands += (commands.empty() ? "" : " ") + std::string(command.form->name);
      }
    }
    EXPECT_EQ(commands, c.commands);
  }
}

TEST(ReadScriptTest, ReadsEachGamesOwnForms) {
  const std::string script = "snde boom,setv va99 1,endm";  // va99: Creatures 2's alone
  EXPECT_TRUE(readScript(script, Game::kCreatures2).problems.empty());
  EXPECT_EQ(readScript(script, Game::kCreatures1).problems.size(), 1u);
  // Variables go only up to each game's last: obv2 in Creatures 1, obv9 in Creatures 2.
  EXPECT_EQ(readScript("setv obv3 1", Game::kCreatures1).problems.size(), 1u);
  EXPECT_TRUE(readScript("setv obv3 1", Game::kCreatures2).problems.empty());
}

}  // namespace
}  // namespace vellumar
