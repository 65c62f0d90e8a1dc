// Loading rules of the in-memory INI object and its case-insensitive, last-wins look-up.
#include "platform/MemIniFile.h"
#include "tests/support/GTestQString.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char* Name;
    const char* Section;
    const char* Key;
    const char* Expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.Name;
}

// One text that exercises every loading rule; each row of the table reads one key of it.
const char* const Sample = "Orphan=before any section\r\n"
                           "  ; a comment\n"
                           ";Commented=yes\n"
                           "\t[ General ]  \n"
                           "S0001 = OK \t\n"
                           "S0002=first\n"
                           "s0002=second\n"
                           "\t;Hidden=a comment inside a section\n"
                           "Equation=a=b=c\n"
                           "Empty=\n"
                           "just a line without equals\n"
                           "=value without key\n"
                           "   \n"
                           "\x01"
                           "Controls=trimmed\x1f\n"
                           "Inner = two  blanks  kept \n"
                           "Magyar=\xc5\x91\xc5\xb1 \xc5\x90\xc5\xb0\n"
                           "[Other]\n"
                           "S0001=other section\n"
                           "[general]\n"
                           "S0003=in the repeated section\n"
                           "[Broken\n"
                           "Broken=belongs to general\n"
                           "[]\n"
                           "Nameless=in a section without name\r";

class MemIniLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(MemIniLookup, ReadsKey) {
    MemIniFile ini;
    ini.SetText(QString::fromUtf8(Sample));
    const LookupCase& c = GetParam();
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, "None").toStdString(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MemIniLookup,
    ::testing::Values(
        // The last "[General]" (written "[general]") is the one that counts.
        LookupCase{"repeated_section_last_counts", "General", "S0003", "in the repeated section"},
        LookupCase{"earlier_section_of_same_name_hidden", "General", "S0001", "None"},
        LookupCase{"section_name_any_case", "GENERAL", "s0003", "in the repeated section"},
        LookupCase{"other_section", "other", "S0001", "other section"},
        LookupCase{"line_before_any_section_skipped", "General", "Orphan", "None"},
        LookupCase{"missing_section", "Nowhere", "S0001", "None"},
        LookupCase{"missing_key", "Other", "S0002", "None"},
        LookupCase{"text_with_bracket_but_no_close_is_a_line", "general", "Broken", "belongs to general"},
        LookupCase{"section_with_empty_name", "", "Nameless", "in a section without name"}));

TEST(MemIniFile, SplitsAtFirstEqualsAndTrimsCharactersUpToBlank) {
    MemIniFile ini;
    ini.SetText(QString::fromUtf8(Sample).section("[Other]", 0, 0)); // only the first General
    EXPECT_EQ(ini.ReadString("General", "S0001", "None"), "OK");
    EXPECT_EQ(ini.ReadString("General", "S0002", "None"), "second") << "the last of two keys counts";
    EXPECT_EQ(ini.ReadString("General", "Equation", "None"), "a=b=c");
    EXPECT_EQ(ini.ReadString("General", "Empty", "None"), "") << "an empty text is not the default";
    EXPECT_EQ(ini.ReadString("General", "Controls", "None"), "trimmed");
    EXPECT_EQ(ini.ReadString("General", "Inner", "None"), "two  blanks  kept");
    EXPECT_EQ(ini.ReadString("General", "Magyar", "None"), u"\u0151\u0171 \u0150\u0170"_qs);
    EXPECT_EQ(ini.ReadString("General", ";Commented", "None"), "None");
    EXPECT_EQ(ini.ReadString("General", ";Hidden", "None"), "None") << "a comment line inside a section";
    EXPECT_EQ(ini.ReadString("General", "Hidden", "None"), "None");
    EXPECT_EQ(ini.ReadString("General", "just a line without equals", "None"), "None");
    EXPECT_EQ(ini.ReadString("General", "", "None"), "value without key")
        << "'=value' has an empty key, which is still a key";
}

TEST(MemIniFile, LoadingEmptiesTheObjectFirst) {
    MemIniFile ini;
    ini.SetStrings({"[General]", "S0000=Magyar"});
    ini.SetStrings({"[General]", "S0001=OK"});
    EXPECT_EQ(ini.ReadString("General", "S0000", "None"), "None");
    EXPECT_EQ(ini.ReadString("General", "S0001", "None"), "OK");
    ini.SetText("");
    EXPECT_EQ(ini.ReadString("General", "S0001", "None"), "None");
}

TEST(MemIniFile, LineBreaksOfEveryKindEndALine) {
    MemIniFile ini;
    ini.SetText("[A]\rK1=1\nK2=2\r\nK3=3\n\rK4=4");
    for (const char* key : {"K1", "K2", "K3", "K4"})
        EXPECT_EQ(ini.ReadString("A", key, "None"), QString(key).mid(1)) << key;
}

} // namespace
