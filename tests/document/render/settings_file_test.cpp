// The document file as the settings table reads and writes it, through real profile files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "document/new_document_values.h"
#include "document/settings_ini_save.h"
#include "document/settings_ini_store.h"
#include "document/settings_table.h"
#include "tests/common/test_env.h"

namespace {

// Turns picture settings into profile text and back, and checks both directions. Save hands the
// settings to SaveDocumentFile; Load reads the file through a CIniSettingsStore with the same
// settings table. Tests either plant a file and load it, or save and compare the text, so they pin
// down the exact file format as well as the round trip. The last two use the store directly,
// without the table, to show how it matches names and when it rereads its file.
bool Save(const std::string& path, const CPictureSettings& settings) {
    return SaveDocumentFile(path, settings);
}

// Fills a freshly constructed CPictureSettings. The check is an EXPECT because ASSERT macros need
// a function returning void; a failed load is reported and the caller's comparison still runs.
CPictureSettings Load(const std::string& path) {
    CIniSettingsStore store(path);
    CPictureSettings settings;
    EXPECT_TRUE(LoadSettings(store, settings, kDocumentSettingsCount, DocumentSettingsTable()));
    return settings;
}

// Gives a path only and creates no file, which the test of a missing file relies on.
std::string TempFile(const std::string& name) {
    return testenv::MakeTempDir("settings") + "/" + name;
}

TEST(SettingsFile, FirstSaveListsKeysInReverseTableOrder) {
    const std::string path = TempFile("new.tdl");
    ASSERT_TRUE(Save(path, NewDocumentValues()));
    // Doubles keep their point with no digit after it (1.0 is `1.`), colours are decimal (16777215
    // is 0xFFFFFF), and empty texts still get a line. Seed has no line here because it is 0.
    EXPECT_EQ(testenv::ReadFile(path),
              "[Main]\n"
              "Antialiasing=0\nGZ=0\nBranches=2.\nWidthRequr=1\nLine Color=0\nBackgr Color=16777215\n"
              "Line Width=1.\nImage Height=300\nImage Width=400\nbend Dev=3\nbend Mul=0\nVRML=0\nsteps=2\n"
              "turn Dev=3\nturn Mul=1\nangle Dev=1\nangle Mul=0\nnewb=\nnewy=\nnewx=\nnewf=F-F++F-F\n"
              "axiom=F++F++F\n");
}

TEST(SettingsFile, SaveUpdatesKeysInPlaceAndKeepsOtherLines) {
    const std::string path = TempFile("old.tdl");
    // `steps` stands in two sections, and only the one under [Main] may change.
    ASSERT_TRUE(testenv::WriteFile(path,
                                   "; made by hand\n[Other]\nsteps=7\n[Main]\nsteps=5\nComment=mine\n"
                                   "axiom=F\n[Last]\nx=1\n"));
    ASSERT_TRUE(Save(path, NewDocumentValues()));
    const std::string text = testenv::ReadFile(path);
    // Everything before the first added key: steps and axiom are rewritten where they stood, and
    // the comment, the foreign section and the unknown key stay.
    EXPECT_EQ(text.substr(0, text.find("Antialiasing")),
              "; made by hand\n[Other]\nsteps=7\n[Main]\nsteps=2\nComment=mine\naxiom=F++F++F\n");
    // Added keys go to the end of [Main], not of the file. axiom already had its line, so newf is
    // the last one added and sits right before [Last].
    EXPECT_NE(text.find("newf=F-F++F-F\n[Last]\nx=1\n"), std::string::npos) << text;
}

TEST(SettingsFile, MissingKeysTakeTheTableDefaults) {
    const std::string path = TempFile("axiom-only.tdl");
    ASSERT_TRUE(testenv::WriteFile(path, "[Main]\naxiom=F\n"));
    // Table defaults differ from NewDocumentValues: 256 by 256 instead of 400 by 300, 0 steps
    // instead of 2, antialiasing on instead of off, and another F rule. Changing one set must not
    // change the other, or files that lack keys would load differently.
    CPictureSettings expected;
    expected.m_nImageWidth = 256;
    expected.m_nImageHeight = 256;
    expected.m_dLineWidth = 1.0;
    expected.m_crBackground = 16777215;
    expected.m_crLine = 0;
    expected.m_bWidthByBranches = 0;
    expected.m_dBranches = 2.0;
    expected.m_bGzip = 0;
    expected.m_bAntialias = 1;
    expected.m_strAxiom = "F";
    expected.m_strNewF = "F-F++F+F";
    expected.m_nAngleMul = 0;
    expected.m_nAngleDev = 1;
    expected.m_nTurnMul = 1;
    expected.m_nTurnDev = 3;
    expected.m_bVrml = 0;
    expected.m_nBendMul = 0;
    expected.m_nBendDev = 3;
    expected.m_nSteps = 0;
    EXPECT_EQ(Load(path), expected);
    // A file that does not exist or holds no "Main" section loads the same defaults.
    expected.m_strAxiom = "F++F++F";
    EXPECT_EQ(Load(TempFile("missing.tdl")), expected);
    // `main2` only begins like the wanted section name. It must not match, so its axiom is ignored
    // and the default axiom comes back.
    ASSERT_TRUE(testenv::WriteFile(path, "[main2]\naxiom=F\n"));
    EXPECT_EQ(Load(path), expected);
}

TEST(SettingsFile, ANewDocumentSurvivesSaveAndLoad) {
    const std::string path = TempFile("round.tdl");
    CPictureSettings settings = NewDocumentValues();
    // Each value strains the text form: a double small enough for an exponent, a whole double,
    // colours with one channel set, a negative number and the largest unsigned one.
    settings.m_dLineWidth = 0.01;
    settings.m_dBranches = 16;
    settings.m_crLine = RGB(255, 0, 0);
    settings.m_crBackground = RGB(0, 0, 255);
    settings.m_nAngleMul = -7;
    settings.m_nSteps = 4294967295u;
    ASSERT_TRUE(Save(path, settings));
    const std::string text = testenv::ReadFile(path);
    // Red is the low byte of a colour, so RGB(255, 0, 0) is 255 and RGB(0, 0, 255) is 255 * 65536
    // = 16711680. The step count is written as a signed number, so 4294967295 becomes -1 and must
    // still load as 4294967295.
    for (const char* line : {"Line Width=1.e-002\n", "Branches=16.\n", "Line Color=255\n",
                             "Backgr Color=16711680\n", "angle Mul=-7\n", "steps=-1\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Load(path), settings);
}

TEST(SettingsFile, TheSeedIsWrittenWhereItMattersAndReadAsUnsigned) {
    const std::string path = TempFile("seed.tdl");
    CPictureSettings s = NewDocumentValues();
    ASSERT_TRUE(Save(path, s));
    EXPECT_EQ(testenv::ReadFile(path).find("Seed"), std::string::npos);
    s.m_nSeed = 4294967295u;
    ASSERT_TRUE(Save(path, s));
    // Unlike steps, the seed is written unsigned: the same value gives 4294967295 here, not -1.
    EXPECT_NE(testenv::ReadFile(path).find("\nSeed=4294967295\n"), std::string::npos);
    EXPECT_EQ(Load(path), s);
    // Back to 0: written over where it stands, so the file does not keep the old seed.
    s.m_nSeed = 0;
    ASSERT_TRUE(Save(path, s));
    EXPECT_NE(testenv::ReadFile(path).find("\nSeed=0\n"), std::string::npos);
    EXPECT_EQ(Load(path), s);
    const std::string fresh = TempFile("alternatives.tdl");
    // With `|` in a rule the seed is written even at 0 and into a new file. It comes first there:
    // the section line and the seed line are 7 characters each, the 14 compared.
    s.m_strNewX = "X|XX";
    ASSERT_TRUE(Save(fresh, s));
    EXPECT_EQ(testenv::ReadFile(fresh).substr(0, 14), "[Main]\nSeed=0\n");
    struct Case {
        const char* text;
        DWORD seed;
    };
    // Blanks and a plus sign are accepted, a number too large stops at the maximum instead of
    // wrapping round, and a negative number, a word or nothing gives 0.
    for (const Case& c : {Case{"7", 7}, Case{" +12 ", 12}, Case{"99999999999", 4294967295u}, Case{"-1", 0},
                          Case{"x", 0}, Case{"", 0}}) {
        ASSERT_TRUE(testenv::WriteFile(path, std::string("[Main]\nSeed=") + c.text + "\n"));
        EXPECT_EQ(Load(path).m_nSeed, c.seed) << c.text;
    }
}

TEST(SettingsFile, TextsReadBackAsTheirFirst1023Characters) {
    const std::string path = TempFile("long.tdl");
    CPictureSettings settings = NewDocumentValues();
    settings.m_strAxiom = std::string(1500, 'F');
    ASSERT_TRUE(Save(path, settings));
    // The limit applies to reading alone: the file holds all 1500 characters, so loading and
    // saving again would shorten the text.
    EXPECT_NE(testenv::ReadFile(path).find("axiom=" + std::string(1500, 'F') + "\n"), std::string::npos);
    EXPECT_EQ(Load(path).m_strAxiom, std::string(1023, 'F'));
}

TEST(SettingsFile, ValuesThatAreNotNumbersReadAsZero) {
    const std::string path = TempFile("words.tdl");
    ASSERT_TRUE(
        testenv::WriteFile(path, "[Main]\nsteps=many\nLine Width=thin\nBranches=2.5xyz\nImage Width=\n"));
    const CPictureSettings settings = Load(path);
    // A key that is present but holds a word gives 0, not the table default; the line width would
    // otherwise be 1.0. A number followed by other text counts up to where it ends.
    EXPECT_EQ(settings.m_nSteps, 0u);
    EXPECT_EQ(settings.m_dLineWidth, 0.0);
    EXPECT_EQ(settings.m_dBranches, 2.5);
    EXPECT_EQ(settings.m_nImageWidth, 256);  // an empty integer value gives the default
}

// Root may write anything, so the file and the folder are made read-only by their permission bits,
// which the profile functions honour for every user.
TEST(SettingsFile, ASaveThatCannotWriteFailsAndLeavesTheOldFile) {
    const std::string folder = testenv::MakeTempDir("readonly");
    const std::string path = folder + "/kept.tdl";
    const std::string old = "[Main]\r\naxiom=F\r\nsteps=3\r\n";
    // First the file is read-only, then its folder. The second pass shows that a writable file is
    // not enough: the save needs to write in the folder too.
    for (const std::string& target : {path, folder}) {
        ASSERT_TRUE(testenv::WriteFile(path, old));
        ASSERT_EQ(chmod(target.c_str(), target == folder ? 0555 : 0444), 0);
        EXPECT_FALSE(Save(path, NewDocumentValues())) << target;
        EXPECT_EQ(testenv::ReadFile(path), old) << target;
        // Permissions go back at the end of each pass, since the next one writes the file again.
        ASSERT_EQ(chmod(target.c_str(), target == folder ? 0755 : 0644), 0);
    }
}

TEST(SettingsFile, TheStoreReadsAndWritesOneSectionOfOneFile) {
    const std::string path = TempFile("store.tdl");
    ASSERT_TRUE(testenv::WriteFile(path, "[Main]\nb=1\na=x\n[Other]\nN=-7\nname=one\n"));
    CIniSettingsStore main(path);
    // Section and key names match whatever their case: "other" finds [Other], and "NAME" and "n"
    // below find name and N.
    CIniSettingsStore other(path, "other");
    CStringList keys;
    EXPECT_TRUE(main.GetKeys(keys));
    EXPECT_EQ(keys, (CStringList{"b", "a"}));
    // The list still holds b and a from the call before; GetKeys replaces its contents instead of
    // adding to them.
    EXPECT_TRUE(other.GetKeys(keys));
    EXPECT_EQ(keys, (CStringList{"N", "name"}));

    std::string text = "fallback";
    other.ReadString("NAME", text);
    EXPECT_EQ(text, "one");
    main.ReadString("missing", text);
    EXPECT_EQ(text, "one");  // a missing key keeps what the variable held
    std::int32_t number = 5;
    // ReadInt both returns the number and stores it. For a missing key it returns what the
    // variable already held, here -7 from this call.
    EXPECT_EQ(other.ReadInt("n", number), -7);
    EXPECT_EQ(number, -7);
    EXPECT_EQ(main.ReadInt("missing", number), -7);
    EXPECT_EQ(main.GetInt("a", 3), 0);  // a value that is not a number reads as 0

    EXPECT_TRUE(other.WriteInt("N", 12));
    EXPECT_TRUE(CIniSettingsStore(path, "").WriteString("c", "new"));
    // Each write changes its own line and keeps the rest, including what another store wrote just
    // before: N=12 survives the write of c.
    EXPECT_EQ(testenv::ReadFile(path), "[Main]\nb=1\na=x\nc=new\n[Other]\nN=12\nname=one\n");
}

// A store reads its file once: a change made to the file behind its back is not seen, its own write is.
TEST(SettingsFile, StoreReadsItsFileOnceAndAgainAfterItsWrite) {
    const std::string path = TempFile("once.tdl");
    ASSERT_TRUE(testenv::WriteFile(path, "[Main]\nsteps=3\naxiom=F\n"));
    CIniSettingsStore store(path);
    EXPECT_EQ(store.GetInt("steps", 0), 3);
    ASSERT_TRUE(testenv::WriteFile(path, "[Main]\nsteps=4\naxiom=FF\n"));
    // axiom was not asked for before the file changed, yet the old text comes back: the store
    // keeps the whole file, not just the keys already read.
    EXPECT_EQ(store.GetString("axiom", ""), "F");
    EXPECT_EQ(store.GetInt("steps", 0), 3);

    EXPECT_TRUE(store.WriteInt("steps", 5));
    EXPECT_EQ(store.GetInt("steps", 0), 5);
    // The write goes into the file as it now stands, not over it with the store's older copy, so
    // the other writer's axiom survives and the store sees it.
    EXPECT_EQ(store.GetString("axiom", ""), "FF");
}

}  // namespace
