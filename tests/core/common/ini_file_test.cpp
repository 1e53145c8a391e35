/*
 * Tests an INI file reader and writer. Lookups of sections and keys ignore case and fall back to
 * the caller's default for absent or unparsable values. The free parse and format functions for
 * integers, booleans and floats use a chosen decimal separator. Writes change only the affected
 * line, append new keys at the end of their section and new sections at the end of the file,
 * create a missing file and its folder, and rewrite LF files with CR LF. Writes are refused if
 * they could not be read back, and a failed or refused write leaves the file untouched. The
 * IniFileText tests parse text in memory without any file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

#include "core/common/ini_file.h"
#include "support/fixtures.h"

using namespace tolvane;

namespace {

// Gives an empty array when the file cannot be opened, so comparisons with expected content fail
// instead of crashing.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test carries on even
// if the file could not be opened.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniFile, ReadsTheFixtureWithEveryTypeAndItsFallbacks)
{
    // The second argument is the decimal separator used when reading and writing floats.
    const IniFile ini(test::fixturePath(QStringLiteral("ini/ZezeDur_USB.Ini")), QLatin1Char('.'));
    // Names match whatever their case in the file.
    EXPECT_EQ(ini.readFloat(u"blackbox", u"LoadOff", 1.0), 2.5);
    EXPECT_EQ(ini.readFloat(u"BlackBox", u"LoadSpan", 1.0), 0.0417);
    // A leading "$" marks hexadecimal, so $0A reads as 10.
    EXPECT_EQ(ini.readInteger(u"BlackBox", u"Acq. Com port", 1), 10); // "$0A"
    EXPECT_TRUE(ini.readBool(u"BlackBox", u"USB Black Box", false));
    EXPECT_TRUE(ini.readBool(u"Test", u"Metric ACF", false)); // any non-zero integer
    EXPECT_EQ(ini.readFloat(u"Dyno_System", u"TQ_Off", 0.0), -1.25);
    // Text that is not a number gives the fallback, not zero.
    EXPECT_EQ(ini.readFloat(u"Dyno_System", u"TQ_Gain", 1.0), 1.0); // "garbage"
    EXPECT_EQ(ini.readString(u"About", u"Company Name", {}), QString::fromLatin1("Bj\xf6rk Speed Shop"));
    // readString returns the stored text exactly as written. The key holds "true", so the fallback
    // "True" is not used.
    EXPECT_EQ(ini.readString(u"Help", u"Show_Help", QStringLiteral("True")), QStringLiteral("true"));
    EXPECT_EQ(ini.readInteger(u"Units", u"Speed mf", 1000), 1000); // absent key
    EXPECT_EQ(ini.readInteger(u"Nowhere", u"Speed mf", 7), 7);     // absent section
    EXPECT_TRUE(ini.sectionExists(u"dyno_system"));
    EXPECT_FALSE(ini.sectionExists(u"Weather Station"));
}

TEST(IniFile, ParsesEachTypeOrFallsBack)
{
    struct Case {
        const char* text;
        std::optional<int> integer;
        std::optional<bool> boolean;
    };
    // std::nullopt means the text is rejected. Blanks around the number are allowed; a lone "$", a
    // decimal, empty text and values beyond 32 bits are not. A boolean is any parsed integer: 0 is
    // false and anything else is true. Text that is no integer, such as "true", is no boolean.
    const Case cases[] = {
        {"12", 12, true},
        {" -7 ", -7, true},
        {"$ff", 255, true},
        {"0", 0, false},
        {"$", std::nullopt, {}},
        {"1.5", std::nullopt, {}},
        {"", std::nullopt, {}},
        {"true", std::nullopt, {}},
        {"4294967296", std::nullopt, {}}, // wider than the 32-bit integer of the file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseIniInteger(QString::fromLatin1(c.text)), c.integer) << c.text;
        EXPECT_EQ(parseIniBool(QString::fromLatin1(c.text)), c.boolean) << c.text;
    }

    struct FloatCase {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    // With ',' as the separator, both the comma and the point form read. With '.', the comma form
    // is rejected. Exponent notation is accepted.
    const FloatCase floats[] = {
        {"0,0379", ',', 0.0379}, {"0.0379", ',', 0.0379}, // a "." typed elsewhere still reads
        {"0.0379", '.', 0.0379}, {"0,0379", '.', std::nullopt}, {"1E-5", '.', 1e-5}, {"x", '.', std::nullopt},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(parseIniFloat(QString::fromLatin1(c.text), QLatin1Char(c.separator)), c.value) << c.text;

    struct FloatText {
        double value;
        char separator;
        const char* text;
    };
    // Values are formatted to at most 15 significant digits, so 0.1 + 0.2, stored just above 0.3,
    // prints as "0.3". Whole numbers get no decimal part, and the chosen separator replaces the
    // point.
    const FloatText texts[] = {
        {1500.0, '.', "1500"}, {30924000.0, ',', "30924000"}, {0.0197539931094777, '.', "0.0197539931094777"},
        {2.5, ',', "2,5"},     {0.1 + 0.2, '.', "0.3"}, // 15 significant digits, not 17
    };
    for (const FloatText& c : texts)
        EXPECT_EQ(iniFloatText(c.value, QLatin1Char(c.separator)), QLatin1String(c.text));
    // Booleans are written as 1 and 0, which parseIniBool reads back.
    EXPECT_EQ(iniBoolText(true), QStringLiteral("1"));
    EXPECT_EQ(iniBoolText(false), QStringLiteral("0"));
}

TEST(IniFile, WritesKeepEveryOtherLineAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
    const QByteArray original = fileBytes(test::fixturePath(QStringLiteral("ini/ZezeDur_USB.Ini")));
    putFile(path, original);
    // The ',' separator makes written floats use a comma, as in LOADOFF=3,75 below.
    IniFile ini(path, QLatin1Char(','));

    // An existing key keeps its own spelling; a new key goes to the end of its section, before the
    // blank line; a new section goes to the end of the file.
    ASSERT_FALSE(ini.writeFloat(u"BlackBox", u"LoadOff", 3.75));
    // Each write returns an optional error, so ASSERT_FALSE means the write succeeded. The
    // lowercase section name still finds BlackBox.
    ASSERT_FALSE(ini.writeFloat(u"blackbox", u"CalWeight", 50.0));
    ASSERT_FALSE(ini.writeBool(u"Test", u"ISA Output", true));
    ASSERT_FALSE(ini.writeInteger(u"Weather Station", u"Davis Com Port", 99));
    ASSERT_FALSE(ini.writeString(u"About", u"Company Addr", QStringLiteral("  two blanks kept")));

    QByteArray expected = original;
    // The existing key is spelled LOADOFF in the file and keeps that spelling. Only the text after
    // '=' changes.
    expected.replace("LOADOFF=2.5", "LOADOFF=3,75");
    // The new key lands right after the last key line of BlackBox, which in the fixture is Vendor
    // Note.
    expected.replace("Vendor Note=kept as it is\r\n", "Vendor Note=kept as it is\r\nCalWeight=50\r\n");
    expected.replace("auto deceleration force=7\r\n", "auto deceleration force=7\r\nISA Output=1\r\n");
    // Leading blanks in a value are written as given and read back unchanged.
    expected.replace("Company Addr=Main St. 1, 555-0100", "Company Addr=  two blanks kept");
    // The new section is appended at the end of the file, with no blank line before its header.
    expected += "[Weather Station]\r\nDavis Com Port=99\r\n";
    EXPECT_EQ(fileBytes(path), expected);

    // Every write is on disk for the next reader.
    EXPECT_EQ(IniFile(path, QLatin1Char(',')).readFloat(u"BlackBox", u"loadoff", 0.0), 3.75);
    EXPECT_EQ(ini.readString(u"About", u"Company Addr", {}), QStringLiteral("  two blanks kept"));
}

TEST(IniFile, MissingFileReadsEmptyAndWritingCreatesItAndItsFolder)
{
    QTemporaryDir dir;
    // The data folder does not exist yet.
    const QString path = dir.filePath(QStringLiteral("data/ZezeDur.Ini"));
    IniFile ini(path, QLatin1Char('.'));
    EXPECT_EQ(ini.readInteger(u"BlackBox", u"Acq. Com port", 4), 4);
    EXPECT_FALSE(ini.sectionExists(u"BlackBox"));
    // Reading a missing file gives the defaults and does not create it.
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_FALSE(ini.writeInteger(u"BlackBox", u"Acq. Com port", 3));
    ASSERT_FALSE(ini.writeInteger(u"Gas Analyzer", u"EGA Com port", 5));
    // The first write creates the folder and the file. Sections follow each other with no blank
    // line between them.
    EXPECT_EQ(fileBytes(path),
              QByteArray("[BlackBox]\r\nAcq. Com port=3\r\n[Gas Analyzer]\r\nEGA Com port=5\r\n"));
}

TEST(IniFile, LfOnlyFilesAreReadAndRewrittenWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lf.ini"));
    // The last line has no line break.
    putFile(path, "[Units]\nRoad Speed=KPH\n\n[Graphs]\nColors=clNavy");
    IniFile ini(path, QLatin1Char('.'));
    EXPECT_EQ(ini.readString(u"Units", u"Road Speed", {}), QStringLiteral("KPH"));
    EXPECT_EQ(ini.readString(u"Graphs", u"Colors", {}), QStringLiteral("clNavy"));
    ASSERT_FALSE(ini.writeString(u"Units", u"Force", QStringLiteral("Nm")));
    // The new key goes before the blank line that ends Units. Every line, the last included, is
    // rewritten with CR LF.
    EXPECT_EQ(fileBytes(path),
              QByteArray("[Units]\r\nRoad Speed=KPH\r\nForce=Nm\r\n\r\n[Graphs]\r\nColors=clNavy\r\n"));
}

TEST(IniFile, RefusesWhatTheFileCannotCarryAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    putFile(path, "[About]\r\nCompany Name=A\r\n");
    IniFile ini(path, QLatin1Char('.'));
    struct Case {
        QString section;
        QString key;
        QString value;
    };
    // Each of these writes would produce a file that reads back differently from what was asked. A
    // line break in the value would start a new section, '=' in a key would split it, ']' would
    // end the header early, and a euro sign has no Latin-1 byte. The cases also include an empty
    // section name.
    const Case cases[] = {
        {QStringLiteral("About"), QStringLiteral("Company Name"), QStringLiteral("A\r\n[Evil]\r\nx=1")},
        {QStringLiteral("About"), QStringLiteral("a=b"), QStringLiteral("v")},
        {QStringLiteral("Ab]out"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral(""), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("About"), QStringLiteral("Company Name"), QString(QChar(0x20ac))}, // euro sign
        // Names with blanks around them: the reader trims what it finds, so they never read back.
        {QStringLiteral("About"), QStringLiteral(" Company Name"), QStringLiteral("B")},
        {QStringLiteral("About"), QStringLiteral("Company Name\t"), QStringLiteral("B")},
        {QStringLiteral(" About"), QStringLiteral("k"), QStringLiteral("v")},
    };
    // Refused writes return an error, which is what EXPECT_TRUE checks here.
    for (const Case& c : cases)
        EXPECT_TRUE(ini.writeString(c.section, c.key, c.value))
            << c.section.toStdString() << c.key.toStdString();
    // After every refusal the file is unchanged to the byte, so no refused write left part of its
    // change behind.
    EXPECT_EQ(fileBytes(path), QByteArray("[About]\r\nCompany Name=A\r\n"));
}

// Found by fuzzing: a key " a" went into the file as " a=", which reads back as the key "a", so
// the write reported success and a read of " a" still gave the default.
TEST(IniFile, NameThatWouldNotReadBackIsRefusedInAnOddFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
    const QByteArray odd = fileBytes(test::fixturePath(QStringLiteral("fuzz/ini_padded_key.Ini")));
    ASSERT_FALSE(odd.isEmpty());
    putFile(path, odd);
    IniFile ini(path, QLatin1Char('.'));
    const QString section = QString::fromLatin1("[\x95\xb3\x07");
    // " a" would be written as " a=", which the reader trims to the key "a", so the write is
    // refused and the file stays as it was.
    EXPECT_TRUE(ini.writeString(section, QStringLiteral(" a"), QString()));
    EXPECT_EQ(fileBytes(path), odd);
    // The trimmed name is accepted, and its value reads back as the integer 1.
    EXPECT_FALSE(ini.writeString(section, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("a"), 0), 1);
}

TEST(IniFile, FailedWriteKeepsTheOldFile)
{
    // A file-size limit makes the write of the new content fail part-way, for root as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
    putFile(path, "[Units]\r\nPower=BHP\r\n");
    IniFile ini(path, QLatin1Char('.'));

    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring the
    // signal makes the oversized write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4096 bytes is less than the 10000-character value, so the new content cannot be written in
    // full.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = ini.writeString(u"Units", u"Power", QString(10000, QLatin1Char('P')));
    // The limit and the handler are restored before any ASSERT. A failing ASSERT returns from the
    // test and would otherwise leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(path));
    EXPECT_EQ(fileBytes(path), QByteArray("[Units]\r\nPower=BHP\r\n"));
    // No other file is left in the folder after the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZezeDur_USB.Ini")});
}

TEST(IniFile, UnreadableFileIsNeverOverwritten)
{
    QTemporaryDir dir;
    // A folder where the file should be: it exists, yet it cannot be read as a file.
    const QString path = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
    // A folder at the file's path exists but cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(path));
    IniFile ini(path, QLatin1Char('.'));
    EXPECT_EQ(ini.readInteger(u"Units", u"Power mf", 1000), 1000);
    // The write returns an error, and the folder is left where it was.
    EXPECT_TRUE(ini.writeInteger(u"Units", u"Power mf", 746));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(IniFile, WholeTextRoundTripsLatin1AndEndsLinesWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZezeDur_USB.Ini"));
    IniFile ini(path, QLatin1Char('.'));
    // Loading a file that does not exist gives empty text and no error.
    const IniWholeText empty = ini.loadText();
    EXPECT_FALSE(empty.error);
    EXPECT_TRUE(empty.text.isEmpty());

    const QString edited = QString::fromLatin1("[About]\nCompany Name=Caf\xe9\n; note\n[Units]\nPower=PS");
    ASSERT_FALSE(ini.saveText(edited));
    // Every line is saved with CR LF, including the last one, which had no break. The é is stored
    // as the single Latin-1 byte E9.
    EXPECT_EQ(fileBytes(path),
              QByteArray("[About]\r\nCompany Name=Caf\xe9\r\n; note\r\n[Units]\r\nPower=PS\r\n"));
    // Loading gives back LF line ends and no final break, so the text matches what was saved.
    EXPECT_EQ(ini.loadText().text, edited);
    EXPECT_EQ(ini.readString(u"About", u"Company Name", {}), QString::fromLatin1("Caf\xe9"));

    // A euro sign has no Latin-1 byte, so the save is refused and the earlier content stays.
    EXPECT_TRUE(ini.saveText(QString(QChar(0x20ac))));
    EXPECT_EQ(ini.loadText().text, edited);
}

TEST(IniFileText, FirstSectionAndKeyOfANameWinAndCommentsAreNoKeys)
{
    const IniFileText text =
        IniFileText::fromBytes("Loose=1\r\n[A]\r\n;K=comment\r\n k = first\r\nK=second\r\n"
                               "[a]\r\nJ=later section\r\n");
    // Key names are trimmed, so " k " matches K, but the value keeps the blank after '='. The
    // first K wins over K=second.
    EXPECT_EQ(text.value(u"A", u"K"), QStringLiteral(" first"));
    // J is in a second section whose name differs from the first only by case, so it is never
    // found.
    EXPECT_FALSE(text.value(u"A", u"J")); // only the first section of a name is read
    EXPECT_FALSE(text.value(u"A", u"Loose"));
    IniFileText edited = text;
    edited.setValue(u"a", u"K", QStringLiteral("new"));
    // Only the text after '=' is replaced; " k " keeps its own spelling and blanks. No line is
    // added.
    EXPECT_EQ(edited.lines().value(3), QStringLiteral(" k =new"));
    EXPECT_EQ(edited.lines().size(), text.lines().size());
}

TEST(IniFileText, ValuesKeepEverythingAfterTheFirstEquals)
{
    IniFileText text = IniFileText::fromBytes("[Graphs]\nRoot Directory=/srv/a=b \n[Empty]\n\n\n");
    // The value is everything after the first '=', trailing blank included.
    EXPECT_EQ(text.value(u"Graphs", u"Root Directory"), QStringLiteral("/srv/a=b "));
    // A new key in a section with only blank lines goes right under its header.
    text.setValue(u"Empty", u"K", QStringLiteral("v"));
    text.setValue(u"New", u"Key", QString());
    // Both blank lines after [Empty] are kept below the new key, and the new section is appended
    // at the end.
    EXPECT_EQ(text.toBytes(), QByteArray("[Graphs]\r\nRoot Directory=/srv/a=b \r\n[Empty]\r\nK=v\r\n\r\n\r\n"
                                         "[New]\r\nKey=\r\n"));
    // A key written with an empty value reads back as an empty string, not as absent.
    EXPECT_EQ(text.value(u"New", u"Key"), QString());
}
