/*
 * Tests the text form of globals and entities: the blocks of key and value pairs that describe a
 * level and that a saved game writes and reads back. The fixture starts a small program with a few
 * extra fields and globals; its helpers feed text to the parser, save the running level, or do a
 * full round trip. A save holds the globals first and then the entities in number order, and the
 * blocks must be read in that order.
 */
#include "core/token.h"
#include "machine.h"
#include "vm/entity_text.h"

namespace {

const field_t<fld_t> favourite{"favourite"};
const field_t<num_t> light_lev{"light_lev"};
const field_t<num_t> angle{"angle"};
const global_t<str_t> motto{"motto"};
const global_t<str_t> unset{"unset"};
const global_t<vec_t> spot{"spot"};
const global_t<ent_t> chief{"chief"};

// The spawn function thing leaves twice its health in frags, so a sum over the level shows which
// entities were spawned.
program_t TextProgram()
{
    program_t program;
    program.Add(favourite);
    program.Add(light_lev);
    program.Add(angle);
    program.Add(motto);
    program.Add(unset);
    program.Add(spot);
    program.Add(chief);
    program.Add("thing", [] { self[frags] = self[health] * 2; });
    program.Add("plain", [] {});
    return program;
}

class EntityText : public testing::Test {
protected:
    EntityText() { machine.Start(TextProgram()); }

    // The pairs come without braces: the parser starts after the opening one, and the closing one
    // is added here. What was printed comes back, host errors included.
    std::string Parse(const std::string& pairs)
    {
        return machine.Try([&] { ED_ParseEdict((pairs + "}").c_str(), Ent()); });
    }

    std::string Saved()
    {
        file_writer_t file;
        EXPECT_TRUE(file.Open((machine.dir.Path() / "blocks").c_str()));
        ED_WriteGlobals(file);
        for (int i = 0; i < sv.num_edicts; i++)
            ED_Write(file, EDICT_NUM(i));
        EXPECT_TRUE(file.Commit());
        return machine.dir.Read("blocks");
    }

    // Saves, starts the level anew, and reads the blocks back.
    void Reload()
    {
        const std::string saved = Saved();
        machine.Start(TextProgram());
        sv.load_game = true;
        EXPECT_EQ(machine.Try([&] {
            const char* text = ED_ParseGlobals(COM_Parse(saved.c_str()));
            // COM_Parse takes each opening brace and gives null at the end of the text, which ends
            // the loop. The counter is num_edicts itself, so it finishes as the number of blocks
            // read.
            for (sv.num_edicts = 0; (text = COM_Parse(text)); sv.num_edicts++)
                text = ED_ParseEdict(text, EDICT_NUM(sv.num_edicts));
        }),
                  "");
    }

    static edict_t& Ent() { return EDICT_NUM(1); }
    static prog_word_t& Field(const char* name) { return *GetEdictFieldValue(Ent(), name); }

    Machine machine;
};

TEST_F(EntityText, ReadsEachTypeAndTheEditorsKeys)
{
    // The key angle becomes the yaw, and light sets light_lev. A single space separates the parts
    // of a vector, so in "1  2 3" the second part is empty and reads 0, the third is 2, and the 3
    // is dropped. A backslash before n makes a newline; before t it stays and the t is lost.
    EXPECT_EQ(Parse(R"("angle" "90" "origin  " "1  2 3" velocity "7" "light" "1e2" "_note" "x" // a comment
        "message" "a\nb\tc\" "enemy" "599" "favourite" "health" "think_function" "thing" "colour" "red")"),
              "'colour' is not a field\n");
    const entity_vars_t& v = Ent().v;
    EXPECT_EQ(v.angles, (vec3_t{0, 90, 0}));
    EXPECT_EQ(v.origin, (vec3_t{1, 0, 2}));
    EXPECT_EQ(v.velocity, (vec3_t{7, 0, 0}));
    EXPECT_EQ(Field("light_lev").number, 100);
    EXPECT_STREQ(PR_Text(v.message), "a\nb\\c\\");
    EXPECT_EQ(v.enemy, ED_Ref(EDICT_NUM(599)));
    EXPECT_EQ(Field("favourite").bits, 48);
    EXPECT_STREQ(PR_FunctionAt(v.think_function)->name, "thing");

    // An empty block frees the entity and clears what the earlier block had set.
    Parse("");
    EXPECT_TRUE(Ent().free);
    EXPECT_EQ(v.origin, vec3_origin);
}

TEST_F(EntityText, ReportsDamage)
{
    EXPECT_EQ(Parse("think_function nobody"), "Can't find function nobody\nHost_Error: ED_ParseEdict: parse error");
    EXPECT_EQ(Parse("favourite nothing"), "Can't find field nothing\nHost_Error: ED_ParseEdict: parse error");
    EXPECT_EQ(machine.Try([] { ED_ParseGlobals("stranger 1 }"); }), "'stranger' is not a global\n");
    EXPECT_THAT(Parse(std::string(5000, 'k') + " 1 angle " + std::string(5000, '1') + " origin \"" +
                      std::string(5000, '2') + "\""),
                HasSubstr("is not a field"));

    EXPECT_FATAL(ED_ParseEdict("health 1", Ent()), "ED_ParseEntity: EOF without closing brace");
    EXPECT_FATAL(ED_ParseEdict("health \"1 }", Ent()), "ED_ParseEntity: EOF without closing brace");
    EXPECT_FATAL(ED_ParseEdict("health }", Ent()), "ED_ParseEntity: closing brace without data");
    EXPECT_FATAL(ED_ParseEdict("enemy 600 }", Ent()), "EDICT_NUM: bad number 600");
    EXPECT_FATAL(ED_LoadFromFile("oops"), "ED_LoadFromFile: found oops when expecting {");
}

TEST_F(EntityText, SpawnsWhatBelongsInThisGame)
{
    const char* const text =
        "{ classname plain } { classname thing health 1 spawn_flags 256 }"
        "{ classname thing health 2 spawn_flags 512 } { classname thing health 4 spawn_flags 1024 }"
        "{ classname thing health 8 spawn_flags 2048 }";
    // Each number is the sum of the healths that get through. Skill 0 drops the thing flagged 256,
    // leaving 2 + 4 + 8 = 14; deathmatch drops only the one flagged 2048, leaving 1 + 2 + 4 = 7.
    for (const auto& [settings, spawned] :
         {std::pair{"deathmatch 0; skill 0", 14}, {"skill 1", 13}, {"skill 3", 11}, {"deathmatch 1", 7}}) {
        machine.Run(settings);
        machine.Start(TextProgram());
        ED_LoadFromFile(text);
        float sum = 0;
        for (int i = 0; i < sv.num_edicts; i++)
            sum += EDICT_NUM(i).v.frags;
        EXPECT_EQ(sum, spawned * 2) << settings;
    }
    EXPECT_EQ(EDICT_NUM(0).v.solid, SOLID_BSP);

    machine.Start(TextProgram());
    // Both reports name entity 3: the block without a classname is freed, and the next one takes
    // the same slot.
    EXPECT_EQ(machine.Try([] { ED_LoadFromFile("{ classname plain } { health 1 } { classname ghost }"); }),
              "No classname for:\n\nEDICT 3:\nhealth           1.0\n"
              "No spawn function for:\n\nEDICT 3:\nclassname      ghost\n");
    EXPECT_TRUE(EDICT_NUM(3).free);
}

TEST_F(EntityText, WritesOnlyWhatIsSet)
{
    Parse("origin \"0 -1.5 0\" classname thing think_function thing enemy 2 favourite frags");
    ED_Free(EDICT_NUM(2));
    EXPECT_THAT(Saved(), testing::EndsWith("{\n\"origin\" \"0.000000 -1.500000 0.000000\"\n\"classname\" \"thing\"\n"
                                           "\"think_function\" \"thing\"\n\"enemy\" \"2\"\n\"favourite\" \"frags\"\n}\n"
                                           "{\n}\n"));
    EXPECT_THAT(Saved(), testing::AllOf(HasSubstr("\"map_name\" \"room\"\n"), Not(HasSubstr("\"spot\"")),
                                        Not(HasSubstr("frame_start_function"))));
}

TEST_F(EntityText, AwkwardTextsSurviveASave)
{
    // Braces, slashes and line breaks inside a value must not act as syntax, and the \n in the
    // path must not become a newline.
    const std::string texts[] = {"}", "a } b {", "c:\\new\\", "two\nlines", "// no comment", std::string(20000, '\\')};
    for (const std::string& text : texts) {
        Ent().v.message = Global("motto").string = PR_EngineString(text.c_str());
        Reload();
        EXPECT_EQ(PR_Text(Ent().v.message), text);
        EXPECT_EQ(PR_Text(Global("motto").string), text);
    }
    // A double quote would end the quoted value, so it comes back as a single one.
    Ent().v.message = PR_EngineString("say \"hi\"");
    Reload();
    EXPECT_STREQ(PR_Text(Ent().v.message), "say 'hi'");
}

TEST_F(EntityText, AwkwardStateSurvivesASave)
{
    // In fixed notation 3e38 has 39 digits before the point, so this vector makes a very long
    // value.
    const vec3_t huge{-3e38f, 3e38f, -1e38f};
    Ent().v.velocity = huge;
    Field("angle").number = 45;
    PR_Vector(&Global("spot")) = {1, 2, 3};
    Global("chief").entity = ED_Ref(EDICT_NUM(599));
    ED_Alloc(); // in use, with nothing in it

    // These refer to nothing, and are left out.
    Ent().v.enemy = entity_ref_t{3};
    Ent().v.message = string_t{-1};
    Ent().v.think_function = function_ref_t{9999};
    Field("favourite").bits = 9999;

    Reload();
    EXPECT_EQ(Ent().v.velocity, huge);
    // A reload puts angle into the field of that name and leaves angles alone, unlike the level
    // text parsed in the first test.
    EXPECT_EQ(Field("angle").number, 45);
    EXPECT_EQ(Ent().v.angles, vec3_origin);
    EXPECT_EQ(PR_Vector(&Global("spot")), (vec3_t{1, 2, 3}));
    EXPECT_EQ(Global("chief").entity, ED_Ref(EDICT_NUM(599)));
    EXPECT_EQ(Global("unset").string, NO_STRING);
    // A free entity is saved as an empty block, so one in use must stay distinct from it even with
    // no field set.
    EXPECT_FALSE(EDICT_NUM(3).free);
    EXPECT_EQ(Ent().v.think_function, NO_FUNCTION);
}

} // namespace
